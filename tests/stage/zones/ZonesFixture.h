/*
 * Feeds the game root a handful of JSON tables and hands the tests its ZoneManager, with random
 * draws under their control. The base fixture builds and tears down the root, and the Table
 * override supplies its table texts by path. A scripted random source is installed globally for
 * the length of a test and removed before the fixture goes away.
 */
#pragma once
// The application root over a small zone table: two chapters of stages, a defense
// chapter, the battle hole, a farm and the tutorial zone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Random.h"
#include "stage/ItemManager.h"
#include "stage/ZoneManager.h"
#include "tests/player/PlayerRootFixture.h"

namespace zonetest {

// The drop records the drop manager holds, as [gold, exp, chips, element, boxes...].
inline std::vector<std::vector<int32_t>> DropRecords(const ItemManager& items) {
    std::vector<std::vector<int32_t>> out;
    // Without drop data the result is an empty list, the same as for drop data with no drops.
    if (items.dData) {
        for (const ItemManager::DropInfo& d : items.dData->drops) out.push_back(d.checks);
    }
    return out;
}

// Tests rely on the row order and on 10105 and 10106 sharing a scene. Only 10105 has a "next"
// list.
inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":101,"numAmp":8,"element":2},
  {"id":10105,"scene":"zone_10101","coverage":4,"numAmp":3,"next":[102]},
  {"id":10106,"scene":"zone_10101","coverage":5,"numAmp":3},
  {"id":102,"numAmp":6,"element":4},
  {"id":10201,"scene":"zone_10201","coverage":12,"coverRank":1,"element":4,"tod":9,"numAmp":5,"length":4,
   "subBase":3,"mainBase":4,"mainA":5,"mainB":6,"subA":7,"subB":8,"trapA":9,"trapB":10,"cannonA":11,
   "cannonB":12,"named":13,"servant":14,"mimics":[15,16],"violent":30},
  {"id":80101,"scene":"zone_80101","coverage":40,"element":5,"violent":20},
  {"id":906,"scene":"Farm_906","element":1},
  {"id":991,"scene":"tuto","coverage":1,"element":3,"violent":5}]})";

inline constexpr const char* kZoneTexts = R"({"textList":[
  {"id":300102,"type":0,"value":["Misty Marsh"]},
  {"id":300991,"type":0,"value":["Tutorial Meadow"]},
  {"id":514,"type":0,"value":["Raid on {0}"]},
  {"id":1043003,"type":0,"value":["Guide"]}]})";

inline constexpr const char* kZonePacks = R"({"zone_packs":[
  {"id":10105,"clearReward":84,"clearNum":5},
  {"id":10106,"clearReward":2001,"clearNum":1}]})";

class ZonesFixture : public playertest::PlayerRootFixture {
protected:
    // Text tables are matched by prefix, so any path that starts with "tables/text_table" gets the
    // same texts. Other paths count as absent tables.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/zone_table") return std::string(kZoneTable);
        if (path == "tables/zone_pack_table") return std::string(kZonePacks);
        if (path.starts_with("tables/text_table")) return std::string(kZoneTexts);
        return std::nullopt;
    }
    void SetUp() override {
        PlayerRootFixture::SetUp();
        // The source is set after the base set-up, so draws made there cannot use up scripted
        // values.
        engine::Random::SetSource(&random);
        zones = GameInstance::ZoneManager();
        // A fatal failure here keeps the test body from running with a null pointer.
        ASSERT_NE(zones, nullptr);
    }
    void TearDown() override {
        // The static pointer outlives a test, so it is reset before the next one.
        ItemManager::instance = nullptr;
        // The source points at a member of this fixture and would dangle once the fixture is
        // destroyed.
        engine::Random::SetSource(nullptr);
        PlayerRootFixture::TearDown();
    }

    engine::ScriptedRandom random;
    // Borrowed from the game instance; the fixture does not delete it.
    ZoneManager* zones = nullptr;
};

}  // namespace zonetest
