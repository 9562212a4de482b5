#pragma once
// One stage card of the weekly and defense maps. For now the parts the zone manager
// fills: the elements, the boss face and the rewards.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class WeekStageParam : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bossImg;
    int32_t zoneId = 0;
    int32_t zoneElement = 0;
    int32_t bossElement = 0;
    engine::Ref<engine::Image> elementImg;
    int32_t rewardId = 0;
    int32_t rewardNum = 0;
    int32_t rewardType = 0;
    int32_t starRewardId = 0;
    int32_t starRewardType = 0;

    FIELDS(bossImg, zoneId, elementImg)
};
