// The battle-ready screen (its row of unit buttons across the screen, the once-per-run
// item choice, the stamina start and the pass colour) and the weekly and defense stage
// cards (names by language, element colours, locks and the reward they show).
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/Controls.h"
#include "screens/BattleReadyButton.h"
#include "screens/BattleReadyPanel.h"
#include "screens/WeekStagePanel.h"
#include "screens/WeekStageParam.h"
#include "stage/PortalTrigger.h"
#include "stage/ZoneManager.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/ProductionLinks.h"
#include "ui/ResourceTip.h"

namespace screentest {
namespace {

// The last two digits of a stage id give the number in its name: 60311 is floor 11 and 11703 is
// stage 3. The element picks the card's colour; 2 and 5 have one, while 9 is there as an element
// without a colour.
constexpr const char* kZones = R"({"zones":[
  {"id":901,"scene":"Farm_901"},
  {"id":11703,"element":1},{"id":60302,"element":2},{"id":60311,"element":5},{"id":60321,"element":9}]})";

// Adds the texts these screens need to the shared table. They are put in before the last two
// characters, so the shared table must end in exactly "]}", and it must already hold an entry
// because the added text starts with a comma.
std::string Texts() {
    std::string table = uitest::TextTable();
    table.insert(table.size() - 2, R"(,{"id":1017,"type":0,"value":["stage {0}"]},{"id":1018,"type":0,"value":["{0} floor"]})"
                                   R"(,{"id":300603,"type":0,"value":["Tower"]},{"id":300117,"type":0,"value":["Week"]})");
    return table;
}

// Compares the four components one by one with a small tolerance, because colours that went
// through arithmetic need not match bit for bit. A failure names the component, 0 to 3 for red,
// green, blue and alpha.
void ExpectColour(const glm::vec4& got, const glm::vec4& want) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << "component " << k;
}

// Gives the tests two builders, MakeReadyPanel() for the ready screen and MakeCard() for a stage
// card, and leaves the calls that set them up to the tests. The tests start offline with their own
// zone and text tables. The player's data and the zone manager's current stage are the state
// through which cards, panels and the battle start affect each other.
class ReadyScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/zone_table", kZones}, {"tables/text_table_en", Texts()}});
        SetOffline(true);
        // The screen size belongs to the device and outlives a test, so it is kept here and put
        // back in TearDown() for the tests that follow.
        savedWidth = engine::Device::ScreenWidth();
        savedHeight = engine::Device::ScreenHeight();
    }
    void TearDown() override {
        engine::Device::SetScreenSize(savedWidth, savedHeight);
        ScreensFixture::TearDown();
    }

    // The panel with its template button at y 800 and `itemCount` item buttons.
    BattleReadyPanel* MakeReadyPanel(int itemCount = 0) {
        engine::SceneObject* object = Object("BattleReadyPanel", hub->Owner());
        auto* panel = object->AddComponent<BattleReadyPanel>();
        engine::SceneObject* base = Object("battleUnitBase", object);
        // The row takes its height from this place. Its x is not used for the row, which is
        // centred on the screen whatever the template's x is.
        base->SetPosition({540.0f, 800.0f, 0.0f});
        base->AddComponent<BattleReadyButton>();
        panel->battleUnitBase = base;
        panel->battlePassBtn = ImageAt("battlePassBtn", object);
        // The pass button's own colour. It is far from the grey of a barred pass, so a test can
        // tell that it came back.
        panel->battlePassBtn->color = {0.2f, 0.8f, 0.3f, 1.0f};
        for (int i = 0; i < itemCount; ++i) {
            // The item slots start without an id, which the panel treats as empty; a test that
            // wants a filled slot sets one.
            panel->items.emplace_back(Object("item" + std::to_string(i), object)->AddComponent<ItemParams>());
        }
        return panel;
    }

    // Builds a card with its texts and pictures. The stars and the reward frame are not assigned
    // to the card's fields: the card finds them itself, the stars under starGroup and the frame as
    // the parent of rewardImg, so this nesting has to stay.
    WeekStageParam* MakeCard() {
        engine::SceneObject* object = Object("WeekStageParam", hub->Owner());
        // The card's tap is locked and unlocked through this button, which stands on the same
        // object as the card.
        object->AddComponent<engine::Button>();
        auto* card = object->AddComponent<WeekStageParam>();
        card->stageNameT = TextAt("stageNameT", object);
        card->newT = TextAt("newT", object);
        card->baseImg = ImageAt("baseImg", object);
        card->bossImg = ImageAt("bossImg", object);
        card->starGroup = Object("starGroup", object);
        for (int k = 0; k < 3; ++k) ImageAt("star" + std::to_string(k), card->starGroup.Get());
        engine::SceneObject* frame = Object("rewardView", object);
        frame->AddComponent<engine::Image>();
        card->rewardImg = ImageAt("rewardImg", frame);
        card->rewardImg->Owner()->AddComponent<ResourceTip>();
        return card;
    }

    // The card hides the whole frame and not just the picture in it, so the flag is read from the
    // picture's parent.
    static bool FrameShown(const WeekStageParam& card) { return card.rewardImg->Owner()->Parent()->ActiveSelf(); }

    int savedWidth = 0;
    int savedHeight = 0;
    testsupport::ProductionLinks links;
};

