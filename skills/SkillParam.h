#pragma once
// The in-memory copy of one skill-table row that a skill slot holds.
#include <cstdint>
#include <string>

#include "skills/SkillType.h"
#include "skills/SkillUse.h"

struct SkillParam {
    int32_t id = 0;
    // The owning unit's skill level; set by the slot, never by the copy.
    int32_t lev = 0;
    SkillType type = SkillType::None;
    SkillUse use = SkillUse::None;
    int32_t power = 0;     // percent
    int32_t range = 0;     // tenths of a world unit
    int32_t count = 0;
    int32_t duration = 0;  // tenths of a second
    int32_t rate = 0;      // percent
    // Effect name under "Effect/skill/"; "skill_meele" for a melee swing; empty for none.
    std::string prefab;
    int32_t meeleSkill = 0;
    int32_t subIndex = 0;
    int32_t effType = 0;
    int32_t actionSkill = 0;
};
