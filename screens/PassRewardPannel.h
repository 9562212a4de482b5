#pragma once
// The contents of a pass: one card per entry of its table row (the pass's own item,
// then one delivery's goods), centred when there are two.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/content/ItemContents.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "ui/TreasureParam.h"

class PassRewardPannel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> subjectT;
    engine::Ref<engine::Text> getT;
    std::vector<engine::Ref<TreasureParam>> rewards;
    FIELDS(subjectT, getT, rewards)

    std::optional<ShopContent> curShop;
    engine::Ref<engine::SceneObject> rewardGroup;
    glm::vec3 ogPos{0.0f};
    // Half the distance between the first two cards.
    float bStep = 0.0f;
    bool isLoaded = false;

    void SetPannel(int32_t shopId);
    void GetReward();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetPannel", &PassRewardPannel::SetPannel);
        t.Add("GetReward", &PassRewardPannel::GetReward);
    }

private:
    void Init();
    void ShowRewards(const ShopContent& row);
};
