#pragma once
// One unit button of the battle-ready screen. So far the parts its filler writes; the
// screen itself comes with its own work.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class BattleReadyButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::SceneObject> numBase;
    engine::Ref<engine::Text> lvTxt;
    FIELDS(face, element, numBase, lvTxt)

    // How many of the plant fit the player's unit capacity.
    int32_t cap = 0;
    int8_t rank = 0;
};
