// The shipped lobby's road into a stage: the map buttons, the chapter map, the stage
// list along its route, the ready dialog and the start through the lobby's portal,
// every control wired without an error.
#include <string>
#include <vector>

#include "core/GameInstance.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "player/DataManager.h"
#include "screens/BattleReadyPanel.h"
#include "screens/RegionButton.h"
#include "screens/WeekStageParam.h"
#include "screens/WeeklyReadyPanel.h"
#include "stage/ZoneManager.h"
#include "tests/screens/ShippedLobbyFixture.h"
#include "tests/support/GameServer.h"

namespace screentest {
namespace {

const std::string kHub = "Canvas/UIManager/";
const std::string kChapters = kHub + "ChapterPanel/adventureMap/";
const std::string kList = kHub + "StagePanel/stageGroup/";

// Gives the user bag room and a known amount of gold before any screen opens. The tests then
// follow the choice of a stage from panel to panel, down to the zone that ZoneManager ends up in.
class LobbyStagesLayoutTest : public ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        User().SetUnitBagSize(10);
        // The first test reads this amount back from the ready dialog as "50000".
        User().SetGold(50000);
    }
};

// Each click opens the panel that the next path belongs to, so the steps can't be reordered. The
// closed neighbours, region102 and the second stage, are checked on the way.
TEST_F(LobbyStagesLayoutTest, TheMapButtonLeadsThroughTheFirstChapterToItsFirstStage) {
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/adventureMapBtn"));
    ASSERT_TRUE(driver.IsShown(kHub + "ChapterPanel"));
    EXPECT_TRUE(driver.IsShown(kChapters + "region101/checkMark"));
    EXPECT_FALSE(driver.IsShown(kChapters + "region102/buttonBlock"));
    EXPECT_EQ(Shown(kChapters + "region101/regionName"), "Green Meadow");
    EXPECT_EQ(Shown(kHub + "ChapterPanel/guidePanel/guideT"),
              "Clear the stages of Green Meadow to open new chapters on the map.");

    ASSERT_TRUE(driver.Click(kChapters + "region101/buttonBlock"));
    ASSERT_TRUE(driver.IsShown(kHub + "StagePanel"));
    EXPECT_EQ(Shown(kHub + "StagePanel/zoneNameT"), "Green Meadow");
    // The first button has no number, so the five stages are stageBtn and stageBtn1 to stageBtn4,
    // and stageBtn4 carries the label "#5".
    EXPECT_EQ(hub->stagePanel->sParams.size(), 5u);
    EXPECT_EQ(Shown(kList + "stageBtn4/stageNameTxt"), "#5");
    EXPECT_TRUE(driver.IsShown(kList + "stageBtn/newT"));
    // Click returns false for a control that can't be pressed. The first stage is still new here,
    // and the second stays closed.
    EXPECT_FALSE(driver.Click(kList + "stageBtn1"));

    ASSERT_TRUE(driver.Click(kList + "stageBtn"));
    ASSERT_TRUE(driver.IsShown(kHub + "AdventureReadyPannel"));
    EXPECT_EQ(Shown(kHub + "AdventureReadyPannel/readyBoard/subjectT"), "Green Meadow: ready for battle");
    EXPECT_EQ(Shown(kHub + "AdventureReadyPannel/readyBoard/goldT"), "50000");
    ASSERT_TRUE(driver.Click(kHub + "AdventureReadyPannel/readyBoard/startBtn"));
    // The zone id joins chapter and stage: 101 * 100 + 1 = 10101.
    EXPECT_EQ(GameInstance::ZoneManager()->CurrentZoneID(), 10101);
    ExpectNoErrors();
}

