/*
 * Runs CheckUnitTemplates over the shipped resources and over small data sets written into a
 * temporary folder, then searches the collected problem lines. The made-up sets follow one order:
 * write the template files, point the resources root at them, start a ContentsManager on the
 * tables, then run the check into a report. Their tables come from a text loader instead of the
 * folder, so a row and its template can be mismatched on purpose. The resources root and the
 * loaded templates outlive a single test, which is why the fixture resets both afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/content/ContentsManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "tests/support/TempDataFolder.h"
#include "tests/units/UnitFixture.h"
#include "units/UnitTemplateCheck.h"
#include "units/MonsterParams.h"
#include "garden/GardenTypes.h"
#include "units/UnitTypes.h"
#include "skills/SkillTypes.h"
#include "stage/GimmickControl.h"

namespace {

std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

class UnitTemplateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        savedRoot = engine::Resources::Root();
        engine::RegisterEngineTypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        // The box gimmicks of the monster table.
        RegisterGimmickTypes();
        // Companion bodies carry the garden's revive button.
        RegisterGardenTypes();
    }
    void TearDown() override {
        engine::Templates::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
    }

    std::string savedRoot;
    // Built before SetUp and destroyed after TearDown, so the templates are unloaded while the
    // host still exists.
    engine::Host host;
    engine::LogCapture log;
};

TEST_F(UnitTemplateCheckTest, EveryShippedUnitTemplateLoadsWithItsComponents) {
    engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
    ContentsManager manager;
    // Asserted because the shipped tables must load. The tests with a made-up loader ignore this
    // result, as they hand out two tables and nothing else.
    ASSERT_TRUE(manager.Start());
    DataManager data;
    ContentCheckReport report;
    CheckUnitTemplates(data, report);
    EXPECT_TRUE(report.Ok()) << Problems(report);
    // Every shipped unit can be copied into a battle with its stat component.
    engine::SceneObject* slime = engine::Templates::Load("Monsters/Mon_Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_NE(slime->GetComponent<MonsterParams>(), nullptr);
    // Counts errors from the whole test, template loading included, because the capture is a
    // member that exists before SetUp.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // checker opens the file.
    std::ofstream(path) << text;
}

// The ref of 6 names the Effector object, not its component 7, and so binds the effect holder.
// Objects and components share one set of id numbers.
constexpr const char* kGoodPlayer = R"({"objects": [{"id": 1, "name": "Unit", "components": [
  {"type": "PlayerControl", "id": 5, "fields": {"uEffect": {"ref": 6}}},
  {"type": "PlayerParams", "id": 2}, {"type": "NavAgent", "id": 3}, {"type": "CapsuleCollider", "id": 4}]},
  {"id": 6, "name": "Effector", "parent": 1, "components": [{"type": "UnitEffector", "id": 7}]}]})";
// The same unit with its effect holder left unbound.
constexpr const char* kUnboundPlayer = R"({"objects": [{"id": 1, "name": "Unit", "components": [
  {"type": "PlayerControl", "id": 5},
  {"type": "PlayerParams", "id": 2}, {"type": "NavAgent", "id": 3}, {"type": "CapsuleCollider", "id": 4}]},
  {"id": 6, "name": "Effector", "parent": 1, "components": [{"type": "UnitEffector", "id": 7}]}]})";

TEST_F(UnitTemplateCheckTest, BrokenEditsAreEachReported) {
    testsupport::TempDataFolder folder;
    const std::string root = folder.Path();
    // The intact template is the control: its name must not turn up among the problems.
    WriteFile(root + "/Companions/Avatar_01.json", kGoodPlayer);
    // An unknown component type, a missing one, and a file that is not JSON.
    WriteFile(root + "/Companions/Melee/Sprout_1.json", R"({"objects": [{"id": 1, "name": "Unit", "components": [
      {"type": "PlayerParams", "id": 2}, {"type": "Bogus", "id": 3}, {"type": "CapsuleCollider", "id": 4}]}]})");
    // A player body takes the slime's place, so one file causes three reports: no MonsterParams,
    // unit type 0 instead of 2, and no effect holder.
    WriteFile(root + "/Monsters/Mon_Slime.json", kUnboundPlayer);
    WriteFile(root + "/Monsters/Mon_King.json", "{\"objects\": [");
    engine::Resources::SetRoot(root);

    ContentsManager manager;
    manager.SetTextLoader([](std::string_view path) -> std::optional<std::string> {
        if (path == "tables/companion_table") return std::string(unittest::kCompanionTable);
        if (path == "tables/monster_table") return std::string(unittest::kMonsterTable);
        return std::nullopt;
    });
    manager.Start();
    DataManager data;
    ContentCheckReport report;
    CheckUnitTemplates(data, report);
    const std::string all = Problems(report);
    // Case matters in this search: the spawn_avatar template, which was never written, is reported
    // for unit 1 further down without matching Avatar_01.
    EXPECT_EQ(all.find("Avatar_01"), std::string::npos) << all;
    EXPECT_NE(all.find("unit 1101 template Companions/Melee/Sprout_1: "), std::string::npos) << all;
    EXPECT_NE(all.find("\"Bogus\""), std::string::npos) << all;
    EXPECT_NE(all.find("Companions/Melee/Sprout_1 has no NavAgent"), std::string::npos) << all;
    // Cactus_2 was never written, so this row covers a missing file, while 1103 fails earlier,
    // before there is a path to load.
    EXPECT_NE(all.find("unit 1102 template Companions/Cannon/Cactus_2: "), std::string::npos) << all;
    EXPECT_NE(all.find("unit 1103: no body template (elValue 16)"), std::string::npos) << all;
    EXPECT_NE(all.find("Monsters/Mon_Slime has no MonsterParams"), std::string::npos) << all;
    EXPECT_NE(all.find("Monsters/Mon_Slime is of unit type 0, not 2"), std::string::npos) << all;
    EXPECT_NE(all.find("monster 2001 template Monsters/Mon_Slime binds no effect holder (uEffect)"), std::string::npos)
        << all;
    EXPECT_NE(all.find("monster 2002 template Monsters/Mon_King"), std::string::npos) << all;
    EXPECT_NE(all.find("unit 1 template Companions/Spawn/spawn_avatar"), std::string::npos) << all;
}

// One radius goes to both the NavAgent and the capsule, so a test varies the body size with a
// single number.
std::string UnitBody(const char* control, const char* stats, float radius) {
    const std::string r = std::to_string(radius);
    return std::string(R"({"objects": [{"id": 1, "name": "Unit", "components": [{"type": ")") + control +
           R"(", "id": 2}, {"type": ")" + stats + R"(", "id": 3}, {"type": "NavAgent", "id": 4, "fields": {"radius": )" +
           r + R"(}}, {"type": "CapsuleCollider", "id": 5, "fields": {"radius": )" + r + R"(, "height": 1.5}}]}]})";
}

// A melee plant (range 1.0, impact from atkV) and a slime (range 0.8) on bodies of one radius.
std::string ReachProblems(float radius, int meleeAtkV) {
    testsupport::TempDataFolder folder;
    const std::string root = folder.Path();
    WriteFile(root + "/Companions/Melee/Sprout_1.json", UnitBody("PlayerControl", "PlayerParams", radius));
    WriteFile(root + "/Monsters/Mon_Slime.json", UnitBody("MonsterControl", "MonsterParams", radius));
    engine::Resources::SetRoot(root);
    // rangeV holds whole units of 0.1 in its upper digits: 100070 has 10 of them, so 1.0, and the
    // slime's 80060 has 8, so 0.8. An atkV of 10400 gives a blow of radius 0.4, and 10100 one of
    // 0.1.
    const std::string companions = R"({"companions":[{"id":1101,"weight":101,"rangeV":100070,"atkV":)" +
                                   std::to_string(meleeAtkV) +
                                   R"(,"elValue":13,"sPrefab":"3","body":"Sprout_1","face":1101}]})";
    ContentsManager manager;
    manager.SetTextLoader([&](std::string_view path) -> std::optional<std::string> {
        if (path == "tables/companion_table") return companions;
        if (path == "tables/monster_table") {
            return std::string(R"({"monsters":[{"id":2001,"name":"Slime","weight":101,"rangeV":80060,"atkV":10000,)"
                               R"("element":1,"body":"Mon_Slime","face":2001,"sPrefab":"mon_0"}]})");
        }
        return std::nullopt;
    });
    manager.Start();
    DataManager data;
    ContentCheckReport report;
    CheckUnitTemplates(data, report);
    // Successive calls reuse the same template paths in different folders, so templates left
    // loaded could be checked in place of the next call's files.
    engine::Templates::UnloadAll();
    std::string reach;
    for (const std::string& p : report.problems) {
        // These bodies leave the effect holder unbound and can draw other complaints, so just the
        // two kinds of reach message are kept.
        if (p.find("attack range") != std::string::npos || p.find("a blow of radius") != std::string::npos) reach += p + "\n";
    }
    return reach;
}

// The blow of 0.4 ends at 0.5 + 0.4 = 0.9, and a body of 0.25 at range 1.0 begins at 0.75, so it
// touches. With radius 0.1 the blow ends at 0.6 and falls short. A body of 0.45 begins at 0.55, so
// the plant still hits.
TEST_F(UnitTemplateCheckTest, AnAttackThatCannotReachTheSmallestBodyIsReported) {
    // Bodies of 0.25 keep 0.5 apart: the slime's 0.8 reaches; a 0.4 blow half a unit ahead
    // touches a 0.25 body at the melee range of 1.0.
    EXPECT_EQ(ReachProblems(0.25f, 10400), "");
    // A 0.1 blow misses the same body at 1.0.
    EXPECT_NE(ReachProblems(0.25f, 10100).find("unit 1101 template Companions/Melee/Sprout_1: a blow of radius 0.1"),
              std::string::npos);
    // Bodies of 0.45 keep 0.9 apart, beyond the slime's range; the plant still reaches.
    const std::string wide = ReachProblems(0.45f, 10400);
    EXPECT_NE(wide.find("monster 2001 template Monsters/Mon_Slime: attack range 0.8"), std::string::npos) << wide;
    EXPECT_EQ(wide.find("unit 1101"), std::string::npos) << wide;
}

// A monster body that dies by shattering into the template of the named marker.
std::string ShatteringBody(const std::string& marker) {
    // Object 7 is an inactive child that carries nothing but a name, and that name picks the
    // template: Gone_s leads to Monsters/Gone_s.
    return R"({"objects": [{"id": 1, "name": "Unit", "components": [{"type": "MonsterControl", "id": 2, "fields": )"
           R"({"uType": 2, "destructObj": {"ref": 7}}}, {"type": "MonsterParams", "id": 3}, {"type": "NavAgent", "id": 4}, )"
           R"({"type": "CapsuleCollider", "id": 5}]}, {"id": 7, "name": ")" + marker + R"(", "parent": 1, "active": false}]})";
}

TEST_F(UnitTemplateCheckTest, AShatterThatCannotPlayOrShowsNothingIsReported) {
    testsupport::TempDataFolder folder;
    const std::string root = folder.Path();
    // The position in this list fixes the row id, so Gone is 2001 and Crumble 2004. Gone has a
    // body but no Gone_s file, and Crumble is the case that must pass.
    const char* kinds[] = {"Gone", "Bare", "Flat", "Crumble"};
    for (const char* kind : kinds) WriteFile(root + "/Monsters/Mon_" + kind + ".json", ShatteringBody(std::string(kind) + "_s"));
    WriteFile(root + "/Monsters/Bare_s.json", R"({"objects": [{"id": 1, "name": "Bare_s"}]})");
    // A change reaction with no part to pump and no burst.
    WriteFile(root + "/Monsters/Flat_s.json",
              R"({"objects": [{"id": 1, "name": "Flat_s", "components": [{"type": "ExplodeShatter", "id": 2, "fields": {"rType": 2}}]}]})");
    WriteFile(root + "/Monsters/Crumble_s.json", R"({"objects": [{"id": 1, "name": "Crumble_s", "components": [)"
                                                 R"({"type": "ExplodeShatter", "id": 2, "fields": {"rType": 0}}]}, )"
                                                 R"({"id": 3, "name": "piece", "parent": 1, "components": [{"type": "Rigidbody", "id": 4}]}]})");
    engine::Resources::SetRoot(root);
    std::string rows;
    for (int i = 0; i < 4; ++i) {
        rows += std::string(i ? "," : "") + R"({"id":)" + std::to_string(2001 + i) +
                R"(,"weight":101,"rangeV":80060,"atkV":10000,"element":1,"body":"Mon_)" + kinds[i] + R"(","face":1})";
    }
    ContentsManager manager;
    manager.SetTextLoader([&](std::string_view path) -> std::optional<std::string> {
        if (path == "tables/monster_table") return R"({"monsters":[)" + rows + "]}";
        // An empty list rather than nullopt: the table exists but has no plants to check.
        if (path == "tables/companion_table") return std::string(R"({"companions":[]})");
        return std::nullopt;
    });
    manager.Start();
    DataManager data;
    ContentCheckReport report;
    CheckUnitTemplates(data, report);
    std::string shatters;
    for (const std::string& p : report.problems) {
        if (p.find("shatter") != std::string::npos) shatters += p + "\n";
    }
    // The comparison is exact, so it also fails if Crumble is reported or if the problems come out
    // of table order.
    EXPECT_EQ(shatters,
              "monster 2001 template Monsters/Mon_Gone: shatter template Monsters/Gone_s does not load\n"
              "monster 2002 template Monsters/Mon_Bare: shatter template Monsters/Bare_s has no ExplodeShatter\n"
              "monster 2003 template Monsters/Mon_Flat: shatter template Monsters/Flat_s shows nothing when it plays\n");
}

}  // namespace
