#pragma once
// The opponent of a raid as the last scan described it. One record for the whole
// run; the scan screens fill it from each "scan" answer.
#include <cstdint>
#include <string>
#include <vector>

// A defender of the raid target as the client keeps it; slot 0 for an avatar.
struct DefenseUnit {
    int32_t id = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;
    uint8_t slot = 0;
};

struct ScanEnemyInfo {
    int32_t exp = 0;
    int32_t face = 0;
    int16_t farm = 0;
    int8_t league = 0;
    int32_t lootEl = 0;
    int32_t lootGold = 0;
    std::string nick;
    int32_t score = 0;
    int32_t uid = 0;
    std::vector<DefenseUnit> units;
    std::vector<DefenseUnit> avatars;
};
