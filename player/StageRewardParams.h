#pragma once
// One reward line of a battle or craft result.
#include <cstdint>

enum class RewardType : uint8_t { Token = 0, Unit = 1, Relic = 2, CraftStone = 3 };

struct StageRewardParams {
    RewardType rewardType = RewardType::Token;
    int32_t rewardId = 0;
    int32_t rewardNum = 0;
    int32_t bonusId = 0;
    int32_t bonusNum = 0;
    // 0 a plain line, 1 new, 2 star, 3 bonus.
    int32_t tagStep = 0;

    bool operator==(const StageRewardParams&) const = default;
};
