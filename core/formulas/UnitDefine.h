#pragma once

#include <cstdint>

// Combat defaults of a player-side unit, in percent.
class UnitDefine {
public:
    static constexpr uint8_t DefaultCriticalRate = 10;
    static constexpr uint8_t DefaultCriticalDamage = 120;
};