TEST_F(ReadyScreensTest, UnitButtonsStandInOneRowCentredOnTheScreen) {
    // A round width keeps the expected places easy to check by hand.
    engine::Device::SetScreenSize(1000, 1920);
    BattleReadyPanel* panel = MakeReadyPanel();
    panel->InitLoad();
    ASSERT_EQ(panel->allUnits.size(), 5u);
    // a = 1000 / 5 × 0.92 = 184; the row stands half of it below the template's place.
    const std::vector<float> xs{132.0f, 316.0f, 500.0f, 684.0f, 868.0f};
    // Button j stands at 500 + (j - 2) × 184, so button 0 is at 500 - 368 = 132 and button 2 in
    // the middle. The height is 800 - 92 = 708 for the whole row.
    for (size_t j = 0; j < xs.size(); ++j) {
        EXPECT_NEAR(panel->allUnits[j]->Position().x, xs[j], 1e-3f) << j;
        EXPECT_NEAR(panel->allUnits[j]->Position().y, 708.0f, 1e-3f) << j;
        EXPECT_NE(panel->allUnits[j]->GetComponent<BattleReadyButton>(), nullptr);
    }
    // The template is the first button of the row, so five buttons take four copies.
    EXPECT_EQ(panel->allUnits[0].Get(), panel->battleUnitBase.Get());
    // Copies are named by index, so scripts reach each one.
    EXPECT_EQ(panel->allUnits[4]->Name(), "battleUnitBase4");

    // A wider screen places the same buttons again; an extra one is hidden.
    engine::SceneObject* extra = Object("extra", panel->Owner());
    panel->allUnits.emplace_back(extra);
    engine::Device::SetScreenSize(1080, 1920);
    panel->ResetButton();
    // The step follows the new width: 1080 / 5 × 0.92 = 198.72, which puts the first button at 540
    // - 397.44 = 142.56.
    EXPECT_NEAR(panel->allUnits[0]->Position().x, 540.0f - 2.0f * 198.72f, 1e-3f);
    EXPECT_NEAR(panel->allUnits[4]->Position().x, 540.0f + 2.0f * 198.72f, 1e-3f);
    EXPECT_FALSE(extra->ActiveSelf());
    // The surplus button is hidden but stays in the list.
    EXPECT_EQ(panel->allUnits.size(), 6u);
}

TEST_F(ReadyScreensTest, ItemChoiceRunsOnlyOnTheFirstSetUpOfTheRun) {
    BattleReadyPanel* panel = MakeReadyPanel(2);
    // The choice is compared with what it was at the start, so the test does not depend on what a
    // fresh player has chosen.
    const int32_t chosen = Data().GetSelectedBattleItemNum();
    panel->InitbattleItems();
    panel->InitLoad();
    // The run's one automatic choice is spent: no item chooses itself.
    EXPECT_TRUE(Data().CheckIsAutoSelected());
    EXPECT_EQ(Data().GetSelectedBattleItemNum(), chosen);
    panel->InitbattleItems();
    EXPECT_EQ(Data().GetSelectedBattleItemNum(), chosen);
}

