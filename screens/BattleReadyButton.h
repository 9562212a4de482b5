#pragma once
// One unit button of the battle-ready screen: the plant's face, element, level, rank
// stars and how many of it the battle fields. An empty button shows the face it had
// in the layout.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class BattleReadyButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> element;
    engine::Ref<engine::SceneObject> numBase;
    engine::Ref<engine::Text> lvTxt;
    // Its parent is the capacity frame.
    engine::Ref<engine::Text> capTxt;
    std::vector<engine::Ref<engine::Image>> stars;
    FIELDS(face, element, numBase, lvTxt, capTxt, stars)

    engine::Sprite emptySpr;
    // How many of the plant fit the player's unit capacity.
    int32_t cap = 0;
    int8_t rank = 0;
    bool isLoaded = false;

    void InitLoad();
    // 0 or less empties the button.
    void InitParam(int64_t set);
    void SetRank();
    void SetEmptyFace();

private:
    void ShowCapacity(bool show);
};
