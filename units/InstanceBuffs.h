#pragma once
// One additive layer of stat buffs. The fractional buffs add to 1 (0.1 is +10 %);
// the critical chance and critical damage are percentage points.
#include <cstdint>

struct InstanceBuffs {
    float atkPowerB = 0.0f;
    float atkSpeedB = 0.0f;
    float atkRangeB = 0.0f;
    float atkCriB = 0.0f;
    float criDamB = 0.0f;
    float moveSpeedB = 0.0f;
    float maxHpB = 0.0f;
    int32_t missB = 0;
    float nearB = 0.0f;

    bool operator==(const InstanceBuffs&) const = default;
};
