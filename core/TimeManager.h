#pragma once
#include "engine/object/Component.h"

class TimeManager : public engine::Behaviour {};
