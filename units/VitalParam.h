/*
 * Holds integer stats that start at zero, except criAmount and waterSpent.
 */
#pragma once
#include <cstdint>

class VitalParam {
public:
    int32_t power = 0;
    int32_t speed = 0;
    int32_t criRate = 0;
    int32_t criAmount = 1;
    int32_t waterSpent = 5;
    int32_t soulRate = 0;
};
