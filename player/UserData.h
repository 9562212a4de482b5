#pragma once
// The player state as plain records: the start-data table, the server's answers
// and the offline file all use this one form.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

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

    bool operator==(const PlayerData&) const = default;
    FIELDS(nick, gem, gold, exp, magicStone, magicChip, timeStone, element, face, farm, bagSize,
           stamina, staminaUt, productUt, harvestUt, harvestGold, harvestEl, giftStep, giftUt,
           deliveryUt, midnightUt, logoutUt)
};

struct AvatarData {
    int16_t id = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;

    bool operator==(const AvatarData&) const = default;
    FIELDS(id, exp, rank, buff)
};

struct EquipData {
    uint8_t slot = 0;
    uint16_t relic = 0;
    int8_t level = 0;

    bool operator==(const EquipData&) const = default;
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

    bool operator==(const PlantData&) const = default;
    FIELDS(id, unitId, exp, rank, buff, hold, time, equips)
};

struct UserRelicData {
    uint16_t relic = 0;
    int8_t level = 0;

    bool operator==(const UserRelicData&) const = default;
    FIELDS(relic, level)
};

struct ZoneClearStar {
    int32_t zoneId = 0;
    int8_t starNum = 0;

    bool operator==(const ZoneClearStar&) const = default;
    FIELDS(zoneId, starNum)
};

struct ZoneCollection {
    std::vector<int32_t> plantLastClears;
    std::vector<int32_t> mineLastClears;

    void Reset(std::vector<int32_t> allDef, std::vector<int32_t> allOff) {
        plantLastClears = std::move(allDef);
        mineLastClears = std::move(allOff);
    }

    bool operator==(const ZoneCollection&) const = default;
    FIELDS(plantLastClears, mineLastClears)
};

struct PostData {
    int32_t id = 0;
    int32_t idx = 0;
    int32_t item = 0;
    int32_t num = 0;

    bool operator==(const PostData&) const = default;
    FIELDS(id, idx, item, num)
};

struct EventCheckData {
    bool tutoMine = false;

    bool operator==(const EventCheckData&) const = default;
    FIELDS(tutoMine)
};

struct GiftData {
    uint8_t type = 0;
    int32_t step = 0;
    int32_t used = 0;

    bool operator==(const GiftData&) const = default;
    FIELDS(type, step, used)
};

struct ShopData {
    int32_t id = 0;
    int32_t count = 0;
    int32_t limitUt = 0;

    bool operator==(const ShopData&) const = default;
    FIELDS(id, count, limitUt)
};

struct FarmData {
    int32_t id = 0;
    int8_t lv = 0;

    bool operator==(const FarmData&) const = default;
    FIELDS(id, lv)
};

// An opponent or a raider in the league, as the server reports it.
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

// A point of the world as stored records hold it: an object of "x", "y" and "z".
struct PositionData {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    PositionData() = default;
    PositionData(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }

    bool operator==(const PositionData&) const = default;
    FIELDS(x, y, z)
};

// A garden cell and the plant set out there: the offline file's copy of the layout.
struct GridSlotData {
    int32_t slot = 0;
    int64_t plant = 0;

    bool operator==(const GridSlotData&) const = default;
    FIELDS(slot, plant)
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
    // Last, so files written before the garden was stored read with an empty layout.
    std::vector<GridSlotData> grids;

    bool operator==(const UserData&) const = default;
    FIELDS(player, avatars, plants, zoneClearStars, zoneCollection, posts, eventCheck, gift,
           bestAdventureUnits, shops, coupons, relics, farms, grids)
};

// A raid suffered, kept in the settings store until it is avenged: the raider as the
// league reported it, and where the footprints are shown.
struct RobData : BattleData {
    PositionData footPos;

    bool operator==(const RobData&) const = default;
    FIELDS(exp, face, nick, robEl, robGold, robScore, score, uid, footPos)
};

// A friend's action shown in the lobby.
struct BoidData {
    int32_t face = 0;
    int32_t seq = 0;
    uint8_t type = 0;
    int32_t uid = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const BoidData&) const = default;
    FIELDS(face, seq, type, uid, x, y, z)
};

// A stack of one battle item.
struct BattlePotion {
    int32_t id = 0;
    int32_t num = 0;

    bool operator==(const BattlePotion&) const = default;
    FIELDS(id, num)
};

// One deck: a plant id per slot, 0 for an empty one. Memory only: decks always come
// again from the server (or start empty offline), so it has no stored form.
struct DeckSet {
    int32_t index = 0;
    std::vector<int64_t> plants;

    bool operator==(const DeckSet&) const = default;
};

struct ZoneData {
    int32_t id = 0;
    int8_t star = 0;

    bool operator==(const ZoneData&) const = default;
    FIELDS(id, star)
};

// Mission progress as raw bytes.
struct MissionData {
    std::vector<uint8_t> dataArray;

    bool operator==(const MissionData&) const = default;
    FIELDS(dataArray)
};

// A seed offered in a shop slot.
struct ShopSeed {
    int32_t slot = 0;
    int32_t id = 0;

    bool operator==(const ShopSeed&) const = default;
    FIELDS(slot, id)
};
