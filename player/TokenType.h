#pragma once
// Item ids of the item table; the same numbers name the resources everywhere,
// in answers ("type" of a token) and in requests.
#include <cstdint>

enum class TokenType : int32_t {
    NONE = 0,
    TARGET_SEED = 9,
    BRONZE = 41,
    GOLD = 43,
    EXP = 71,
    ELEMENT = 74,
    GEM = 84,
    MAGIC_STONE = 86,
    SEED = 93,
    RAINBOW_SEED = 96,
    MAGIC_CHIP = 101,
    STAMINA = 106,
    CASH = 111,
    PLANT_BAG = 112,
    TIME_STONE = 113,
    BATTLE_POINT = 114,
    SHIELD_1 = 115,
    SHIELD_2 = 116,
};
