/*
 * Collects gameplay durations as compile-time constants in narrow unsigned types.
 */
#pragma once

#include <cstdint>

// Durations in seconds.
class TimeDefine {
public:
    // A uint16_t holds at most 65535 seconds, a little over 18 hours; longer durations need a
    // wider type.
    static constexpr uint16_t TimeAdventurePlay = 300;
    static constexpr uint16_t TimePlotStormPlay = 180;
    static constexpr uint8_t TimeBattleDelayCount = 3;
    static constexpr uint16_t TimePotBuff = 14400;
    static constexpr uint16_t TimeVitalBase = 14400;
    static constexpr uint16_t TimePotConditionMin = 300;
    static constexpr uint16_t TimePotConditionCap = 7200;
    static constexpr uint16_t TimeRechargeFriendUnit = 14400;
    static constexpr uint16_t TimeGrowPotionPower = 3600;
    static constexpr uint16_t TimeStaminaUnit = 600;
};
