#pragma once
// One star slot of the battle head-up display: lit with a pump when earned, and lit it
// stays.
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/SpriteSheet.h"

class StageClearStar : public engine::Behaviour {
public:
    engine::Sprite onStar;
    glm::vec3 ogScale{1.0f};
    bool isOn = false;
    FIELDS(onStar)

    void Start() override;
    // Shows the lit star and pumps it once.
    void SetOnStar();

private:
    engine::Routine Pump();
    bool scaleKept = false;
};
