#pragma once
// One prepared skill firing of a unit: a buff, or an attack with its effect.
#include <cstdint>
#include <memory>

#include "skills/SkillType.h"
#include "units/ConditionData.h"

struct RepeatSkillData {
    bool isBuff = false;
    int32_t buffStep = -1;
    // Below 0: a direct blow; else the effect launched.
    int32_t effectId = -1;
    // Below 1: the claw effect; else the melee effect of that type.
    int32_t meeleId = 0;
    // Effect blows: 0 at the target, 1 around the unit, 2 a ranged shot.
    int32_t atkType = 0;
    // A factor of the rolled attack.
    float power = 1.0f;
    float range = 0.0f;
    std::shared_ptr<ConditionData> cData;
    // The slot's kind, named by the battle log when the skill fires.
    SkillType type = SkillType::None;
};
