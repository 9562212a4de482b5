#pragma once

#include <cstdint>

class ItemDefine {
public:
    // Item id of the first seed; a seed's element index is its id minus this.
    static constexpr int32_t SEED_BASE = 91;
    static constexpr int8_t HELP_POINT_POT = 5;
    static constexpr int8_t HELP_POINT_BATTLE = 2;
    static constexpr int8_t BLESSING_POINT_RESET = 3;
    static constexpr uint8_t POT_BUFF_SPEED = 30;
    static constexpr uint8_t POT_BUFF_POWER = 30;
    static constexpr uint8_t POT_BUFF_CHANCE = 2;
    static constexpr uint8_t POT_BUFF_GEMRATE = 10;
    static constexpr uint8_t POT_BUFF_SOULRATE = 7;
    static constexpr uint8_t POT_WATER_AMOUNT = 5;
    static constexpr uint8_t ROULETTE_DEFAULT_BET = 30;
    static constexpr uint8_t ROULETTE_CHANCE_BET = 70;
    // Percent: a draw from 0 to 99 below this makes a zone's lucky-box gimmick the battle's box.
    static constexpr uint8_t LUCKYBOX_SPAWN_RATE = 32;
    static constexpr int8_t MAX_BATTLE_ITEM_LENGTH = 7;
};
