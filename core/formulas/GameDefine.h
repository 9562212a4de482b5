/*
 * Holds compile-time constants only, so there is no state and nothing to initialise. Some values
 * also fix array sizes and id ranges elsewhere, which makes changing them more than a matter of
 * tuning.
 */
#pragma once

#include <cstdint>

// Fixed limits, base ids and defaults of the game. Zone ids are a group number times
// 100 plus the stage number, so the BASE_ values below are group numbers.
class GameDefine {
public:
    // GameUtil keeps five card exp seeds and ticks and indexes them with rank - 1, so a higher
    // maximum needs longer tables there.
    static constexpr uint8_t MAX_UNIT_RANK = 5;
    // Works out to 50. It sizes both level threshold tables and is the highest level CalLevelOn
    // can return.
    static constexpr int32_t MAX_USER_LEVEL = MAX_UNIT_RANK * 10;
    static constexpr uint8_t MAX_ELEMENT_COUNT = 5;
    static constexpr uint8_t MAX_LOBBY_POT_COUNT = 50;
    static constexpr uint8_t MAX_STRUCT_COUNT = 30;
    static constexpr uint8_t INIT_PLANT_BAG_SIZE = 20;
    static constexpr uint8_t MAX_PLANT_BAG_SIZE = 150;
    static constexpr uint8_t MAX_LOBBY_DECO_COUNT = 50;
    static constexpr uint8_t MAX_HOME_BUFF_COUNT = 7;
    static constexpr uint8_t MAX_UNIT_COUNT = 50;
    static constexpr uint8_t MAX_BATTLE_UNIT_COUNT = 10;
    // Needs 16 bits: 500 does not fit in the uint8_t used by its neighbours.
    static constexpr int16_t MAX_ZONE_COUNT = 500;
    static constexpr uint8_t MAX_DEF_STAGE_COUNT = 50;
    static constexpr uint8_t MAX_POT_BUFF_COUNT = 10;
    static constexpr uint8_t MAX_NEIGHBOR_COUNT = 50;
    static constexpr uint8_t MAX_POST_COUNT = 10;
    static constexpr uint8_t MAX_POST_UNREAD_COUNT = 50;
    static constexpr uint8_t MAX_BATTLEITEM_SELECT_COUNT = 3;
    static constexpr uint8_t MAX_BATTLEITEM_NUM_COUNT = 8;
    // Lies below every zero-based index, so it cannot be mistaken for a real slot.
    static constexpr int32_t INVALID_SLOT = -1;
    static constexpr int32_t MAX_ADVENTURE_CHAPTER = 116;
    static constexpr uint8_t MIN_SUPPORT_UNIT_NUM = 6;
    static constexpr uint8_t MAX_SUPPORT_UNIT_NUM = 50;
    // As a zone id prefix this gives 80100, with stages from 80101.
    static constexpr int32_t BASE_BATTLE_HOLE = 801;
    // The first group after MAX_ADVENTURE_CHAPTER, so raising that limit would run into this
    // range.
    static constexpr int32_t BASE_WEEK_ADVENTURE = 117;
    static constexpr int32_t BASE_DEFENSE_TOWN = 601;
    static constexpr int32_t PLAY_DEFENSE_COOLTIME_AMP = 2;
    static constexpr int32_t PLAY_DEFENSE_MONSTERCOOL_AMP = 10;
    static constexpr int32_t DECK_SLOT_SIZE = 5;
    static constexpr int32_t DEFAULT_DECK_COUNT = 3;
    static constexpr int32_t DEFAULT_STAMINA_AMOUNT = 2;
    static constexpr int32_t DEFAULT_UNIT_COOLTIME = 3;
};