TEST_F(ReadyScreensTest, TheFirstItemPassSetsTheSlotsUpAsLobbySlotsAndHidesEmptyOnes) {
    BattleReadyPanel* panel = MakeReadyPanel(2);
    // Slot 1 gets an id and counts as filled; slot 0 keeps none and has to disappear.
    panel->items[1]->id = 1;
    panel->InitbattleItems();
    EXPECT_FALSE(panel->items[0]->Owner()->ActiveSelf());
    EXPECT_TRUE(panel->items[1]->Owner()->ActiveSelf());
    EXPECT_TRUE(panel->items[1]->isLobby);
    // Once set up, a later pass leaves the slots as they are.
    panel->InitLoad();
    // Clearing the flag by hand makes a repeated set-up visible, since the set-up would turn it on
    // again.
    panel->items[1]->isLobby = false;
    panel->InitbattleItems();
    EXPECT_FALSE(panel->items[1]->isLobby);
}

TEST_F(ReadyScreensTest, StartRefusesTooLittleStaminaAndOtherwiseEntersTheChosenStage) {
    BattleReadyPanel* panel = MakeReadyPanel();
    // With a cost of 5, stamina 4 must refuse and stamina 5 must start: having exactly the cost is
    // enough.
    panel->curFuelCost = 5;
    MakeSceneInput();
    auto* portal = Object("portal", nullptr)->AddComponent<PortalTrigger>();
    // The start reaches the portal through the game manager, so the portal has to be registered
    // there.
    GameManager::instance->portal = portal;
    ZoneManager& zones = *GameInstance::ZoneManager();
    // The chosen stage and the current zone differ, so a start shows as the current zone taking
    // the chosen stage's id, and a refusal as the zone staying 901.
    zones.curSelectStage = 10102;
    zones.curZoneID = 901;

    User().SetStamina(4);
    panel->StartBattle();
    EXPECT_EQ(Popup().curState, MessagePanel::State::NotEnoughPortal);
    // The popup is given the cost of the battle, not the stamina that is missing, which would be 1
    // here.
    EXPECT_EQ(Popup().curNumber, 5);
    EXPECT_EQ(zones.curZoneID, 901);
    EXPECT_EQ(User().Stamina(), 4);

    // The refusal is closed first, so the second start begins without a popup over the screen.
    Popup().HideMessagePanel();
    User().SetStamina(5);
    panel->StartBattle();
    EXPECT_EQ(zones.curZoneID, 10102);
    EXPECT_EQ(portal->nextZoneID, 10102);
    // The server takes the stamina of a battle; the device only checks it.
    EXPECT_EQ(User().Stamina(), 5);

    // Online the portal enters it as well: a start that stayed would strand the player.
    SetOffline(false);
    // The portal still holds the stage of the offline start. Clearing it, and choosing another
    // stage, keeps that old value from passing the checks below.
    portal->nextZoneID = 0;
    zones.curSelectStage = 10103;
    panel->StartBattle();
    EXPECT_EQ(zones.curZoneID, 10103);
    EXPECT_EQ(portal->nextZoneID, 10103);
}

TEST_F(ReadyScreensTest, PassButtonIsGreyForAStageWithoutStars) {
    BattleReadyPanel* panel = MakeReadyPanel();
    panel->InitLoad();
    ZoneManager& zones = *GameInstance::ZoneManager();
    zones.curZoneStar = 0;
    panel->ResetBattlePassButton();
    EXPECT_FALSE(panel->isCanPass);
    ExpectColour(panel->battlePassBtn->color, {0.6f, 0.6f, 0.6f, 1.0f});
    // The button has to return from grey to its own colour, so the panel must have kept that
    // colour before painting over it.
    zones.curZoneStar = 2;
    panel->ResetBattlePassButton();
    EXPECT_TRUE(panel->isCanPass);
    ExpectColour(panel->battlePassBtn->color, {0.2f, 0.8f, 0.3f, 1.0f});
}

