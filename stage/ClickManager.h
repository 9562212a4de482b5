#pragma once
// The input manager of a scene. For now its garden edit flag.
#include "engine/object/Component.h"

class ClickManager : public engine::Behaviour {
public:
    bool isEdit = false;
};
