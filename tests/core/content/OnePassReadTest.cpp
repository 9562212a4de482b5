/*
 * Checks that the quick one-pass table reader and the full JSON parser agree. The first test reads
 * the shipped tables both ways into separate objects and compares them field by field. The second
 * hands start-up an edited monster table and compares what ContentsManager loads or reports with a
 * direct full read of the same text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/json/TextReader.h"
#include "engine/log/Log.h"
#include "tests/core/content/TableFixture.h"
#include "tests/engine/json/SameFields.h"
#include "ui/ForbiddenNicks.h"
#include "units/SpecParams.h"

namespace {

using engine::LogLevel;

// Adds the folder and the ending, so paths are written here just as the content loader receives
// them.
std::optional<std::string> Shipped(const std::string& path) {
    return tablefixture::ReadFile(tablefixture::SourceDir() + "/resources/" + path + ".json");
}

// The shipped table is read in one pass, and that pass gives every field the full
// parser gives.
template <class T>
void ExpectReadInOnePass(const std::string& path) {
    std::optional<std::string> text = Shipped(path);
    // ASSERT returns from this function only, so a missing or unreadable table does not keep the
    // caller from checking the rest.
    ASSERT_TRUE(text) << path;
    T plain, full;
    // False means the pass left the text to the full parser, which start-up would cope with; for
    // shipped tables it still counts as a failure here.
    EXPECT_TRUE(engine::json::ReadPlainText(*text, plain)) << path << " falls back to the full parser";
    ASSERT_TRUE(engine::json::Read(*text, full)) << path;
    EXPECT_EQ(samefields::FirstDifference(plain, full), "") << path;
}

template <class T>
void ExpectReadInOnePass() {
    // The object is made only to ask it for its path.
    ExpectReadInOnePass<T>(T().GetFilePath());
}

TEST(OnePassReadTest, EveryShippedTableReadsAsTheFullParserReadsIt) {
    ExpectReadInOnePass<ZoneContents>();
    ExpectReadInOnePass<ZonePackContents>();
    ExpectReadInOnePass<MonsterContents>();
    ExpectReadInOnePass<MonPackContents>();
    ExpectReadInOnePass<ItemContents>();
    ExpectReadInOnePass<EquipContents>();
    ExpectReadInOnePass<ShopContents>();
    ExpectReadInOnePass<PostContents>();
    ExpectReadInOnePass<CompanionContents>();
    ExpectReadInOnePass<SkillContents>();
    ExpectReadInOnePass<CraftContents>();
    ExpectReadInOnePass<StructCostContents>();
    ExpectReadInOnePass<GardenContents>();
    ExpectReadInOnePass<GiftContents>();
    ExpectReadInOnePass<TalkContents>();
    ExpectReadInOnePass<PackageContents>();
    ExpectReadInOnePass<SupporterContents>();
    ExpectReadInOnePass<GameDataContents>();
    ExpectReadInOnePass<CalDataContents>();
    ExpectReadInOnePass<SystemUserContents>();
    ExpectReadInOnePass<SystemMentoContents>();
    // Text and dialog tables have one file per language, so the path is passed in and the same
    // type is read three times.
    for (LocalizationType language : {LocalizationType::EN, LocalizationType::KR, LocalizationType::JP}) {
        ExpectReadInOnePass<LocalizationTextContents>(TextTablePath(language));
        ExpectReadInOnePass<LocalizationDialogContents>(DialogTablePath(language));
    }
    ExpectReadInOnePass<SpecParams>("tables/spec_table");
    ExpectReadInOnePass<ForbiddenNicks>("tables/forbiddenNick");
}

// A monster table changed as a designer's slip might change it: start-up loads or
// reports it exactly as the full parser reads it, and the other tables all load.
TEST(OnePassReadTest, AMonsterTableThePassLeavesLoadsOrFailsAsBefore) {
    const std::string original = *Shipped("tables/monster_table");
    // Replaces the first match only. If the text to replace is no longer in the table, the test
    // fails instead of quietly running on an unchanged copy.
    auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = original;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string cases[] = {
        // Read by the full parser.
        changed(R"("name":"Mud Golem")", R"("name":"Mud \u0047olem")"),
        changed(R"("name":"Mud Golem")", R"("name":null)"),
        changed(R"({"id":2002,"name":"Mud Golem")", R"({"name":"Mud Golem","id":2002)"),
        changed(R"("name":"Mud Golem")", R"("name":"Mud Golem","note":"tough")"),
        // Reported by it.
        changed(R"("weight":202)", R"("weight":"202")"),
        changed(R"("setType":1,"modify":0,"body":"Mon_MudGolem")", R"("setType":200,"modify":0,"body":"Mon_MudGolem")"),
        changed(R"("name":"Mud Golem")", "\"name\":\"Mud \xff Golem\""),
        original.substr(0, original.size() / 2),
        changed(R"("skills":[6003])", R"("skills":[6003,])"),
    };
    // Each case gets its own log capture and manager, so the errors and slots checked belong to
    // that text alone.
    for (const std::string& text : cases) {
        engine::Log::SetStderr(false);
        engine::LogCapture log;
        ContentsManager manager;
        auto shipped = tablefixture::Loader();
        manager.SetTextLoader([&](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/monster_table") return text;
            return shipped(path);
        });
        MonsterContents expected;
        // The expected outcome comes from the full parser itself, and its result picks the branch
        // below.
        engine::json::ReadResult full = engine::json::Read(text, expected);
        // Start succeeds even when a table fails; the failure shows only in the empty slot, the
        // list of tables not loaded and the log.
        ASSERT_TRUE(manager.Start()) << log.Joined();
        const MonsterContents* loaded = manager.GetContents<MonsterContents>(ContentIndex::MONSTER);
        if (full.ok) {
            ASSERT_NE(loaded, nullptr) << log.Joined();
            EXPECT_EQ(manager.FilledSlotCount(), static_cast<int>(ContentIndex::COUNT));
            // Load is run on the expected table as well, so that it is compared in the same state
            // as the one the manager has started with.
            ASSERT_TRUE(expected.Load());
            EXPECT_EQ(samefields::FirstDifference(*loaded, expected), "");
        } else {
            // One bad table costs exactly its own slot, and the parser's error text must reach the
            // log unshortened.
            EXPECT_EQ(loaded, nullptr);
            EXPECT_EQ(manager.FilledSlotCount(), static_cast<int>(ContentIndex::COUNT) - 1);
            EXPECT_EQ(manager.NotLoadedTables(), std::vector<std::string>{"tables/monster_table"});
            EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load json:tables/monster_table: " + full.error))
                << full.error << "\n" << log.Joined();
        }
    }
}

}  // namespace
