#pragma once
// Requests and answers that change the garden, the plants and the goods: harvest and
// layout, garden cells, the first gift, decks, level and rank, locks, the face, seeds,
// crafting and summoning.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "player/UserData.h"
#include "server/WWWPacket.h"

// Stores in ten-thousandths of a unit, already clamped to their caps by the caller.
struct WWWPacketHarvest : WWWPost {
    int64_t el = 0;
    int64_t gold = 0;

    std::string ApiPath() const override { return "harvest"; }
    FIELDS(el, gold)
};

struct WWWPacketHarvestRes : WWWPacketRes {
    std::vector<BattleData> battles;
    int32_t el = 0;
    int64_t gold = 0;
    int64_t harvestEl = 0;    // ten-thousandths left in the garden
    int64_t harvestGold = 0;  // ten-thousandths left in the garden
    int32_t harvestUt = 0;
    int32_t productUt = 0;

    FIELDS(err, battles, el, gold, harvestEl, harvestGold, harvestUt, productUt)
};

// addPlants[i] is placed on addSlots[i].
struct WWWPacketDefense : WWWPost {
    std::vector<int32_t> addSlots;
    std::vector<int64_t> addPlants;
    std::vector<int32_t> delSlots;

    std::string ApiPath() const override { return "defense"; }
    FIELDS(addSlots, addPlants, delSlots)
};

struct WWWPacketDefenseRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketDeck : WWWPost {
    int32_t idx = 0;
    std::vector<int64_t> plants;  // per deck slot, 0 for an empty one

    std::string ApiPath() const override { return "deck"; }
    FIELDS(idx, plants)
};

struct WWWPacketDeckRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketFarmLevel : WWWPost {
    std::string ApiPath() const override { return "farm-level"; }
    FIELDS()
};

struct WWWPacketFarmLevelRes : WWWPacketRes {
    int64_t gold = 0;

    FIELDS(err, gold)
};

struct WWWPacketFirstGift : WWWPost {
    std::string ApiPath() const override { return "first-gift"; }
    FIELDS()
};

struct WWWPacketFirstGiftRes : WWWPacketRes {
    int64_t plant = 0;

    FIELDS(err, plant)
};

// `id` is a plant id or an avatar id; the fed `plants` are used up.
struct WWWPacketLevelUp : WWWPost {
    int64_t id = 0;
    std::vector<int64_t> plants;

    std::string ApiPath() const override { return "level-up"; }
    FIELDS(id, plants)
};

struct WWWPacketLevelUpRes : WWWPacketRes {
    int32_t exp = 0;

    FIELDS(err, exp)
};

struct WWWPacketRankUp : WWWPost {
    int64_t id = 0;

    std::string ApiPath() const override { return "rank-up"; }
    FIELDS(id)
};

struct WWWPacketRankUpRes : WWWPacketRes {
    std::string buff;
    int64_t gold = 0;
    int32_t magicStone = 0;

    FIELDS(err, buff, gold, magicStone)
};

struct WWWPacketUnitHold : WWWPost {
    int64_t plant = 0;
    uint8_t hold = 0;  // 1 lock, 0 unlock

    std::string ApiPath() const override { return "unit-hold"; }
    FIELDS(plant, hold)
};

struct WWWPacketUnitHoldRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketFace : WWWPost {
    int32_t unitId = 0;

    std::string ApiPath() const override { return "face"; }
    FIELDS(unitId)
};

struct WWWPacketFaceRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketAvatarChange : WWWPost {
    uint16_t avatarId = 0;

    std::string ApiPath() const override { return "avatar-change"; }
    FIELDS(avatarId)
};

struct WWWPacketAvatarChangeRes : WWWPacketRes {
    uint16_t avatarId = 0;

    FIELDS(err, avatarId)
};

struct WWWPacketSeedOpen : WWWPost {
    int32_t slot = 0;

    std::string ApiPath() const override { return "seed-open"; }
    FIELDS(slot)
};

struct WWWPacketSeedOpenRes : WWWPacketRes {
    int8_t rank = 0;
    int32_t slot = 0;
    int32_t unitId = 0;

    FIELDS(err, rank, slot, unitId)
};

struct WWWPacketSeedSell : WWWPost {
    int32_t slot = 0;

    std::string ApiPath() const override { return "seed-sell"; }
    FIELDS(slot)
};

struct WWWPacketSeedSellRes : WWWPacketRes {
    int32_t slot = 0;
    int64_t gold = 0;

    FIELDS(err, slot, gold)
};

struct WWWPacketRevolutionizeSeed : WWWPost {
    std::vector<int32_t> slots;

    std::string ApiPath() const override { return "revolutionize-seed"; }
    FIELDS(slots)
};

struct WWWPacketRevolutionizeSeedRes : WWWPacketRes {
    std::vector<int32_t> slots;
    int32_t unitId = 0;
    std::string buff;
    int32_t magicStone = 0;

    FIELDS(err, slots, unitId, buff, magicStone)
};

struct WWWPacketCraft : WWWPost {
    int32_t craft = 0;  // row of the craft table
    int32_t count = 0;

    std::string ApiPath() const override { return "craft"; }
    FIELDS(craft, count)
};

// nums[i] is the new total of the TokenType items[i]. The two arrays come from the
// server unchecked: readers pair them only when their lengths agree.
struct WWWPacketCraftRes : WWWPacketRes {
    std::vector<int32_t> items;
    std::vector<int64_t> nums;

    FIELDS(err, items, nums)
};

struct WWWPacketSummon : WWWPost {
    int32_t craft = 0;
    int32_t count = 0;

    std::string ApiPath() const override { return "summon"; }
    FIELDS(craft, count)
};

// Two groups of parallel arrays: `items`/`nums` (TokenType and new total) and
// `plants`/`ranks`/`units` (one made plant per position). The server does not promise
// equal lengths: readers check each group before pairing elements.
struct WWWPacketSummonRes : WWWPacketRes {
    std::vector<int32_t> items;
    std::vector<int32_t> nums;
    std::vector<int64_t> plants;
    std::vector<int8_t> ranks;
    std::vector<int32_t> units;

    FIELDS(err, items, nums, plants, ranks, units)
};
