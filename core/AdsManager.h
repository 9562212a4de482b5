#pragma once
#include "engine/object/Component.h"

class AdsManager : public engine::Behaviour {};