TEST_F(ReadyScreensTest, UnitButtonShowsAPlantOrItsEmptyFace) {
    engine::SceneObject* object = Object("BattleReadyButton", hub->Owner());
    auto* button = object->AddComponent<BattleReadyButton>();
    button->face = object->AddComponent<engine::Image>();
    // The face the button has before its first plant is the one it must show again when it becomes
    // empty, so the sprite is set before InitParam().
    button->face->sprite = engine::Sprite("UI/ready", "emptyFace", 64.0f, 64.0f);
    button->element = ImageAt("element", object);
    button->numBase = Object("numBase", object);
    button->lvTxt = TextAt("lvTxt", object);
    // The capacity text gets a frame of its own, because an empty button hides the text's parent.
    // Directly under the button, the text would take the whole button with it.
    engine::SceneObject* frame = Object("capFrame", object);
    button->capTxt = TextAt("capTxt", frame);
    for (int k = 0; k < 5; ++k) button->stars.emplace_back(ImageAt("stars" + std::to_string(k), object));

    // The plant has two stars, so the first two of the five pictures are lit and the rest stay
    // off.
    User().AddNewPlant(7001, 1101, 2);
    button->InitParam(7001);
    EXPECT_TRUE(frame->ActiveSelf());
    EXPECT_EQ(button->capTxt->text, std::to_string(button->cap));
    std::vector<bool> lit;
    for (const auto& star : button->stars) lit.push_back(star->IsEnabled());
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false, false}));

    // Id 0 means no plant. It comes after a real plant so that what the plant left behind, such as
    // face, capacity and stars, has to be cleared.
    button->InitParam(0);
    EXPECT_EQ(button->face->sprite.Name(), "emptyFace");
    EXPECT_EQ(button->cap, 0);
    EXPECT_FALSE(frame->ActiveSelf());
    EXPECT_FALSE(button->numBase->ActiveSelf());
    // The level text and the stars are switched off as components, while the frame and numBase are
    // hidden as whole objects, so the checks differ in kind.
    EXPECT_FALSE(button->lvTxt->IsEnabled());
    EXPECT_FALSE(button->stars[0]->IsEnabled());
}

TEST_F(ReadyScreensTest, CardNamesNumberTheStageByTheLanguage) {
    struct Case {
        WeekStagePanel::StageType type;
        int32_t zid;
        LocalizationType lang;
        const char* name;
    };
    using T = WeekStagePanel::StageType;
    // English numbers a floor with an ordinal, and the other two languages here use the plain
    // number: 60302 gives "2nd" in EN and "2" in KR. A weekly stage puts its plain number in
    // brackets, also in English.
    for (const Case& c : {Case{T::Defense, 60302, LocalizationType::EN, "Tower 2nd floor"},
                          Case{T::Defense, 60311, LocalizationType::EN, "Tower 11th floor"},
                          Case{T::Defense, 60321, LocalizationType::EN, "Tower 21st floor"},
                          Case{T::Defense, 60302, LocalizationType::KR, "Tower 2 floor"},
                          Case{T::Defense, 60311, LocalizationType::JP, "Tower 11 floor"},
                          Case{T::Weekly, 11703, LocalizationType::EN, "Week (stage 3)"}}) {
        // StageName() takes no language argument and uses the one set on the root, so it has to be
        // set before each call.
        root->SetLocalizationType(c.lang);
        EXPECT_EQ(WeekStageParam::StageName(c.type, c.zid), c.name);
    }
    std::vector<std::string> ordinals;
    // 11, 12 and 13 take "th" in spite of their last digit, while 21, 22 and 23 follow it again. 0
    // and 99 are the ends of what two digits can give.
    for (int32_t n : {0, 1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 99}) ordinals.push_back(WeekStageParam::EnglishOrdinal(n));
    EXPECT_EQ(ordinals, (std::vector<std::string>{"0th", "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st",
                                                  "22nd", "23rd", "99th"}));
}

