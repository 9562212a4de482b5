// Skill rows copied into slot records, the skill tip, the spec-buff bases and the
// on-hit action bands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "skills/SkillHandler.h"
#include "skills/SkillManager.h"
#include "skills/SkillParam.h"
#include "ui/SkillTip.h"

namespace {

// Row 2001 fills nearly all the columns, and its numbers from count to rate all differ, so two
// swapped columns would show. Ids 7999 to 8500 sit around the edges of the action skills. Ids 9001
// to 9061 go up in tens, with powers 11 to 17 that give away their order.
constexpr std::string_view kSkills = R"({"skills":[
  {"id":2001,"type":201,"use":2,"count":3,"power":20,"range":35,"duration":50,"rate":40,
   "prefab":"fx_shield","effType":2,"subIndex":4,"actionSkill":1105,"textId":700,"icon":"skill_"},
  {"id":2002,"type":12,"use":11,"prefab":"12"},
  {"id":7999,"textId":701},{"id":8001,"textId":702},{"id":8499,"textId":703},{"id":8500,"textId":704},
  {"id":9001,"power":11},{"id":9011,"power":12},{"id":9021,"power":13},{"id":9031,"power":14},
  {"id":9041,"power":15},{"id":9051,"power":16},{"id":9061,"power":17}]})";

// In a raw string the two backslashes stay as they are, and JSON reads them as one, so the loaded
// text holds a backslash and an n, not a line break. Ids 701, 703 and 704 have no text on purpose.
constexpr std::string_view kTexts = R"({"textList":[
  {"id":700,"type":0,"value":["Guards\\nallies"]},{"id":702,"type":0,"value":["Action"]}]})";

// Sets up a game instance whose contents manager reads the two tables above instead of real files,
// then lets a SkillManager copy rows out of it. The manager under test is a plain member that is
// not started for the tests, so a test that needs its start-up data calls Start itself.
class SkillRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The instance is global, so anything an earlier test left in it is dropped before the new
        // one is built.
        GameInstance::ResetForNewRun();
        host = std::make_unique<engine::Host>();
        GameInstance* root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        // The loader goes in before Start, so whatever is read from then on comes from the
        // constants above.
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/skill_table") return std::string(kSkills);
            if (path == "tables/text_table_en") return std::string(kTexts);
            return std::nullopt;
        });
        contents->Start();
        // The root takes ownership; the local pointer is empty after this.
        root->contentsManager = std::move(contents);
        // Cleared last, so log lines from the set-up cannot satisfy a test's check.
        capture.Clear();
    }
    void TearDown() override {
        host.reset();
        GameInstance::ResetForNewRun();
    }

    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
    SkillManager manager;
};

TEST_F(SkillRecordsTest, CopiesEveryFieldButTheLevel) {
    SkillParam param;
    // The level is not in the row, so a value set beforehand must survive the copy.
    param.lev = 4;
    ASSERT_TRUE(manager.LoadSkillParamsFromCSV(2001, param));
    EXPECT_EQ(param.id, 2001);
    EXPECT_EQ(param.lev, 4);
    // The raw numbers turn into enum values: type 201 is Shield and use 2 is OnceLive.
    EXPECT_EQ(param.type, SkillType::Shield);
    EXPECT_EQ(param.use, SkillUse::OnceLive);
    EXPECT_EQ(param.count, 3);
    EXPECT_EQ(param.power, 20);
    EXPECT_EQ(param.range, 35);
    EXPECT_EQ(param.duration, 50);
    EXPECT_EQ(param.rate, 40);
    EXPECT_EQ(param.prefab, "fx_shield");
    // Stays 0 because the prefab is a name; only a numeric prefab fills it.
    EXPECT_EQ(param.meeleSkill, 0);
    EXPECT_EQ(param.effType, 2);
    EXPECT_EQ(param.subIndex, 4);
    EXPECT_EQ(param.actionSkill, 1105);
}

TEST_F(SkillRecordsTest, NumericPrefabBecomesTheMeleeSwing) {
    SkillParam param;
    ASSERT_TRUE(manager.LoadSkillParamsFromCSV(2002, param));
    EXPECT_EQ(param.prefab, "skill_meele");
    // This 12 comes from the prefab text "12", which is replaced by a shared prefab name. The
    // row's type happens to be 12 as well, but is read separately.
    EXPECT_EQ(param.meeleSkill, 12);
    EXPECT_EQ(param.type, SkillType::PassivePoison);
    EXPECT_EQ(param.use, SkillUse::RepeatAttack);
}

TEST_F(SkillRecordsTest, MissingRowKeepsTheRecordAndAsserts) {
    SkillParam param;
    ASSERT_TRUE(manager.LoadSkillParamsFromCSV(2001, param));
    // The debug switch is shared by the whole process, so it is saved here and put back below. The
    // checks in between are not fatal, so the restore runs even when one fails.
    const bool debug = DebugUtil::IsDebugBuild();
    DebugUtil::SetDebugBuild(false);
    // Outside debug mode a missing row is reported by the return value; in debug mode the same
    // call throws.
    EXPECT_FALSE(manager.LoadSkillParamsFromCSV(4242, param));
    DebugUtil::SetDebugBuild(true);
    EXPECT_THROW(manager.LoadSkillParamsFromCSV(4242, param), DebugUtil::AssertException);
    DebugUtil::SetDebugBuild(debug);
    // Both failed loads must leave the earlier row in place, not a cleared or half-filled record.
    EXPECT_EQ(param.id, 2001);
    EXPECT_EQ(param.prefab, "fx_shield");
    EXPECT_TRUE(capture.Contains("4242"));
}

