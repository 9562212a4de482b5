#pragma once
// Turns an effect copy to face the main camera and pushes it toward it, so a strike
// drawn at a unit shows in front of the unit's body.
#include "engine/object/Component.h"

class AutoBillboardReposition : public engine::Behaviour {
public:
    // Without a main camera the object stays as it is.
    void SetReposition(float dist);
};
