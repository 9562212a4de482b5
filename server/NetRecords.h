#pragma once
// Wire records that the game server's answers carry inside them. Every width is the
// server's: a value read from an answer that does not fit its field fails the answer.
//
// Several records hold parallel arrays (element i of one belongs with element i of the
// other). The server is outside input and nothing on the wire ties their lengths
// together: every reader checks that the lengths agree before pairing elements up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

// A defender or an avatar of a scanned garden.
struct NetScanUnit {
    std::string buff;
    int32_t exp = 0;
    int8_t rank = 0;
    int32_t id = 0;  // unit id; the avatar id for avatars

    FIELDS(buff, exp, rank, id)
};

// Where one defender of a scanned garden stands. `idx` is a position in the answer's
// `units`: check it against that array's length before using it.
struct NetGrid {
    uint8_t idx = 0;
    uint8_t slot = 0;

    FIELDS(idx, slot)
};

// One ranked player.
struct UserRankData {
    int32_t exp = 0;
    int32_t face = 0;
    std::string nick;
    int32_t score = 0;

    FIELDS(exp, face, nick, score)
};

// One deck: a plant id per deck slot, 0 for an empty slot.
struct NetDeck {
    uint8_t idx = 0;
    std::vector<int64_t> plants;

    FIELDS(idx, plants)
};

// The garden layout as two parallel arrays: plants[i] stands on slots[i]. Readers must
// refuse the layout when the lengths differ.
struct NetGrids {
    std::vector<int64_t> plants;
    std::vector<uint8_t> slots;

    FIELDS(plants, slots)
};

// One owned plant. `slots` and `relics` are parallel (the relic equipped in each slot);
// readers must check their lengths agree. A relic is packed: id in the low 16 bits,
// level in the top 8.
struct NetPlant {
    int64_t id = 0;
    int32_t unitId = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;
    bool hold = false;
    uint32_t time = 0;
    std::vector<uint8_t> slots;
    std::vector<int32_t> relics;

    FIELDS(id, unitId, exp, rank, buff, hold, time, slots, relics)
};

// Owned relics of one kind; `relic` packed as in NetPlant.
struct NetRelic {
    int32_t relic = 0;
    int16_t count = 0;

    FIELDS(relic, count)
};

// Clear results of the 32 zone indexes idx*32 .. idx*32+31, one bit per index and star
// count.
struct NetZone {
    uint16_t idx = 0;
    uint32_t easy = 0;
    uint32_t normal = 0;
    uint32_t hard = 0;

    FIELDS(idx, easy, normal, hard)
};
