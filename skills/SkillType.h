#pragma once
// What a skill does: the skill table's `type` number. The named kinds come with the
// skill slots that switch on them; any table value is held as it is.
#include <cstdint>

enum class SkillType : int32_t {};