TEST_F(ReadyScreensTest, CardTakesItsElementColourAndDimsWhenLocked) {
    WeekStageParam* card = MakeCard();
    auto* tap = card->Owner()->GetComponent<engine::Button>();
    // The last argument is the card's state: 0 is played, 1 is next to play and 2 is locked. A
    // locked card has its base at half alpha, its boss picture greyed to 0.7, no tap and no
    // new-stage mark.
    card->SetStageParam(WeekStagePanel::StageType::Defense, 60302, 2);
    EXPECT_EQ(card->stageNameT->text, "Tower 2nd floor");
    ExpectColour(card->baseImg->color, {0.06f, 0.25f, 0.34f, 0.5f});
    ExpectColour(card->bossImg->color, {0.7f, 0.7f, 0.7f, 1.0f});
    EXPECT_FALSE(tap->interactable);
    EXPECT_FALSE(card->newT->Owner()->ActiveSelf());

    // The same card goes from locked to open, so this also checks that the half alpha, the grey
    // and the tap lock are undone.
    card->SetStageParam(WeekStagePanel::StageType::Defense, 60311, 1);
    ExpectColour(card->baseImg->color, {0.48f, 0.21f, 0.74f, 1.0f});
    ExpectColour(card->bossImg->color, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(tap->interactable);
    EXPECT_TRUE(card->newT->Owner()->ActiveSelf());
    // An element outside the table keeps the colour the card had.
    card->SetStageParam(WeekStagePanel::StageType::Defense, 60321, 0);
    ExpectColour(card->baseImg->color, {0.48f, 0.21f, 0.74f, 1.0f});
}

TEST_F(ReadyScreensTest, CardShowsItsStarsAndTheRewardStillToEarn) {
    WeekStageParam* card = MakeCard();
    ZoneManager& zones = *GameInstance::ZoneManager();
    // First reward: an item (type 0); star reward: a new pot (type 1).
    zones.dicRewards[60302] = ZoneManager::RewardParams{60302, 0, 31, 2, 1, 40, 1};
    using T = WeekStagePanel::StageType;

    // Played with 3 stars: the star reward, in the yellow frame.
    User().SetZoneClearStarNum(60302, 3);
    card->SetStageParam(T::Weekly, 60302, 0);
    // The saved star count is copied to the card, and the third star being shown stands for the
    // full set.
    EXPECT_EQ(card->starNum, 3);
    EXPECT_TRUE(card->stars[2]->Owner()->ActiveSelf());
    EXPECT_TRUE(FrameShown(*card));
    ExpectColour(card->rewardView->color, {1.0f, 0.92f, 0.016f, 1.0f});
    EXPECT_EQ(card->rewardImg->Owner()->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::ClearReward);

    // 4 marks the star reward as taken: nothing is left to show.
    User().SetZoneClearStarNum(60302, 4);
    card->SetStageParam(T::Weekly, 60302, 0);
    EXPECT_FALSE(FrameShown(*card));

    // Next to play: the first reward, an item shown beside the new-stage mark.
    card->SetStageParam(T::Weekly, 60302, 1);
    // The saved count is still 4 here, which hid the star reward a moment ago. The first reward
    // appears because the state passed in is 1, so for a card that is next to play the state
    // decides and not the saved stars.
    EXPECT_TRUE(FrameShown(*card));
    ExpectColour(card->rewardView->color, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(card->rewardImg->Owner()->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::FirstReward);
    // Locked: no new-stage mark, so the item reward is not shown.
    card->SetStageParam(T::Weekly, 60302, 2);
    EXPECT_FALSE(FrameShown(*card));

    // A zone without a reward entry shows none, whatever the card showed before.
    card->SetStageParam(T::Weekly, 60302, 1);
    // The card has just shown a reward, so its frame and id are left over and must be reset for a
    // zone that has no entry.
    card->SetStageParam(T::Weekly, 11703, 1);
    EXPECT_FALSE(FrameShown(*card));
    EXPECT_EQ(card->rewardId, 0);
    EXPECT_EQ(card->starNum, 0);
    EXPECT_FALSE(card->stars[0]->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// A town's record (as the defense map draws it) opens the list on its stage; the card
// leads to the ready screen.
TEST_F(ReadyScreensTest, ADefenseTownShowsItsDrawnStageAndItsCardOpensTheReadyScreen) {
    // Follows one defense stage from the town to the ready screen: the town's record picks the
    // stage, the list fills its card, the card's selection stores the stage and swaps the two
    // panels, and the ready row reads the player's deck.
    auto* list = Object("WeekStagePanel", hub->Owner())->AddComponent<WeekStagePanel>();
    list->stageGroup = Object("stageGroup", list->Owner());
    WeekStageParam* card = MakeCard();
    card->Owner()->SetParent(list->stageGroup.Get());
    WeekStageParam* spare = MakeCard();
    spare->Owner()->SetParent(list->stageGroup.Get());
    // There are two cards for a town that has one stage, so the second card has to be hidden.
    list->wParams = {card, spare};
    list->readyPanel = MakeReadyPanel();
    // Closed at first, so that finding it open at the end proves the card opened it.
    list->readyPanel->Owner()->SetActive(false);
    MakeSceneInput();
    ZoneManager& zones = *GameInstance::ZoneManager();
    // The record sits at index 2, away from the default 0, so curDefIdx shows that the town was
    // really looked up. 603 is the town and 60302 the stage its card must show.
    zones.curDefDatas[2] = DefenseZoneData{603, 60302, 3, 1, 5, 26, 0, 7};

    {
        // A town the map did not open has no stage to show.
        engine::LogCapture capture;
        // An unknown town leaves a log line and does not move curDefIdx. The capture lives in this
        // block, so it ends before the town that does exist is opened.
        list->ShowDefenseStages(605);
        EXPECT_TRUE(capture.Contains("town 605 has no open defense stage"));
        EXPECT_EQ(zones.curDefIdx, 0);
    }
    list->ShowDefenseStages(603);
    EXPECT_TRUE(list->Owner()->ActiveSelf());
    EXPECT_EQ(zones.curDefIdx, 2);
    EXPECT_EQ(list->targetChapterId, 603);
    EXPECT_EQ(card->zoneId, 60302);
    EXPECT_EQ(card->stageNameT->text, "Tower 2nd floor");
    // The stage has no stars yet, so its card is the next to play and bears the new-stage mark.
    EXPECT_TRUE(card->newT->Owner()->ActiveSelf());
    EXPECT_FALSE(spare->Owner()->ActiveSelf());
    // Cleared with three stars, the card shows it played.
    User().SetZoneClearStarNum(60302, 3);
    // A card takes its state when the list is filled, so the list is opened again after the stars
    // have changed.
    list->ShowDefenseStages(603);
    EXPECT_FALSE(card->newT->Owner()->ActiveSelf());

    // The ready row shows the current deck's plants, empty buttons after them.
    User().AddNewPlant(7001, 1101, 2);
    User().AddEmptyDecks(1);
    // One plant and four empty places, so one filled button is expected, and it must be the first.
    User().SetDeck(0, {7001, 0, 0, 0, 0});
    auto* base = list->readyPanel->battleUnitBase->GetComponent<BattleReadyButton>();
    // The template gets its capacity text and frame before the row is made, so the four copies
    // have them too. This test tells a filled button from an empty one by that frame.
    base->capTxt = TextAt("capTxt", Object("capFrame", base->Owner()));
    // This one call stores the stage, sets the play type, closes the list and opens the ready
    // screen, which makes its row of buttons.
    card->SelectStage();
    EXPECT_EQ(zones.curSelectStage, 60302);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::Adventure);
    EXPECT_FALSE(list->Owner()->ActiveSelf());
    EXPECT_TRUE(list->readyPanel->Owner()->ActiveSelf());
    const auto& row = list->readyPanel->allUnits;
    ASSERT_EQ(row.size(), 5u);
    std::vector<bool> filled;
    for (const auto& object : row) {
        // Each copy must refer to its own text and frame. If the copies still pointed at the
        // template's, the five values would be the same.
        filled.push_back(object->GetComponent<BattleReadyButton>()->capTxt->Owner()->Parent()->ActiveSelf());
    }
    EXPECT_EQ(filled, (std::vector<bool>{true, false, false, false, false}));
}

}  // namespace
}  // namespace screentest
