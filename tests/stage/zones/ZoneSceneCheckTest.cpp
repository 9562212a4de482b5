/*
 * Runs the zone scene check over two kinds of content: the tables and scenes in the source tree,
 * which must give no problems, and a small broken set written to a temporary folder, which must
 * give an exact list of them. A flag in the fixture decides which tables are served. The check
 * walks the zone rows, loads the scene each one names and collects its findings in a report.
 * Resource and streaming paths are shared by the whole process, so the fixture saves and restores
 * them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/content/ContentsManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "skills/SkillTypes.h"
#include "stage/GameManager.h"
#include "stage/ZoneSceneCheck.h"
#include "tests/stage/zones/ZonesFixture.h"
#include "units/UnitTypes.h"

namespace zonetest {
namespace {

// Joins the findings in report order, one per line, so that one string comparison checks their
// texts, number and order.
std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

// An output stream does not create folders, so the parents are made first. The temporary stream
// closes at the end of its statement, so the text is on disk when the function returns.
void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

class ZoneSceneCheckTest : public ZonesFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override {
        // This path reads through Resources, which is why SetUp points the root at the source tree
        // before the base fixture is set up.
        if (shipped) return engine::Resources::LoadText(path);
        if (path == "tables/zone_table") return std::string(R"({"zones":[
          {"id":10101,"type":4,"scene":"Zone_A","mainBase":2001,"mainA":4242,"mimics":[91009]},
          {"id":10102,"type":4,"scene":"Zone_Gone"},
          {"id":10103,"type":4,"scene":"Zone_A","named":2001,"mainBase":2001,"mainA":2001}]})");
        // The only monster is 2001, so the 4242 in zone 10101 is unknown.
        if (path == "tables/monster_table") return std::string(R"({"monsters":[{"id":2001}]})");
        return ZonesFixture::Table(path);
    }
    void SetUp() override {
        savedRoot = engine::Resources::Root();
        savedStreaming = engine::AssetBundle::StreamingAssetsPath();
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        ZonesFixture::SetUp();
        engine::RegisterEngineTypes();
        // As the content check tool registers them.
        RegisterUnitTypes();
        RegisterSkillTypes();
        RegisterStageTypes();
    }
    void TearDown() override {
        // The base fixture is torn down while the test's paths still apply; the saved ones come
        // back last.
        ZonesFixture::TearDown();
        engine::Resources::SetRoot(savedRoot);
        engine::AssetBundle::SetStreamingAssetsPath(savedStreaming);
    }

    bool shipped = false;
    std::string savedRoot;
    std::string savedStreaming;
};

class ShippedZoneScenesTest : public ZoneSceneCheckTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, because the tables are chosen by this flag when
        // they are asked for.
        shipped = true;
        ZoneSceneCheckTest::SetUp();
    }
};

TEST_F(ShippedZoneScenesTest, EveryZoneRowsSceneLoadsWithItsGroundVariantsAndKnownMonsters) {
    engine::AssetBundle::SetStreamingAssetsPath(std::string(FARM_SOURCE_DIR_DEFAULT) + "/streaming");
    ContentCheckReport report;
    CheckZoneScenes(report);
    EXPECT_TRUE(report.Ok()) << Problems(report);
}

TEST_F(ZoneSceneCheckTest, BrokenZoneScenesAreEachReported) {
    // A scene with no ground, no boss variant, a point spawner whose zone names a
    // monster the table does not have, a joker spawner whose zone names a box gimmick
    // without a row, a crate without its pieces and a cage of an unknown ally; another
    // scene in no bundle.
    WriteFile(folder.File("streaming/zones"), R"({"name": "zones", "scenes": ["scenes/Zone_A.json"]})");
    // Objects and components share one id sequence, and a ref points at an id in it: the
    // ZoneInit's variant is object 3 and the Cage's actionObject is the Crate, object 9.
    WriteFile(folder.File("streaming/scenes/Zone_A.json"), R"({"objects": [
      {"id": 1, "name": "Zone", "components": [{"type": "ZoneInit", "id": 2, "fields": {"mediumStages": [{"ref": 3}]}},
                                              {"type": "ZoneParam", "id": 6}]},
      {"id": 3, "name": "Stage_A", "active": false, "components": []},
      {"id": 4, "name": "Guard", "parent": 3, "components": [{"type": "PointSpawner", "id": 5, "fields": {"loadType": 1}}]},
      {"id": 7, "name": "Joker", "parent": 3, "components": [{"type": "JokerSpawner", "id": 8, "fields": {"loadType": 1}}]},
      {"id": 9, "name": "Crate", "parent": 3, "components": [{"type": "GimmickControl", "id": 10, "fields": {"aType": 1}}]},
      {"id": 11, "name": "Cage", "parent": 3, "components": [{"type": "GimmickControl", "id": 12, "fields": {"aType": 4, "actionObject": {"ref": 9}}},
                                                             {"type": "SpawnTrigger", "id": 13, "fields": {"spawnId": 4242}}]}
    ]})");
    engine::AssetBundle::SetStreamingAssetsPath(folder.File("streaming"));
    ContentCheckReport report;
    CheckZoneScenes(report);
    // Zones 10101 and 10103 share Zone_A, so the scene's own faults appear once for each. The
    // Guard's monster is reported only for 10101, as 10103 has 2001 in mainA, and the box gimmick
    // only where the row lists mimics. Zone 10103 names a boss, so the medium variant does not
    // serve it and two further lines appear. Zone 10102 stops after one line, having no scene to
    // look into.
    EXPECT_EQ(Problems(report),
              "zone 10101 scene Zone_A: no \"Terrain\"\n"
              "zone 10101 scene Zone_A: spawner Guard makes monster 4242, which the monster table does not have\n"
              "zone 10101 scene Zone_A: box gimmick 91009 has no gimmick template\n"
              "zone 10101 scene Zone_A: gimmick Crate has no reaction\n"
              "zone 10101 scene Zone_A: gimmick Cage releases no unit of the companion table\n"
              "zone 10102 scene Zone_Gone is in no bundle\n"
              "zone 10103 scene Zone_A: ZoneInit: no stage variant for zone 10103\n"
              "zone 10103 scene Zone_A: no \"Terrain\"\n"
              "zone 10103 scene Zone_A: a named boss but no boss variant\n"
              "zone 10103 scene Zone_A: gimmick Crate has no reaction\n"
              "zone 10103 scene Zone_A: gimmick Cage releases no unit of the companion table\n");
}

}  // namespace
}  // namespace zonetest
