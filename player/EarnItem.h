#pragma once
// What the player has earned in the battle being played, and the capped rewards of
// treasure monsters and farm caves.
#include <cstdint>
#include <vector>

struct EarnItem {
    int32_t avatar = 0;
    int32_t exp = 0;
    int32_t gold = 0;
    // The player's gold and gems when the battle began.
    int64_t lastGold = 0;
    int32_t gem = 0;
    int32_t lastGem = 0;
    int32_t mChip = 0;
    int32_t mStone = 0;
    int32_t element = 0;
    int32_t seed = 0;
    int32_t rndSeed = 0;
    std::vector<int32_t> extItem;
    std::vector<int32_t> extNum;
    int32_t box = 0;
    int32_t source = 0;
    int32_t tStone = 0;
    std::vector<int32_t> plants;

    bool operator==(const EarnItem&) const = default;
};

// An amount of one item.
struct NetItem {
    int32_t type = 0;
    int32_t num = 0;

    bool operator==(const NetItem&) const = default;
};
