// The Adventure stage list and its entry: use steps from the stars, reused buttons,
// the reward frame, the ready dialog's checks and the sweep with "adventure-pass".
#include <string>
#include <vector>

#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "stage/ZoneManager.h"
#include "tests/screens/StagesFixture.h"

namespace screentest {
namespace {

// Drives the real stage list and ready dialog over four chapters of 3, 12, 8 and 4 stages, so a
// test can pick a short chapter, a long one, or two of different length. A test usually writes
// star counts to the player data, shows a chapter, and then reads the fields of the buttons in
// sParams or taps them by path through the driver. The sweep cases build on this in a derived
// fixture that starts with the dialog already open on a cleared stage.
class StageListTest : public StagesFixture {
protected:
    void SetUp() override {
        SetUpStages({{101, 3}, {102, 12}, {103, 8}, {104, 4}});
        MakeStageList();
        MakeReadyDialog();
    }
    // ShowStageMap takes no chapter, so the zone manager must hold it first. Stars written
    // afterwards reach the buttons only with another fill, which is why tests call this again
    // after changing a count.
    void ShowChapter(int chapter) {
        GameInstance::ZoneManager()->SetCurStageChapter(chapter);
        stagePanel->ShowStageMap();
    }
    void Stars(int zone, int stars) { User().SetZoneClearStarNum(zone, static_cast<int8_t>(stars)); }
    ::ZoneManager& Zones() { return *GameInstance::ZoneManager(); }
};

// Each case uses its own chapter because the stars of earlier cases stay in the player data. In
// chapter 104 the stars 3 on stage 3 open stage 4, although stage 2 stays locked behind the 2
// stars of stage 1: only the stage directly before counts.
TEST_F(StageListTest, UseStepsFollowTheStarsOfEachStageAndTheOneBefore) {
    struct Case {
        const char* name;
        int chapter;
        std::vector<int> stars;
        std::vector<int> steps;
    } cases[] = {
        {"nothing played: the first is next", 101, {0, 0, 0}, {1, 2, 2}},
        {"a first stage below 3 stars locks the second", 102, {2, 0, 0}, {0, 2, 2}},
        {"played stages stay played; the third is locked", 103, {3, 1, 0}, {0, 0, 2}},
        {"next after a 3-star stage, even past a locked one", 104, {2, 0, 3, 0}, {0, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.stars.size(); ++i) {
            // A zero writes nothing, so these stages have no star record at all, as for a player
            // who never cleared them.
            if (c.stars[i] > 0) Stars(c.chapter * 100 + static_cast<int>(i) + 1, c.stars[i]);
        }
        ShowChapter(c.chapter);
        // ShownSteps also checks each button's tap state and new mark against its step, so those
        // need no lines here.
        std::vector<int> shown = ShownSteps(stagePanel->sParams);
        // The cases describe only the leading stages: chapter 102 shows twelve buttons, of which
        // the first three are compared.
        shown.resize(c.stars.size());
        EXPECT_EQ(shown, c.steps);
        for (size_t i = 0; i < c.stars.size(); ++i) {
            const StageParam& button = *stagePanel->sParams[i];
            EXPECT_EQ(button.stageNameTxt->text, "#" + std::to_string(i + 1));
            EXPECT_EQ(button.zoneId, c.chapter * 100 + static_cast<int>(i) + 1);
            // The template is made with another base colour (0.9, 0.8, 0.7), so this grey can only
            // come from the fill. The boss text below is likewise red until a fill greys it.
            const bool greyed = button.baseImg->color == glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            EXPECT_EQ(greyed, c.steps[i] == 2);
            EXPECT_EQ(button.bossT->color == glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), c.steps[i] == 2);
        }
    }
    // A locked stage cannot be tapped.
    EXPECT_FALSE(driver.Click(kStages + "stageBtn1"));
}

// A cleared stage keeps all three stars visible and tells reached from unreached by colour, while
// a stage without stars hides them. Colour and active state are therefore checked separately.
TEST_F(StageListTest, StarsShowWhiteUpToTheCountAndGreyAfter) {
    Stars(10101, 2);
    ShowChapter(101);
    const StageParam& first = *stagePanel->sParams[0];
    // The fixture only places three images under starGroup and never fills this vector, so its
    // size shows that the button collected them itself. It is an assert because the lines below
    // index into it.
    ASSERT_EQ(first.stars.size(), 3u);
    EXPECT_EQ(first.stars[0]->color, glm::vec4(1.0f));
    EXPECT_EQ(first.stars[1]->color, glm::vec4(1.0f));
    EXPECT_EQ(first.stars[2]->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(first.stars[2]->Owner()->ActiveSelf());
    // No stars: every star hidden.
    const StageParam& second = *stagePanel->sParams[1];
    for (const auto& star : second.stars) EXPECT_FALSE(star->Owner()->ActiveSelf());
}

// Goes from twelve stages to eight and back. allButtons is the pool and keeps its twelve objects,
// while sParams shrinks and grows with the chapter shown.
TEST_F(StageListTest, SwitchingChaptersReusesTheButtonObjects) {
    ShowChapter(102);
    ASSERT_EQ(stagePanel->allButtons.size(), 12u);
    // A copy of the references, so that later fills can be compared with the very objects made by
    // the first one.
    const std::vector<engine::Ref<engine::SceneObject>> made = stagePanel->allButtons;
    EXPECT_EQ(made[3]->Name(), "stageBtn3");
    ShowChapter(103);
    EXPECT_EQ(stagePanel->sParams.size(), 8u);
    EXPECT_EQ(stagePanel->allButtons.size(), 12u);
    // The four buttons past the eighth are switched off and not destroyed, ready for the next long
    // chapter.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(made[i]->ActiveSelf(), i < 8) << i;
    EXPECT_EQ(stagePanel->sParams[7]->zoneId, 10308);
    ShowChapter(102);
    ASSERT_EQ(stagePanel->sParams.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(made[i]->ActiveSelf()) << i;
        // Button i must sit on object i again; a pool refilled in another order would put zone ids
        // on the wrong points of the route.
        EXPECT_EQ(stagePanel->sParams[i]->Owner(), made[i].Get()) << i;
        EXPECT_EQ(stagePanel->sParams[i]->zoneId, 10201 + static_cast<int>(i));
    }
    EXPECT_EQ(stagePanel->allButtons, made);
}

// The pack table of the fixture gives zone 10101 a reward count of 2, zone 10102 a count of 1 and
// zone 10103 no row. That covers a number shown, a number left blank and no frame at all.
TEST_F(StageListTest, TheRewardFrameShowsUntilThreeStarsWithItsCountFromTwo) {
    ShowChapter(101);
    // These references stay usable across the later ShowChapter calls because the list refills the
    // same button objects.
    const StageParam& first = *stagePanel->sParams[0];
    const StageParam& second = *stagePanel->sParams[1];
    const StageParam& third = *stagePanel->sParams[2];
    // The frame is the parent of rewardBtn, so its active state decides whether the icon and the
    // count show together.
    auto frameShown = [](const StageParam& b) { return b.rewardBtn->Owner()->Parent()->ActiveSelf(); };
    auto count = [](const StageParam& b) { return b.rewardBtn->Owner()->GetComponentInChildren<engine::Text>(true)->text; };
    EXPECT_TRUE(frameShown(first));
    EXPECT_EQ(count(first), "x2");
    EXPECT_TRUE(frameShown(second));
    EXPECT_EQ(count(second), "");
    // No pack row.
    EXPECT_FALSE(frameShown(third));
    // Two stars still leave the reward to be earned; only the third star takes the frame away.
    Stars(10101, 2);
    ShowChapter(101);
    EXPECT_TRUE(frameShown(first));
    Stars(10101, 3);
    ShowChapter(101);
    EXPECT_FALSE(frameShown(first));
}

TEST_F(StageListTest, ScrollBoundsComeFromTheFirstAndLowestButton) {
    ShowChapter(102);
    // Points run down from y 1500 by 220: the twelfth at 1500 − 11 × 220 = −920.
    const float h = static_cast<float>(engine::Device::ScreenHeight());
    // Half of what the screen height leaves over the first button's y of 1500. With a height of
    // 1920 this is (1920 − 1500) × 0.5 = 210.
    const float top = (h - 1500.0f) * 0.5f;
    EXPECT_FLOAT_EQ(stagePanel->topMargin, top);
    // The margin, half the screen and the depth of the lowest button below zero: with a height of
    // 1920 it is 210 + 960 + 920 = 2090. The half is an integer division, so an odd height is
    // rounded down before the cast.
    EXPECT_FLOAT_EQ(stagePanel->lastHeight, top + static_cast<float>(engine::Device::ScreenHeight() / 2) + 920.0f);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::Adventure);
}

// Lifts one obstacle at a time, so each tap shows which check comes next: bag space, then the gold
// for the fee, then the swipe guard, and last the open dialog. The stage is selected even when the
// tap is refused.
TEST_F(StageListTest, TappingAStageChecksTheBagAndTheFeeBeforeTheDialog) {
    ShowChapter(101);
    User().userData->player.bagSize = 0;
    ASSERT_TRUE(driver.Click(kStages + "stageBtn"));
    EXPECT_EQ(Zones().CurrentSelectStage(), 10101);
    EXPECT_EQ(Popup().curState, MessagePanel::State::NotEnoughPlantBag);
    EXPECT_FALSE(ready->Owner()->ActiveSelf());
    // The drop caps are made whatever the checks say.
    EXPECT_EQ(Zones().curDropZone, 10101);
    Popup().HideMessagePanel();
    User().userData->player.bagSize = 10;
    User().userData->player.gold = 0;
    ASSERT_TRUE(driver.Click(kStages + "stageBtn"));
    EXPECT_EQ(Popup().curState, MessagePanel::State::NotEnoughGold);
    EXPECT_FALSE(ready->Owner()->ActiveSelf());
    Popup().HideMessagePanel();
    User().userData->player.gold = 100000;
    // While this guard is set the driver still delivers the click, but the dialog must stay
    // closed. The same tap after clearing it opens the dialog, so nothing else was holding it
    // back.
    input->swipeBtnGuard = true;
    ASSERT_TRUE(driver.Click(kStages + "stageBtn"));
    EXPECT_FALSE(ready->Owner()->ActiveSelf());
    input->swipeBtnGuard = false;
    ASSERT_TRUE(driver.Click(kStages + "stageBtn"));
    ASSERT_TRUE(ready->Owner()->ActiveSelf());
    EXPECT_EQ(ready->ticketGold, GameUtil::CalAdventurePay(10101));
    EXPECT_EQ(Shown(kReady + "goldT"), "100000");
    EXPECT_EQ(Shown(kReady + "timeStoneT"), "3");
    EXPECT_EQ(Shown(kReady + "subjectT"), uitest::Fmt(1010511, "Chapter101"));
    // One star short of a sweep.
    EXPECT_FALSE(ready->autoClearBtn->IsInteractable());
}

// Starts each test with three stars on zone 10101 and the ready dialog open on it, the state in
// which the sweep button can be pressed.
class SweepTest : public StageListTest {
protected:
    // The stars must be written before the chapter is shown and the stage tapped. A failed assert
    // here makes the test framework skip the test body, so no sweep runs against a closed dialog.
    void SetUp() override {
        StageListTest::SetUp();
        Stars(10101, 3);
        ShowChapter(101);
        ASSERT_TRUE(driver.Click(kStages + "stageBtn"));
        ASSERT_TRUE(ready->autoClearBtn->IsInteractable());
    }
    // The sweep button, then the popup's confirm.
    void Sweep() {
        ASSERT_TRUE(driver.Click(kReady + "autoClearBtn"));
        ASSERT_EQ(Popup().curState, MessagePanel::State::StartAutoComplete);
        ASSERT_TRUE(driver.Click(uitest::kOk));
        // The confirm pumps before its action runs.
        Frames(60);
        Settle();
    }
};

// Every row meets the checks of the rows above it and fails the next one, which fixes the order
// bag, gold, time stones. Sweep itself asserts that the confirm popup opens first, so these
// refusals come after the player confirms and not at the button.
TEST_F(SweepTest, RefusalsComeInOrderAndSendNothing) {
    struct Case {
        const char* name;
        int bag;
        int gold;
        int stones;
        MessagePanel::State refusal;
    } cases[] = {
        {"bag first", 0, 0, 0, MessagePanel::State::NotEnoughPlantBag},
        {"then gold", 10, 0, 0, MessagePanel::State::NotEnoughGold},
        {"then time stones", 10, 100000, 0, MessagePanel::State::NotEnoughTimeStone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().userData->player.bagSize = static_cast<int16_t>(c.bag);
        User().userData->player.gold = c.gold;
        User().userData->player.timeStone = c.stones;
        Sweep();
        EXPECT_EQ(Popup().curState, c.refusal);
        Popup().HideMessagePanel();
    }
    // Below 3 stars (the button is off then): nothing is sent either.
    User().userData->player.timeStone = 3;
    // Zone 10102 has no stars while bag, gold and time stones are now sufficient, so the star
    // count is the only thing missing. The call goes straight to RunAutoComplete because the
    // dialog's button is not the subject here.
    Zones().curSelectStage = 10102;
    ready->RunAutoComplete();
    Settle();
    // Counts requests over the whole test, so it covers the three refused sweeps as well as the
    // direct call.
    EXPECT_TRUE(game.RequestsTo("adventure-pass").empty());
}

// Gold and stamina in the answer are new totals, not gains: 100000 becomes 4321. The answer
// carries no time stones, so the client takes one off its own count, 3 − 1 = 2.
TEST_F(SweepTest, TheAnswerWritesTheTotalsAndTakesOneTimeStone) {
    // The answer has to be scripted before the sweep, which sends the request.
    game.Answer("adventure-pass", testsupport::ScriptedAnswer::Json(R"({"err":0,"gold":4321,"stamina":20})"));
    Sweep();
    const auto sent = game.RequestsTo("adventure-pass");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"zoneId":10101})");
    EXPECT_EQ(User().Gold(), 4321);
    EXPECT_EQ(User().TimeStone(), 2);
    EXPECT_EQ(User().Stamina(), 20);
    EXPECT_EQ(Shown(kReady + "goldT"), "4321");
    EXPECT_EQ(Shown(kReady + "timeStoneT"), "2");
}

// A gold of −1 means no new total: the player keeps 100000 instead of being set to −1. The time
// stone is still spent and the dialog's text follows.
TEST_F(SweepTest, AGoldOfMinusOneKeepsTheGoldButStillTakesATimeStone) {
    game.Answer("adventure-pass", testsupport::ScriptedAnswer::Json(R"({"err":0,"gold":-1,"stamina":0})"));
    Sweep();
    EXPECT_EQ(User().Gold(), 100000);
    EXPECT_EQ(User().TimeStone(), 2);
    EXPECT_EQ(Shown(kReady + "timeStoneT"), "2");
}

TEST_F(SweepTest, AnErrorAnswerChangesNothingAndOfflineTheAnswerIsRefused) {
    game.Answer("adventure-pass", testsupport::ScriptedAnswer::Json(R"({"err":3,"gold":5,"stamina":9})"));
    Sweep();
    EXPECT_EQ(User().Gold(), 100000);
    EXPECT_EQ(User().TimeStone(), 3);
    // The handler is called directly with a successful body, so the refusal can only come from
    // being offline and not from the error code.
    SetOffline(true);
    ready->Server_OnAdventurePass(R"({"err":0,"gold":5,"stamina":9})");
    EXPECT_EQ(User().Gold(), 100000);
    EXPECT_EQ(User().TimeStone(), 3);
}

// While the tutorial flag is set the close call leaves the panel open. Once it is cleared, closing
// hides the panel and moves the group back to originPos, so the list does not reopen at the last
// scroll position.
TEST_F(StageListTest, TheCloseAndMapButtonsPutTheListBack) {
    ShowChapter(102);
    const glm::vec3 origin = stagePanel->originPos;
    // Stands for a list scrolled up by 400, so that the return to the origin is a visible change.
    stagePanel->stageGroup->SetPosition(origin + glm::vec3(0.0f, 400.0f, 0.0f));
    stagePanel->SetTuto(true);
    stagePanel->CancleStageSelect();
    EXPECT_TRUE(stagePanel->Owner()->ActiveSelf());
    stagePanel->SetTuto(false);
    stagePanel->CancleStageSelect();
    EXPECT_FALSE(stagePanel->Owner()->ActiveSelf());
    EXPECT_EQ(stagePanel->stageGroup->Position(), origin);
    // Back to the map: the Adventure chapter map opens.
    MakeChapterMap();
    // The close above hid the list, so it is shown again before trying the way back to the map.
    ShowChapter(102);
    stagePanel->RunChapterPanel();
    EXPECT_FALSE(stagePanel->Owner()->ActiveSelf());
    EXPECT_TRUE(chapterPanel->Owner()->ActiveSelf());
    EXPECT_EQ(chapterPanel->curChapterType, ChapterPanel::ChapterType::Adventure);
}

}  // namespace
}  // namespace screentest