// The fixture's lobby runs offline, where a sweep must not leave at all; online the
// lobby's controls reach the answer handler and the result panel.
TEST_F(LobbyStagesLayoutTest, ASweepThroughTheLobbysControlsIsOnlineOnly) {
    // One sweep uses one time stone: the count stays 3 after the offline try and is 2 after the
    // online one.
    User().SetTimeStone(3);
    User().SetZoneClearStarNum(10101, 3);
    // Scripted before the offline try as well, so the empty request list there shows that the
    // client sent nothing, not that the server lacked an answer.
    game.Answer("adventure-pass", testsupport::ScriptedAnswer::Json(R"({"err":0,"gold":4321,"stamina":20})"));
    // A failed ASSERT inside the lambda leaves only the lambda, and the test goes on with its own
    // checks. The ready dialog has to be open already, and it stays open between the two sweeps.
    auto sweep = [this] {
        ASSERT_TRUE(driver.Click(kHub + "AdventureReadyPannel/readyBoard/autoClearBtn"));
        ASSERT_TRUE(driver.Click(uitest::kOk));
        Frames(30);
    };
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/adventureMapBtn"));
    ASSERT_TRUE(driver.Click(kChapters + "region101/buttonBlock"));
    ASSERT_TRUE(driver.Click(kList + "stageBtn"));
    sweep();
    EXPECT_TRUE(game.RequestsTo("adventure-pass").empty());
    EXPECT_EQ(User().TimeStone(), 3);
    EXPECT_FALSE(driver.IsShown(kHub + "ClearPanel"));

    // Only the connection changes; the same dialog and the same button are used again.
    SetOffline(false);
    sweep();
    ASSERT_EQ(game.RequestsTo("adventure-pass").size(), 1u);
    EXPECT_EQ(game.RequestsTo("adventure-pass")[0].body, R"({"zoneId":10101})");
    EXPECT_EQ(User().TimeStone(), 2);
    // The answer's gold replaces the balance: 50000 becomes 4321, not 54321.
    EXPECT_EQ(User().Gold(), 4321);
    EXPECT_EQ(Shown(kHub + "AdventureReadyPannel/readyBoard/timeStoneT"), "2");
    EXPECT_TRUE(driver.IsShown(kHub + "ClearPanel"));
    ExpectNoErrors();
}

TEST_F(LobbyStagesLayoutTest, TheDefenseMapOpensFiveOfItsTenTowns) {
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/defenseMapBtn"));
    ASSERT_TRUE(driver.IsShown(kChapters + "defGroup"));
    int open = 0;
    // IsShown counts as 0 or 1, so the sum is the number of open towns. Which five are open is not
    // fixed here, only how many.
    for (int c = 601; c <= 610; ++c) open += driver.IsShown(kChapters + "defGroup/region" + std::to_string(c) + "/buttonBlock");
    EXPECT_EQ(open, 5);
    EXPECT_FALSE(driver.IsShown(kChapters + "region101/buttonBlock"));
    ASSERT_TRUE(driver.Click(kHub + "ChapterPanel/closeBtn"));
    EXPECT_FALSE(driver.IsShown(kHub + "ChapterPanel"));
    ExpectNoErrors();
}

// Follows one drawn defense record from the map to the started zone. Expected values are taken
// from that record instead of being written out, so the test holds whichever towns and stages are
// drawn.
TEST_F(LobbyStagesLayoutTest, ADefenseTownLeadsThroughItsDrawnStageAndTheReadyScreenToTheStage) {
    const std::string list = kHub + "WeekStagePanel/";
    const std::string card = list + "stageGroup/WeekStageParam/";
    const std::string ready = kHub + "BattleReadyPanel/";
    User().SetStamina(20);
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/defenseMapBtn"));
    // The first open town and the record it shows, as the map drew them.
    std::string town;
    const RegionButton* button = nullptr;
    // Stops at the first open town, leaving its path in town and its component in button; both are
    // needed further down. If no town is open, button stays null and the assertion after the loop
    // ends the test.
    for (int c = 601; c <= 610 && !button; ++c) {
        town = kChapters + "defGroup/region" + std::to_string(c) + "/";
        if (driver.IsShown(town + "buttonBlock")) button = engine::UiDriver::Find(town)->GetComponent<RegionButton>();
    }
    ASSERT_NE(button, nullptr);
    // A copy, so the later comparisons are made against what the map showed at this moment, even
    // after the map is closed and opened again.
    const DefenseZoneData record = button->defData;
    EXPECT_EQ(record.chapterId, button->regionId);

    ASSERT_TRUE(driver.Click(town + "buttonBlock"));
    EXPECT_FALSE(driver.IsShown(kHub + "ChapterPanel"));
    ASSERT_TRUE(driver.IsShown(card));
    ZoneManager& zones = *GameInstance::ZoneManager();
    EXPECT_EQ(zones.GetCurStageChapter(), record.chapterId);
    EXPECT_EQ(zones.GetCurrentDefenseData(), record);
    // The last two digits of the zone id are the stage's number in its town: an id ending in 02
    // gives 2, which EnglishOrdinal turns into the word before "Defense".
    EXPECT_EQ(Shown(card + "stageNameT"), ZoneManager::LoadChapterName(record.chapterId) + " " +
                                               WeekStageParam::EnglishOrdinal(record.zoneId % 100) + " Defense");
    EXPECT_TRUE(driver.IsShown(card + "newT"));
    // Back on the map the same towns stay open; the town opens its list again.
    ASSERT_TRUE(driver.Click(list + "mapBtn"));
    EXPECT_FALSE(driver.IsShown(list));
    EXPECT_TRUE(driver.IsShown(town + "buttonBlock"));
    // The stage list was closed by mapBtn, so the town has to be pressed again before the card can
    // be clicked.
    ASSERT_TRUE(driver.Click(town + "buttonBlock"));

    ASSERT_TRUE(driver.Click(card));
    EXPECT_FALSE(driver.IsShown(list));
    ASSERT_TRUE(driver.IsShown(ready));
    // Until the start button is pressed the choice is held in curSelectStage; CurrentZoneID is
    // checked only after the start.
    EXPECT_EQ(zones.curSelectStage, record.zoneId);
    // A defense stage runs under the Adventure play type, so code that has to tell the two apart
    // can't rely on this value.
    EXPECT_EQ(GameInstance::DataManager()->CurrentPlayType(), ZonePlayType::Adventure);
    EXPECT_EQ(Shown(ready + "portalGem"), "5");
    EXPECT_EQ(engine::UiDriver::Find(kHub + "BattleReadyPanel")->GetComponent<BattleReadyPanel>()->allUnits.size(), 5u);

    ASSERT_TRUE(driver.Click(ready + "startBtn"));
    EXPECT_EQ(zones.CurrentZoneID(), record.zoneId);
    ExpectNoErrors();
}

