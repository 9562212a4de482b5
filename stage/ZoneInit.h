#pragma once
// The root of a loaded zone scene.
#include "engine/object/Component.h"

class ZoneInit : public engine::Behaviour {};