TEST_F(SkillRecordsTest, StartFillsTheSpecBuffBasesInRowOrder) {
    // All seven bases are zero until Start has run, so reading them too early gives no bonus
    // rather than an error.
    EXPECT_EQ(manager.LoadSpecBuffBase(), (std::array<int32_t, 7>{}));
    manager.Start();
    EXPECT_EQ(manager.LoadSpecBuffBase(), (std::array<int32_t, 7>{11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(SkillRecordsTest, TipShowsTheActionBadgeOnlyForActionSkills) {
    struct Case {
        int32_t id;
        bool action;
        std::string desc;
    };
    // The action ids end between 8499 and 8500 and begin somewhere above 7999. A missing text
    // gives an empty description, and the stored backslash and n of text 700 come out as a real
    // line break.
    const Case cases[] = {
        {7999, false, ""}, {8001, true, "Action"}, {8499, true, ""}, {8500, false, ""},
        {2001, false, "Guards\nallies"},
    };
    for (const Case& c : cases) {
        engine::SceneObject* object = engine::SceneObject::Create("Tip");
        SkillTip* tip = object->AddComponent<SkillTip>();
        tip->id = c.id;
        tip->skillIcon = object->AddComponent<engine::Image>();
        engine::SceneObject* label = engine::SceneObject::Create("Level", object);
        tip->skillLvT = label->AddComponent<engine::Text>();
        engine::SceneObject* badge = engine::SceneObject::Create("Badge", object);
        tip->actionTag = badge->AddComponent<engine::Image>();
        // Starts in the opposite state to the expected one, so a load that never touches the badge
        // fails in both directions.
        tip->actionTag->SetEnabled(!c.action);
        manager.LoadSkillInfoFromCSV(*tip);
        EXPECT_EQ(tip->actionTag->IsEnabled(), c.action) << c.id;
        EXPECT_EQ(tip->skillLvT->IsEnabled(), !c.action) << c.id;
        EXPECT_EQ(tip->skillDesc, c.desc) << c.id;
        // A disabled level text stays as it was on a plain skill.
        tip->skillLvT->SetEnabled(false);
        // The second load meets a level text that is already off. For a plain skill this shows
        // that loading does not switch it back on.
        manager.LoadSkillInfoFromCSV(*tip);
        EXPECT_FALSE(tip->skillLvT->IsEnabled()) << c.id;
    }
}

TEST(SkillActionBands, RecordIdsPickTheirAction) {
    using A = SkillHandler::ReturnAction;
    // Ids are taken from both ends of several bands, where an off-by-one would show. The first
    // band reaches down to 0, knockback gives way to pull-up at 1320, and from 1500 the bands are
    // only ten wide. From 1540 on there is no action.
    const std::pair<int32_t, A> cases[] = {
        {0, A::Poison},        {1049, A::Poison},     {1050, A::Stun},         {1099, A::Stun},
        {1100, A::Burn},       {1150, A::Freeze},     {1200, A::Curse},        {1250, A::DrainBlood},
        {1300, A::Knockback},  {1319, A::Knockback},  {1320, A::PullUp},       {1349, A::PullUp},
        {1350, A::Blind},      {1400, A::Fear},       {1450, A::Slow},         {1499, A::Slow},
        {1500, A::DefenseDown}, {1509, A::DefenseDown}, {1510, A::HealDown},   {1520, A::AttackDown},
        {1530, A::NearSight},  {1539, A::NearSight},  {1540, A::None},         {9000, A::None},
    };
    for (const auto& [id, action] : cases) EXPECT_EQ(SkillHandler::ActionOfRecord(id), action) << id;
}

TEST(SkillActionBands, PassiveTypesArmTheirAction) {
    using A = SkillHandler::ReturnAction;
    // Each passive type has one action. Shield is a known type without one, and 13 is a bare
    // number cast to the type; both must give None.
    const std::pair<SkillType, A> cases[] = {
        {SkillType::PassivePoison, A::Poison},         {SkillType::PassiveDrainBlood, A::DrainBlood},
        {SkillType::PassiveBurn, A::Burn},             {SkillType::PassiveFreeze, A::Freeze},
        {SkillType::PassiveStun, A::Stun},             {SkillType::PassiveBlind, A::Blind},
        {SkillType::PassiveCurse, A::Curse},           {SkillType::PassiveFear, A::Fear},
        {SkillType::PassiveSlow, A::Slow},             {SkillType::PassiveDefenseDown, A::DefenseDown},
        {SkillType::PassiveHealDown, A::HealDown},     {SkillType::PassiveAttackDown, A::AttackDown},
        {SkillType::PassiveNearSight, A::NearSight},   {SkillType::PassivePullUp, A::PullUp},
        {SkillType::PassiveKnockback, A::Knockback},   {SkillType::Shield, A::None},
        {static_cast<SkillType>(13), A::None},
    };
    for (const auto& [type, action] : cases) {
        // The cast lets a failure name the type by its number.
        EXPECT_EQ(SkillHandler::ActionOfPassive(type), action) << static_cast<int32_t>(type);
    }
}

}  // namespace
