#pragma once
// When a skill slot fires.
#include <cstdint>

enum class SkillUse : int32_t {
    None = 0,
    OnceStart = 1,
    OnceLive = 2,
    OnceDistance = 3,
    OnceDead = 4,
    RepeatAttack = 11,
    RepeatTime = 12,
    RepeatTimeTrigger = 13,
    RepeatCount = 14,
};
