/*
 * Checks how zone and monster rows are turned into what the stage screens show: the strip of enemy
 * faces, the stage button and the weekly card. The fixture swaps in its own two tables, loads real
 * sprite sheets and builds a strip with four places. Each test asks the zone manager, or the strip
 * through it, to fill a widget and then reads back sprite names, texts and sizes. Several checks
 * fill the same widget twice, to show what is replaced and what stays from the call before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "player/ItemDataManager.h"
#include "engine/ui/Rect.h"
#include "screens/StageEnemyInfo.h"
#include "screens/StageParam.h"
#include "screens/WeekStageParam.h"
#include "tests/stage/zones/ZonesFixture.h"

namespace zonetest {
namespace {

// Zones of each chapter kind over real monsters: a stage chapter with a boss, a
// defense chapter, the battle hole and a chapter past it.
constexpr const char* kCardZones = R"({"zones":[
  {"id":10301,"coverage":4,"numAmp":5,"element":2,"named":2012,"mainA":2001,"mainB":2002,"subA":2003,"subB":2004},
  {"id":10302,"coverage":49,"numAmp":4,"element":9},
  {"id":60102,"mainA":2001,"mainB":2009,"cannonA":20023,"servant":20032,"subA":2004,"named":0},
  {"id":80102,"mimics":[2010,2011],"mainA":2001,"mainB":2002,"trapA":2003,"trapB":2004},
  {"id":90001,"named":2011,"mainA":2001}]})";

constexpr const char* kCardMonsters = R"({"monsters":[
  {"id":2001,"element":1,"face":2001},{"id":2002,"element":3,"face":2002},{"id":2003,"element":5,"face":2003},
  {"id":2004,"element":4,"face":2004},{"id":2009,"element":5,"face":2009},{"id":2010,"element":0,"face":2010},
  {"id":2011,"element":1,"face":2011},{"id":2012,"element":5,"face":2012}]})";

class ZoneCardsTest : public ZonesFixture {
protected:
    // Only the zone and monster tables are replaced; every other path goes on to the base fixture.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/zone_table") return std::string(kCardZones);
        if (path == "tables/monster_table") return std::string(kCardMonsters);
        return ZonesFixture::Table(path);
    }
    void SetUp() override {
        ZonesFixture::SetUp();
        savedRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        // Loaded sheets are dropped when the root changes, here and in TearDown, so that no sheet
        // from one root serves the other.
        engine::SpriteSheet::UnloadAll();
        GameInstance::ItemDataManager()->LoadItemData();
        strip = engine::SceneObject::Create("StageEnemyInfo")->AddComponent<StageEnemyInfo>();
        strip->rndTag = engine::SceneObject::Create("rndTag");
        // Four places, so a fifth enemy has nowhere to go.
        for (int i = 0; i < 4; ++i) {
            strip->faces.emplace_back(engine::SceneObject::Create("face")->AddComponent<engine::Image>());
            strip->elements.emplace_back(engine::SceneObject::Create("element")->AddComponent<engine::Image>());
        }
    }
    void TearDown() override {
        engine::SpriteSheet::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
        ZonesFixture::TearDown();
    }
    std::vector<std::string> Faces() const {
        std::vector<std::string> out;
        // The sheet is part of the name because the same monster can be drawn from the goal icons
        // or the monster icons.
        for (const auto& f : strip->faces) out.push_back(f->sprite.Sheet() + ":" + f->sprite.Name());
        return out;
    }
    std::vector<std::string> Elements() const {
        std::vector<std::string> out;
        for (const auto& e : strip->elements) out.push_back(e->sprite.Name());
        return out;
    }

    std::string savedRoot;
    StageEnemyInfo* strip = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ZoneCardsTest, TheEnemyStripFollowsTheChapterKind) {
    struct Case {
        int32_t zid;
        // The number queued for the trap draw, or -1 when the case queues none.
        int trapDraw;
        // True when the first face is a boss or a goal, which is also what makes the strip enlarge
        // it.
        bool result;
        bool randomTag;
        Names faces;
        Names elements;
    };
    const std::string goal = "Icons/goalIcons:", mon = "Icons/monIcons:";
    // The cases share one strip and their order matters: the last keeps faces 2001, 2002 and 2004
    // from the case before. In zone 60102 the faces are mainA, then 20023 read as 2002, then 20032
    // read as 2003, then subA; mainB is not shown. A draw of 30 takes trapA and 50 takes trapB.
    // Element names come from the monsters, not the zone: 2012 has element 5, so darkBase, and
    // 2010 with element 0 has no icon.
    const Case cases[] = {
        // The boss first, as a goal; the fifth enemy (subB) is cut.
        {10301, -1, true, false, {goal + "2012", mon + "2001", mon + "2002", mon + "2003"},
         {"darkBase", "fireBase", "landBase", "darkBase"}},
        // Defense: the tide and servant monsters come from their encodings.
        {60102, -1, false, false, {mon + "2001", mon + "2002", mon + "2003", mon + "2004"},
         {"fireBase", "landBase", "darkBase", "lightBase"}},
        // The battle hole: the first mimic as a goal, and one of the traps by a draw.
        {80102, 30, true, true, {goal + "2010", mon + "2001", mon + "2002", mon + "2003"},
         {"", "fireBase", "landBase", "darkBase"}},
        {80102, 50, true, true, {goal + "2010", mon + "2001", mon + "2002", mon + "2004"},
         {"", "fireBase", "landBase", "lightBase"}},
        // Past the battle hole only the boss shows; the other faces keep what they had.
        {90001, -1, true, false, {goal + "2011", mon + "2001", mon + "2002", mon + "2004"},
         {"fireBase", "fireBase", "landBase", "lightBase"}},
    };
    for (const Case& c : cases) {
        if (c.trapDraw >= 0) random.PushInt(c.trapDraw);
        EXPECT_EQ(zones->LoadZoneEnemyInfo(c.zid, *strip), c.result) << c.zid;
        EXPECT_EQ(strip->rndTag->ActiveSelf(), c.randomTag) << c.zid;
        EXPECT_EQ(Faces(), c.faces) << c.zid;
        EXPECT_EQ(Elements(), c.elements) << c.zid;
    }
    // Both queued draws were used, so each battle hole case drew its trap.
    EXPECT_EQ(random.PendingInts(), 0u);
}

TEST_F(ZoneCardsTest, TheStripEnlargesTheFirstFaceOnlyForABossOrAGoal) {
    auto* rect = strip->faces[0]->Owner()->AddComponent<engine::RectTransform>();
    // The size is set before the first reset, which keeps it in oriSize.
    rect->size = {80.0f, 60.0f};
    strip->ResetEnemyInfo(10301);
    EXPECT_EQ(strip->oriSize, glm::vec2(80.0f, 60.0f));
    // Enlarged by 1.25: 80 x 60 becomes 100 x 75.
    EXPECT_EQ(rect->size, glm::vec2(100.0f, 75.0f));
    strip->ResetEnemyInfo(60102);
    // Set back from the kept size, so repeated resets do not make the face grow further.
    EXPECT_EQ(rect->size, glm::vec2(80.0f, 60.0f));
}

TEST_F(ZoneCardsTest, AZoneWithoutARowLeavesTheStripAsItIs) {
    EXPECT_FALSE(zones->LoadZoneEnemyInfo(12345, *strip));
    // The missing row is logged as an error that names the zone id.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "12345"));
    EXPECT_FALSE(strip->faces[0]->sprite);
}

TEST_F(ZoneCardsTest, StageButtonShowsTheLevelRangeTheBossMarkAndTheElement) {
    StageParam* card = engine::SceneObject::Create("StageParam")->AddComponent<StageParam>();
    card->stageCoverT = engine::SceneObject::Create("stageCoverT")->AddComponent<engine::Text>();
    card->elementImg = engine::SceneObject::Create("elementImg")->AddComponent<engine::Image>();
    card->bossT = engine::SceneObject::Create("bossT")->AddComponent<engine::Text>();
    zones->GetStageParam(10301, *card);
    EXPECT_EQ(card->stageCoverT->text, "<6~8>");
    EXPECT_TRUE(card->bossT->IsEnabled());
    // The button shows the zone's own element, 2, and not element 5 of its boss.
    EXPECT_EQ(card->elementImg->sprite.Name(), "waterBase");
    // The range is held to 1..50; an element without an icon shows none.
    zones->GetStageParam(10302, *card);
    EXPECT_EQ(card->stageCoverT->text, "<50~50>");
    // This row has no boss, so the mark turned on by the call before must go off; the icon is
    // cleared in the same way.
    EXPECT_FALSE(card->bossT->IsEnabled());
    EXPECT_FALSE(card->elementImg->sprite);
    // A button without a boss mark is filled all the same.
    card->bossT = nullptr;
    // The text still reads <50~50> from the last call, so the change proves that the card was
    // filled.
    zones->GetStageParam(10301, *card);
    EXPECT_EQ(card->stageCoverT->text, "<6~8>");
}

TEST_F(ZoneCardsTest, WeeklyCardShowsTheBossElementAndTheRewardOfItsZone) {
    WeekStageParam* card = engine::SceneObject::Create("WeekStageParam")->AddComponent<WeekStageParam>();
    card->elementImg = engine::SceneObject::Create("elementImg")->AddComponent<engine::Image>();
    card->bossImg = engine::SceneObject::Create("bossImg")->AddComponent<engine::Image>();
    // After the zone id come the reward's type, id and number, then the star reward's type and id.
    // The check below lists the star id before its type.
    zones->dicRewards[10301] = ZoneManager::RewardParams{10301, 2, 84, 5, 1, 86, 3};
    zones->GetWeekStageParam(10301, *card);
    EXPECT_EQ(card->zoneElement, 2);
    EXPECT_EQ(card->bossElement, 5);
    // The icon follows the boss's element, 5, although the zone's is 2; both values are kept on
    // the card.
    EXPECT_EQ(card->elementImg->sprite.Name(), "darkBase");
    EXPECT_EQ(card->bossImg->sprite.Name(), "2012");
    EXPECT_EQ((std::vector<int32_t>{card->rewardType, card->rewardId, card->rewardNum, card->starRewardId,
                                    card->starRewardType}),
              (std::vector<int32_t>{2, 84, 5, 86, 1}));
    // No reward entry: the reward stays as it was.
    zones->GetWeekStageParam(90001, *card);
    // The boss is now 2011 with element 1, so the card was refilled while the reward fields were
    // left alone.
    EXPECT_EQ(card->bossElement, 1);
    EXPECT_EQ(card->rewardId, 84);
}

}  // namespace
}  // namespace zonetest