TEST_F(LobbyStagesLayoutTest, TheWeeklyScreenLeadsFromItsMapThroughARegionAndAPartyToTheStage) {
    const std::string weekly = kHub + "WeeklyReadyPanel/";
    const std::string ready = weekly + "readyPanel/";
    // The plants are added before the screen opens. In the grid 7001 falls to baseUnit and 7002 to
    // baseUnit1, which the selection check below relies on.
    User().AddNewPlant(7001, 1101, 1);
    User().AddNewPlant(7002, 1102, 1);
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/weeklyMapBtn"));
    ASSERT_TRUE(driver.IsShown(weekly + "mapPanel"));
    EXPECT_FALSE(driver.IsShown(ready));
    EXPECT_FALSE(driver.IsShown(weekly + "regionRoot"));
    auto* panel = engine::UiDriver::Find(kHub + "WeeklyReadyPanel")->GetComponent<WeeklyReadyPanel>();
    ASSERT_NE(panel, nullptr);
    // The grid holds 20 buttons however many plants the user owns; the ones left over are hidden.
    EXPECT_EQ(panel->allUnits.size(), 20u);

    ASSERT_TRUE(driver.Click(weekly + "mapPanel/weeklyMap/region117/buttonBlock"));
    const std::string list = weekly + "regionRoot/regionGroup/RegionPanel/";
    ASSERT_TRUE(driver.IsShown(list));
    EXPECT_FALSE(driver.IsShown(weekly + "mapPanel"));
    EXPECT_EQ(panel->regions[0]->stageParams.size(), 3u);
    EXPECT_FALSE(driver.Click(list + "stageBtn1"));
    ASSERT_TRUE(driver.Click(list + "stageBtn"));

    ASSERT_TRUE(driver.IsShown(ready));
    EXPECT_EQ(Shown(ready + "portalCostT"), "5");
    EXPECT_EQ(Shown(ready + "startBattleBtn/label"), "Choose your units");
    // Starting without a unit must be refused with a message and must not enter the zone. The
    // message is hidden again before the grid is used.
    ASSERT_TRUE(driver.Click(ready + "startBattleBtn"));
    EXPECT_EQ(Popup().curState, MessagePanel::State::InvalidUnitSlot);
    Popup().HideMessagePanel();
    // The grid shows the two plants and hides the other buttons.
    EXPECT_TRUE(driver.IsShown(ready + "unitGrid/baseUnit1"));
    EXPECT_FALSE(driver.IsShown(ready + "unitGrid/baseUnit2"));
    ASSERT_TRUE(driver.Click(ready + "unitGrid/baseUnit1/face"));
    // The selection holds plant ids, not grid positions: the second button yields 7002.
    EXPECT_EQ(panel->GetCurrentSelectsUnit(), std::vector<int64_t>{7002});
    EXPECT_EQ(Shown(ready + "startBattleBtn/label"), "Start");
    ASSERT_TRUE(driver.Click(ready + "startBattleBtn"));
    // Region 117, first stage: 117 * 100 + 1 = 11701.
    EXPECT_EQ(GameInstance::ZoneManager()->CurrentZoneID(), 11701);
    ExpectNoErrors();
}

}  // namespace
}  // namespace screentest
