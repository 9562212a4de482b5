#pragma once

#include <cstdint>

#include "skills/SkillType.h"

// One skill slot of a unit. For now the on-hit actions that the formulas and the
// unit logic switch on, and how records choose them.
class SkillHandler {
public:
    enum class ReturnAction : int32_t {
        None = 0,
        Burn = 1,
        Freeze = 2,
        Stun = 3,
        Blind = 4,
        Curse = 5,
        Fear = 6,
        Poison = 7,
        Getaway = 8,
        Spawn = 9,
        DrainBlood = 10,
        Knockback = 11,
        Slow = 12,
        DefenseDown = 13,
        HealDown = 14,
        AttackDown = 15,
        NearSight = 16,
        PullUp = 17,
    };

    // The on-hit action that an action record's id band selects.
    static ReturnAction ActionOfRecord(int32_t actionId);
    // The on-hit action a passive skill type arms the unit's attacks with; None for
    // any other type.
    static ReturnAction ActionOfPassive(SkillType type);
};
