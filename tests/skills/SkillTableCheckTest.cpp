#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "skills/SkillTableCheck.h"

namespace {

std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

SkillContent Row(int32_t id, int32_t type, int32_t use, int32_t sub, std::string prefab, int32_t textId) {
    SkillContent r;
    r.id = id;
    r.type = type;
    r.use = use;
    r.subIndex = sub;
    r.prefab = std::move(prefab);
    r.textId = textId;
    // Numbers every kind can act with; a case zeroes the one it tests.
    r.power = 20;
    r.duration = 30;
    r.count = 1;
    return r;
}

SkillContent With(SkillContent r, int32_t SkillContent::*field, int32_t value) {
    r.*field = value;
    return r;
}

class SkillTableCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // A good row of each shape the bad ones below break.
        skills.skills = {Row(1, 24, 11, 0, "", 11), Row(2, 201, 2, 1, "buff_aura", 12), Row(3, 91, 1, 6, "", 13),
                         Row(4, 602, 12, 0, "", 14),
                         With(Row(5, 310, 3, 0, "", 15), &SkillContent::range, 60)};
        texts = {{11, "Its attacks may stun the target."}, {12, "Raises a shield when its hp falls."},
                 {13, "Raises its max hp by 10%."}, {14, "Calls servant slimes while enemies are near."},
                 {15, "Once an enemy comes near, it will teleport next to it."}};
        MonsterContent slime;
        slime.id = 2001;
        MonsterContent king;
        king.id = 2011;
        king.change = 2001;
        king.skills = {4};
        monsters.monsters = {slime, king};
    }

    ContentCheckReport Check() {
        skills.Load();
        monsters.Load();
        companions.Load();
        SkillTableSources in;
        in.skills = &skills;
        in.monsters = &monsters;
        in.companions = &companions;
        in.englishText = [this](int32_t id) { return texts.count(id) ? texts[id] : std::string(); };
        in.templateExists = [](const std::string& path) {
            return path == "Effect/skill/buff_aura" || path == "Effect/trap/trapSpikeA";
        };
        ContentCheckReport report;
        CheckSkillTable(in, report);
        return report;
    }

    engine::LogCapture log;
    SkillContents skills;
    MonsterContents monsters;
    CompanionContents companions;
    std::map<int32_t, std::string> texts;
};

TEST_F(SkillTableCheckTest, GoodRowsPass) {
    const ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
}

// A ghost of no period acts: its trigger fires every frame, so the unit turns ghostly again
// whenever it stands or walks (it shows itself only while it fights).
TEST_F(SkillTableCheckTest, AGhostOfNoPeriodPasses) {
    skills.skills.push_back(With(Row(40, 303, 1, 0, "", 40), &SkillContent::duration, 0));
    texts[40] = "Turns ghost whenever it stops fighting: no enemy aims at it until it strikes or is struck.";
    const ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
}

TEST_F(SkillTableCheckTest, EachBadRowKindIsReported) {
    struct Case {
        const char* what;
        SkillContent row;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"a type no kind has", Row(20, 13, 11, 0, "", 0), "", "skill 20 type 13 with use 11 does nothing"},
        {"a use the kind does nothing with", Row(21, 91, 12, 1, "", 0), "",
         "skill 21 type 91 with use 12 does nothing"},
        {"an explosion fired by a timer", Row(22, 401, 13, 0, "", 0), "",
         "skill 22 type 401 with use 13 does nothing"},
        {"a stat buff of no stat", Row(23, 91, 1, 0, "", 0), "", "skill 23 subIndex 0 outside 1 to 7 of SpecBuff"},
        {"a trap kind past the seven", Row(24, 504, 1, 8, "", 0), "",
         "skill 24 subIndex 8 outside 1 to 7 of SpawnTrap"},
        {"an effect with no template", Row(25, 601, 12, 0, "skill_gone", 0), "",
         "skill 25 effect template Effect/skill/skill_gone is missing"},
        {"a trap with no template", Row(26, 504, 1, 2, "", 0), "", "skill 26 trap template Effect/trap/trapIceA is missing"},
        {"a burn tip without its word", Row(27, 21, 11, 0, "", 27), "Its attacks may hurt the target.",
         "skill 27 tip does not name its kind PassiveBurn (\"burn\")"},
        {"a trap of no damage", With(Row(29, 504, 1, 3, "", 0), &SkillContent::power, 0), "",
         "skill 29 does nothing: its traps deal no damage"},
        {"a trap gone before it strikes", With(Row(30, 504, 1, 3, "", 0), &SkillContent::duration, 7), "",
         "skill 30 does nothing: its traps go before their first strike"},
        {"a summoner of no servant", With(Row(31, 602, 12, 0, "", 0), &SkillContent::count, 0), "",
         "skill 31 does nothing: it may call no servant"},
        {"a revival with no hp", With(Row(32, 307, 4, 0, "", 0), &SkillContent::power, 0), "",
         "skill 32 does nothing: it revives with no hp"},
        {"a charge of no leg", With(Row(33, 309, 2, 0, "", 0), &SkillContent::count, 0), "",
         "skill 33 does nothing: its charge has no leg"},
        {"a teleport of no range", Row(34, 310, 3, 0, "", 0), "", "skill 34 does nothing: no enemy comes near enough"},
        {"a tip naming a second kind", Row(28, 601, 12, 0, "", 28), "Lands a second strike that may stun.",
         "skill 28 tip names another kind PassiveStun (\"stun\")"},
    };
    for (const Case& c : cases) {
        SetUp();
        skills.skills.push_back(c.row);
        if (c.row.textId != 0) texts[c.row.textId] = c.text;
        const ContentCheckReport report = Check();
        ASSERT_EQ(report.problems.size(), 1u) << c.what << "\n" << Problems(report);
        EXPECT_EQ(report.problems[0], c.problem) << c.what;
    }
}

TEST_F(SkillTableCheckTest, AChangeThatNamesNoMonsterIsReported) {
    // A packed id (monster 2001, three of them) is no monster id.
    monsters.monsters[1].change = 20013;
    ContentCheckReport report = Check();
    ASSERT_EQ(report.problems.size(), 1u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2011 change 20013 names no monster");

    SetUp();
    // A summoner with no change at all.
    monsters.monsters[1].change = 0;
    CompanionContent sprout;
    sprout.id = 1101;
    sprout.change = 3001;
    companions.companions = {sprout};
    report = Check();
    ASSERT_EQ(report.problems.size(), 2u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2011 change 0 names no monster");
    EXPECT_EQ(report.problems[1], "companion 1101 change 3001 names no monster");
}

TEST(ShippedSkillTable, EveryShippedSkillRowPasses) {
    engine::Log::SetStderr(false);
    const std::string saved = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
    ContentsManager manager;
    const ContentsManager::TextLoader loader = [](std::string_view path) { return engine::Resources::LoadText(path); };
    manager.SetTextLoader(loader);
    ASSERT_TRUE(manager.Start());
    ContentCheckReport report;
    CheckSkillTable(manager, loader, report);
    EXPECT_TRUE(report.Ok()) << Problems(report);
    engine::Resources::SetRoot(saved);
}

}  // namespace
