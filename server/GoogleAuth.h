#pragma once
#include "engine/object/Component.h"

class GoogleAuth : public engine::Behaviour {};
