/*
 * Declares the zone, zone pack and monster pack tables with their row types. ZoneContents is the
 * one with extra state: besides its rows it keeps a map and a counter that Load derives from them,
 * so both go stale if zones is changed without another Load. The two pack classes add no queries
 * of their own and just expose their rows to DictionaryContent.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"

struct ZoneContent : ContentBase {
    // Key of this row in zoneIds; -1 keeps the row out of that map but not out of the table or its
    // other queries.
    int32_t index = 0;
    uint8_t type = 0;
    uint8_t dev = 0;
    std::string scene;
    int32_t coverage = 0;
    int8_t coverRank = 0;
    int32_t element = 0;
    // A packed list, one entry per decimal digit, which GetLockElements takes apart. Entries are
    // therefore limited to 0 to 9, and a leading zero cannot be stored.
    int32_t tod = 0;
    int32_t numAmp = 0;
    int32_t violent = 0;
    int32_t length = 0;
    std::vector<int32_t> next;
    int32_t subBase = 0;
    int32_t mainBase = 0;
    int32_t mainA = 0;
    int32_t mainB = 0;
    int32_t subA = 0;
    int32_t subB = 0;
    int32_t trapA = 0;
    int32_t trapB = 0;
    int32_t cannonA = 0;
    int32_t cannonB = 0;
    int32_t named = 0;
    int32_t servant = 0;
    std::vector<int32_t> mimics;
    int32_t mimicCap = 0;

    FIELDS(id, index, type, dev, scene, coverage, coverRank, element, tod, numAmp, violent, length,
           next, subBase, mainBase, mainA, mainB, subA, subB, trapA, trapB, cannonA, cannonB, named,
           servant, mimics, mimicCap)
};

class ZoneContents : public DictionaryContent<ZoneContent> {
public:
    // Draws an index in [minInclusive, maxExclusive); the game's one random source.
    using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    std::vector<ZoneContent> zones;
    // Maps a row's index to its id, not to its position in zones. Being an ordered map, it
    // iterates by rising index whatever the row order.
    std::map<int32_t, int32_t> zoneIds;
    // Number of rows in the farm cave id range, counted by Load.
    int32_t farmCaveNum = 0;

    // Only the rows are listed; zoneIds and farmCaveNum are left out because Load computes them.
    FIELDS(zones)

    const std::vector<ZoneContent>& Rows() const override { return zones; }

    ContentIndex GetContentType() const override { return ContentIndex::ZONE; }
    std::string GetFilePath() const override { return "tables/zone_table"; }
    std::string GetName() const override { return "ZoneContents"; }
    bool Load() override;
    // Fails on the first row whose id is 0, the value an id must not have in this table.
    bool Validate() const override;

    // Gives -1 when there is no following row or its id is too far ahead, so test the result
    // before using it as a zone id.
    int32_t GetForceNextZoneID(int32_t zoneId) const;
    // -1 when the table holds no lobby base (logged).
    int32_t GetSelectLobbyBase(const RandomRange& random) const;
    std::vector<int32_t> GetAllLobbyBase() const;
    // Calls the visitor in table order until it returns true; returning false means carry on.
    void Visit(const std::function<bool(const ZoneContent&)>& visitor) const;
    std::vector<int32_t> LoadCurrentZoneStages(int32_t baseId, int32_t count) const;
    // An unknown chapter gives the same empty list as a chapter without any digits, so the result
    // cannot tell the two apart.
    std::vector<int32_t> GetLockElements(int32_t chapterId) const;
};

struct ZonePackContent : ContentBase {
    int8_t type = 0;
    int32_t clearReward = 0;
    int32_t clearNum = 0;

    FIELDS(id, type, clearReward, clearNum)
};

class ZonePackContents : public DictionaryContent<ZonePackContent> {
public:
    std::vector<ZonePackContent> zone_packs;

    FIELDS(zone_packs)

    const std::vector<ZonePackContent>& Rows() const override { return zone_packs; }

    ContentIndex GetContentType() const override { return ContentIndex::ZONE_PACK; }
    std::string GetFilePath() const override { return "tables/zone_pack_table"; }
    std::string GetName() const override { return "ZonePackContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

struct MonPackContent : ContentBase {
    std::vector<int32_t> items;
    std::vector<int32_t> nums;
    std::vector<int32_t> rates;

    FIELDS(id, items, nums, rates)
};

class MonPackContents : public DictionaryContent<MonPackContent> {
public:
    std::vector<MonPackContent> monPacks;

    FIELDS(monPacks)

    const std::vector<MonPackContent>& Rows() const override { return monPacks; }

    ContentIndex GetContentType() const override { return ContentIndex::MON_PACK; }
    std::string GetFilePath() const override { return "tables/mon_pack_table"; }
    std::string GetName() const override { return "MonPackContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};
