#pragma once

class UserDataManager {};
