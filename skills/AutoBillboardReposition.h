#pragma once
// Turns an effect copy to face the main camera and pushes it toward it, so a strike
// drawn at a unit shows in front of the unit's body. Placed once: a copy its maker
// already placed is not moved again at its start.
#include "engine/object/Component.h"

class AutoBillboardReposition : public engine::Behaviour {
public:
    bool isLoaded = false;

    void Start() override;
    // Without a main camera the object stays as it is.
    void SetReposition(float dist);
};
