#pragma once
#include <cstdint>

// Registry slots of the static tables. The numbering is fixed (saves and tools
// name slots by number); the load order is a separate list in ContentsManager.
enum class ContentIndex : int32_t {
    ZONE = 0,
    ZONE_PACK = 1,
    MONSTER = 2,
    MON_PACK = 3,
    ITEM = 4,
    SHOP = 5,
    POST = 6,
    COMPANION = 7,
    SKILL = 8,
    EQUIP = 9,
    CRAFT = 10,
    STRUCTCOST = 11,
    GARDEN = 12,
    GIFT = 13,
    DIALOG = 14,
    TALK = 15,
    PACKAGE = 16,
    SUPPORTER = 17,
    GAME_DATA = 18,
    LOCALIZATION = 19,
    CAL_DATA = 20,
    SYSTEM_USER = 21,
    SYETEM_MENTO = 22,
    COUNT = 23,
};

// The display language; also picks the text and dialog table files.
enum class LocalizationType : int32_t { EN = 0, KR = 1, JP = 2 };
