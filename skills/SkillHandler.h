#pragma once

#include <cstdint>

// One skill slot of a unit. For now only the on-hit actions that the formulas and
// the unit logic switch on.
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
};
