/*
 * Holds compile-time upper limits for garden structures, stored as int8_t, so a value may not
 * exceed 127.
 */
#pragma once

#include <cstdint>

// Highest levels of the garden structures.
class StructDefine {
public:
    static constexpr int8_t MaxOfficeLevel = 25;
    static constexpr int8_t MaxLabLevel = 25;
    static constexpr int8_t MaxFactoryLevel = 20;
    static constexpr int8_t MaxSiloLevel = 20;
    static constexpr int8_t MaxCraftLevel = 10;
    static constexpr int8_t MaxPotCount = 20;
};
