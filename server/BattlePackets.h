#pragma once
// Requests and answers around battles: Adventure stages, raids, the raid scan and the
// league ranking. Resource fields of the answers carry new totals.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "server/NetRecords.h"
#include "server/WWWPacket.h"

struct WWWPacketAdventure : WWWPost {
    int32_t zoneId = 0;

    std::string ApiPath() const override { return "adventure"; }
    FIELDS(zoneId)
};

// The drop fields are the stage's caps; `gold` -1 means the stage may not start.
struct WWWPacketAdventureRes : WWWPacketRes {
    int32_t dropChip = 0;
    int32_t dropEl = 0;
    int32_t dropExp = 0;
    int32_t dropGem = 0;
    int32_t dropGold = 0;
    int32_t dropTStone = 0;
    int64_t gold = 0;

    FIELDS(err, dropChip, dropEl, dropExp, dropGem, dropGold, dropTStone, gold)
};

struct WWWPacketAdventureClear : WWWPost {
    int32_t chip = 0;
    int32_t el = 0;
    int32_t exp = 0;
    int32_t gem = 0;
    int32_t mStone = 0;  // never earned in a stage: always 0
    int8_t star = 0;
    int32_t tStone = 0;

    std::string ApiPath() const override { return "adventure-clear"; }
    FIELDS(chip, el, exp, gem, mStone, star, tStone)
};

// Every total here counts only above 0; 0 or less means unchanged.
struct WWWPacketAdventureClearRes : WWWPacketRes {
    int32_t avatar = 0;  // 0: none granted
    int32_t chip = 0;
    int32_t el = 0;
    int32_t exp = 0;
    int32_t gem = 0;
    int64_t gold = 0;
    int32_t mStone = 0;
    std::vector<NetNewPlant> plants;
    int32_t stamina = 0;
    int32_t tStone = 0;

    FIELDS(err, avatar, chip, el, exp, gem, gold, mStone, plants, stamina, tStone)
};

struct WWWPacketAdventurePass : WWWPost {
    int32_t zoneId = 0;

    std::string ApiPath() const override { return "adventure-pass"; }
    FIELDS(zoneId)
};

// chip, el, exp, gem and stamina count only above 0; gold -1 means unchanged.
struct WWWPacketAdventurePassRes : WWWPacketRes {
    int32_t chip = 0;
    int32_t el = 0;
    int32_t exp = 0;
    int32_t gem = 0;
    int64_t gold = 0;
    std::vector<NetNewPlant> plants;
    int32_t stamina = 0;

    FIELDS(err, chip, el, exp, gem, gold, plants, stamina)
};

struct WWWPacketBattle : WWWPost {
    std::string ApiPath() const override { return "battle"; }
    FIELDS()
};

struct WWWPacketBattleRes : WWWPacketRes {
    int32_t stamina = 0;
    int32_t staminaUt = 0;

    FIELDS(err, stamina, staminaUt)
};

struct WWWPacketBattleClear : WWWPost {
    int32_t el = 0;
    int32_t gold = 0;

    std::string ApiPath() const override { return "battle-clear"; }
    FIELDS(el, gold)
};

// el, gold and score: -1 unchanged.
struct WWWPacketBattleClearRes : WWWPacketRes {
    int32_t el = 0;
    int64_t gold = 0;
    int32_t score = 0;
    uint8_t win = 0;

    FIELDS(err, el, gold, score, win)
};

// uid: 0 a new opponent, -1 another for the rescan price, -2 another after an ad, a
// positive user id to take revenge on.
struct WWWPacketScan : WWWPost {
    int32_t uid = 0;

    std::string ApiPath() const override { return "scan"; }
    FIELDS(uid)
};

// Each element of `grids` names an element of `units` by position: readers check the
// index against units.size() before taking it.
struct WWWPacketScanRes : WWWPacketRes {
    std::vector<NetScanUnit> avatars;
    int32_t exp = 0;
    int32_t face = 0;
    int16_t farm = 0;
    int64_t gold = 0;  // the player's own total after the price; -1 unchanged
    int8_t league = 0;
    int32_t lootEl = 0;
    int32_t lootGold = 0;
    std::string nick;
    int32_t score = 0;
    int32_t uid = 0;
    std::vector<NetScanUnit> units;
    std::vector<NetGrid> grids;

    FIELDS(err, avatars, exp, face, farm, gold, league, lootEl, lootGold, nick, score, uid, units, grids)
};

struct WWWPacketRank : WWWPost {
    uint8_t type = 0;  // 1 the top of the league, 0 the player's own group

    std::string ApiPath() const override { return "rank"; }
    FIELDS(type)
};

// In any order: the ranking screen sorts them.
struct WWWPacketRankRes : WWWPacketRes {
    std::vector<UserRankData> users;

    FIELDS(err, users)
};
