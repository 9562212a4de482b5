#pragma once
// One star slot of the battle head-up display.
#include "engine/object/Component.h"

class StageClearStar : public engine::Behaviour {
public:
    // Shows the lit star.
    void SetOnStar() { isOn = true; }

    bool isOn = false;
};
