#pragma once
// The balance table: one row for each spec type, its position being the type.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"

struct SpecParam {
    int32_t atkAmp = 0;
    int32_t atkStepD = 0;
    int32_t atkStepP = 0;
    int32_t atkTail = 0;
    int32_t hpAmp = 0;
    int32_t hpStepD = 0;
    int32_t hpStepP = 0;
    int32_t hpTail = 0;

    FIELDS(atkAmp, atkStepD, atkStepP, atkTail, hpAmp, hpStepD, hpStepP, hpTail)
};

struct SpecParams {
    std::vector<SpecParam> specParams;

    FIELDS(specParams)
};
