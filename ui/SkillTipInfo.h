#pragma once
#include <cstdint>

// One skill of a unit's skill list: a skill id or a fixed tip id.
struct SkillTipInfo {
    int32_t id = 0;
    int32_t level = 0;
    bool isNew = false;

    bool operator==(const SkillTipInfo&) const = default;
};
