#pragma once
// One hit as it travels from the attacker to the victim.
#include <cstdint>
#include <memory>

#include "units/ConditionData.h"

struct DamageData {
    int32_t atkPower = 0;
    // The damage.
    int32_t power = 0;
    // Element benefit: 1 weak, 2 even, 3 strong; 4 to 6 with a critical hit.
    int32_t benefit = 0;
    bool cri = false;
    int32_t el = 0;
    float impRange = 0.0f;
    int32_t buffStep = 0;
    // The skill kind whose hit this is (a trap's, a blast's); 0 for an attack.
    int32_t skillType = 0;
    // Copies share the record, as the attacker's passive condition is written into it.
    std::shared_ptr<ConditionData> cData;
};
