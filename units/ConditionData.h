#pragma once
// The condition a hit carries. Shared by reference: a unit's damage record and the
// copies it hands out point at the same one.
#include <cstdint>

#include <glm/vec3.hpp>

#include "skills/SkillHandler.h"

class ConditionData {
public:
    SkillHandler::ReturnAction addType = SkillHandler::ReturnAction::None;
    // A fraction; for ticking conditions the share of the inflicting attack dealt over all ticks.
    float power = 0.0f;
    float duration = 0.0f;
    // Ticks; a condition is applied only when above 0.
    int32_t count = 0;
    int32_t rate = 0;
    int32_t subRate = 0;
    float knockRange = 0.0f;
    glm::vec3 knockPos{0.0f};
};
