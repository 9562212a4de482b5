#pragma once
// A buff entry prepared from a skill slot for the skill executor.
#include <cstdint>

#include "skills/SkillType.h"

struct AddBuffParam {
    SkillType type{};
    int32_t buffSubId = 0;
    int32_t healPower = 0;
    float buffPower = 0.0f;
    float buffRange = 0.0f;
    float castCycle = 0.0f;
    int32_t targetNum = 0;
};
