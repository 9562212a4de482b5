#pragma once
// The player state as plain records: the start-data table, the server's answers
// and the offline file all use this one form.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

struct PlayerData {
    std::string nick;
    int32_t gem = 0;
    int64_t gold = 0;
    int32_t exp = 0;
    int32_t magicStone = 0;
    int32_t magicChip = 0;
    int32_t timeStone = 0;
    int32_t element = 0;
    int32_t face = 0;
    int32_t farm = 0;
    int16_t bagSize = 0;
    int32_t stamina = 0;
    int32_t staminaUt = 0;
    int32_t productUt = 0;
    int32_t harvestUt = 0;
    int64_t harvestGold = 0;
    int64_t harvestEl = 0;
    int32_t giftStep = 0;
    int32_t giftUt = 0;
    int32_t deliveryUt = 0;
    int32_t midnightUt = 0;
    int32_t logoutUt = 0;

    FIELDS(nick, gem, gold, exp, magicStone, magicChip, timeStone, element, face, farm, bagSize,
           stamina, staminaUt, productUt, harvestUt, harvestGold, harvestEl, giftStep, giftUt,
           deliveryUt, midnightUt, logoutUt)
};

struct AvatarData {
    int16_t id = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;

    FIELDS(id, exp, rank, buff)
};

struct EquipData {
    uint8_t slot = 0;
    uint16_t relic = 0;
    int8_t level = 0;

    FIELDS(slot, relic, level)
};

struct PlantData {
    int64_t id = 0;
    int32_t unitId = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;
    bool hold = false;
    uint32_t time = 0;
    std::vector<EquipData> equips;

    PlantData() { Clear(); }
    void Clear() {
        id = 0;
        unitId = 0;
        exp = 0;
        rank = 0;
        buff.clear();
        hold = false;
        time = 0;
        equips.clear();
    }

    FIELDS(id, unitId, exp, rank, buff, hold, time, equips)
};

struct UserRelicData {
    uint16_t relic = 0;
    int8_t level = 0;

    FIELDS(relic, level)
};

struct ZoneClearStar {
    int32_t zoneId = 0;
    int8_t starNum = 0;

    FIELDS(zoneId, starNum)
};

struct ZoneCollection {
    std::vector<int32_t> plantLastClears;
    std::vector<int32_t> mineLastClears;

    void Reset(std::vector<int32_t> allDef, std::vector<int32_t> allOff) {
        plantLastClears = std::move(allDef);
        mineLastClears = std::move(allOff);
    }

    FIELDS(plantLastClears, mineLastClears)
};

struct PostData {
    int32_t id = 0;
    int32_t idx = 0;
    int32_t item = 0;
    int32_t num = 0;

    FIELDS(id, idx, item, num)
};

struct EventCheckData {
    bool tutoMine = false;

    FIELDS(tutoMine)
};

struct GiftData {
    uint8_t type = 0;
    int32_t step = 0;
    int32_t used = 0;

    FIELDS(type, step, used)
};

struct ShopData {
    int32_t id = 0;
    int32_t count = 0;
    int32_t limitUt = 0;

    FIELDS(id, count, limitUt)
};

struct FarmData {
    int32_t id = 0;
    int8_t lv = 0;

    FIELDS(id, lv)
};

struct BattleData {
    int32_t exp = 0;
    int32_t face = 0;
    std::string nick;
    int32_t robEl = 0;
    int32_t robGold = 0;
    int32_t robScore = 0;
    int32_t score = 0;
    int32_t uid = 0;

    bool operator==(const BattleData&) const = default;
    FIELDS(exp, face, nick, robEl, robGold, robScore, score, uid)
};

struct UserData {
    PlayerData player;
    std::vector<AvatarData> avatars;
    std::vector<PlantData> plants;
    std::vector<ZoneClearStar> zoneClearStars;
    ZoneCollection zoneCollection;
    std::vector<PostData> posts;
    EventCheckData eventCheck;
    GiftData gift;
    std::vector<int32_t> bestAdventureUnits;
    std::vector<ShopData> shops;
    std::vector<int32_t> coupons;
    std::vector<UserRelicData> relics;
    std::vector<FarmData> farms;

    FIELDS(player, avatars, plants, zoneClearStars, zoneCollection, posts, eventCheck, gift,
           bestAdventureUnits, shops, coupons, relics, farms)
};
