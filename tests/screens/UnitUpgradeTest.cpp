// The upgrade screen: feed values with the element bonus, the bar's run across levels,
// the rank-up price and its refusals, the "level-up" and "rank-up" answers, the avatar
// row and the first visit.
#include <array>
#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "screens/UnitUpgradePannel.h"
#include "tests/ui/InfoPanelFixture.h"
#include "ui/SimpleBlink.h"
#include "ui/Slot.h"

namespace infotest {
namespace {

using testsupport::ScriptedAnswer;
using uitest::kOk;

// Builds the upgrade panel by hand and plays it against scripted server answers. A test normally
// stores a plant, makes it the target through ChooseTarget, adds sources with AddSelectedUnit and
// then sends the request, either through a Set call, its popup and Confirm, or directly with a Run
// call. An answer has to be scripted before its request goes out, and Settle has to run before the
// results are read. Checks compare the panel's fields with the stored user data, so both the
// display and the saved state are covered. The id below also stands as a literal in the expected
// request bodies and must change together with them.
constexpr int64_t kTarget = 501;

// Shares one panel and its helpers among the tests. The panel pointer is set in SetUp and the
// scene object owns the component, so nothing here deletes it.
class UnitUpgradeTest : public InfoPanelFixture {
protected:
    // The base SetUp has to run first, because hub and the user data are used straight after it.
    // The panel's object is switched off at the end, so a test sees it only after
    // ShowUpgradePannel.
    void SetUp() override {
        InfoPanelFixture::SetUp();
        User().SetUnitBagSize(10);
        engine::SceneObject* object = Object("UnitUpgradePannel", hub->Owner());
        panel = object->AddComponent<UnitUpgradePannel>();
        hub->unitUpgradePannel = panel;
        engine::SceneObject* card = Object("baseUnit", object);
        card->AddComponent<SlotParam>();
        auto* slot = card->AddComponent<Slot>();
        slot->uType = Slot::UseType::Lobby;
        panel->baseUnit = slot;
        panel->nameLvT = TextAt("nameLvT", object);
        panel->barUnitT = TextAt("barUnitT", object);
        panel->barUnit = ImageAt("barUnit", object);
        panel->haveGoldT = TextAt("haveGoldT", object);
        panel->haveStoneT = TextAt("haveStoneT", object);
        panel->curGoldT = TextAt("curGoldT", object);
        // The two price texts get colours of their own, different from the grey of a price the
        // player cannot pay, so a test can tell that the original colour came back.
        panel->curGoldT->color = kGold;
        panel->curMStoneT = TextAt("curMStoneT", object);
        panel->curMStoneT->color = kStone;
        panel->levelUpBtn = Object("levelUpBtn", object);
        panel->rankUpBtn = Object("rankUpBtn", object);
        panel->maxLvBtn = Object("maxLvBtn", object);
        panel->emptyBtn = Object("emptyBtn", object);
        panel->unselectBtn = Object("unselectBtn", object);
        panel->cancelBtn = BlinkingClose(object);
        engine::SceneObject* avatar = Object("baseAvatarUnit", object);
        auto* button = avatar->AddComponent<BattleUnitButton>();
        // The face image and its button sit on the same object, which is why the avatar test can
        // reach the button through face->Owner().
        button->face = ButtonAt("face", avatar, [] {})->Owner()->GetComponent<engine::Image>();
        panel->baseAvatarUnit = button;
        object->SetActive(false);
        // The first-visit guide is shown in its own test.
        Data().SetFirstGuides(FirstCheck::FirstUpgrade, true);
    }

    // The target plant of unit 1101 (element 1, rank cap 3), chosen and shown.
    void ChooseTarget(int8_t rank, int32_t exp, int32_t unitId = 1101) {
        // The plant has to be stored before it is chosen, since the panel receives only its id and
        // type and takes level, rank and experience from the user data.
        Plant(kTarget, unitId, rank, exp);
        panel->ShowUpgradePannel();
        panel->SetUnitUpgradeParam(kTarget, UnitUpgradePannel::UnitType::Unit);
    }
    // The buttons shown, in the order level-up, rank-up, max, empty, unselect.
    std::string ButtonsShown() const {
        // One digit per button: "10001" means level-up and unselect are shown, "00010" means only
        // the empty button is.
        std::string shown;
        for (const auto& b : {panel->levelUpBtn, panel->rankUpBtn, panel->maxLvBtn, panel->emptyBtn, panel->unselectBtn}) {
            shown += b->ActiveSelf() ? "1" : "0";
        }
        return shown;
    }
    // The bar is filled by scaling its image sideways: 0 is empty and 1 is full.
    float Fill() const { return panel->barUnit->Owner()->LocalScale().x; }
    // A runStep of 0 means the bar is at rest, 1 that it is rising and 2 that it is falling. The
    // limit keeps a bar that never settles from hanging the test.
    bool RunEnds() {
        return host->RunUntil([this] { return panel->runStep == 0; }, 2000);
    }
    // A failed ASSERT leaves only this helper, not the calling test. The callers therefore assert
    // the number of requests next, which stops them if the click did not work.
    void Confirm() {
        ASSERT_TRUE(driver.Click(kOk));
        Frames(20);
        Settle();
    }

    static constexpr glm::vec4 kGold{1.0f, 0.9f, 0.2f, 1.0f};
    static constexpr glm::vec4 kStone{0.6f, 0.4f, 1.0f, 1.0f};
    UnitUpgradePannel* panel = nullptr;
};

// Checks that adding and removing a source are exact opposites, even where the bonus is cut to a
// whole number.
TEST_F(UnitUpgradeTest, SourcesAddTheirValueWithTheSameElementBonusTruncated) {
    struct Case {
        int32_t value;
        int32_t element;
        int32_t added;
    };
    // A source of the target's element 1 counts a fifth more, with the fraction dropped: 7 gives
    // 8.4 and adds 8, 10 adds 12, and 1 gives 1.2 and adds 1. Element 2 adds its plain 7.
    const Case cases[] = {{7, 1, 8}, {10, 1, 12}, {7, 2, 7}, {1, 1, 1}};
    ChooseTarget(2, 0);
    for (const Case& c : cases) {
        // No plant 600 is stored. The value and element come from the arguments, so the sums can
        // be tested without real sources.
        ASSERT_TRUE(panel->AddSelectedUnit(600, c.value, c.element)) << c.value;
        EXPECT_EQ(panel->addExp, c.added) << c.value << "/" << c.element;
        // Removal has to take back the rounded amount. Taking back the plain 7 after adding 8
        // would leave 1 behind and spoil the next case.
        panel->RemoveSelectedUnit(600, c.value, c.element);
        EXPECT_EQ(panel->addExp, 0) << c.value << "/" << c.element;
        EXPECT_TRUE(panel->sourceIds.empty());
    }
}

TEST_F(UnitUpgradeTest, TheBarRunsUpAndDownAcrossLevelsToTheRightFill) {
    ChooseTarget(2, 0);
    EXPECT_EQ(panel->nameLvT->text, "Lv.1 unit1101");
    EXPECT_EQ(Fill(), 0.0f);
    const std::array<int32_t, 2> l3 = GameUtil::GetLevelBarInfo(ExpOfLevel(3));
    // Feeds enough for level 3 plus a quarter of that level's span, so the bar must cross two
    // level borders and stop partway. In the pair, index 0 is the span of the level and index 1
    // the progress within it.
    const int32_t fed = ExpOfLevel(3) + l3[0] / 4;
    const std::array<int32_t, 2> info = GameUtil::GetLevelBarInfo(fed);
    const float rate = static_cast<float>(info[1]) / static_cast<float>(info[0]);

    ASSERT_TRUE(panel->AddSelectedUnit(600, fed, 2));
    EXPECT_EQ(panel->runStep, 1);
    EXPECT_FLOAT_EQ(panel->barSpeed, 5.5f);
    // The texts jump to the final level at once, while curLv follows the moving bar and is still 1
    // a frame later.
    EXPECT_EQ(panel->nameLvT->text, "Lv.3 unit1101");
    EXPECT_EQ(panel->barUnitT->text, std::to_string(info[1]) + " / " + std::to_string(info[0]));
    Frames(1);
    EXPECT_EQ(panel->curLv, 1);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(panel->curLv, 3);
    // Compared exactly, not nearly: the run must end on the computed rate itself and not on a sum
    // of frame steps that lies close to it.
    EXPECT_EQ(panel->curBarRate, rate);
    EXPECT_EQ(Fill(), rate);

    // Unchoosing runs back down to the empty first level.
    panel->RemoveSelectedUnit(600, fed, 2);
    EXPECT_EQ(panel->runStep, 2);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(panel->curLv, 1);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(panel->nameLvT->text, "Lv.1 unit1101");

    // Past the cap the bar runs full and shows MAX at the cap level.
    ASSERT_TRUE(panel->AddSelectedUnit(600, ExpOfLevel(25), 2));
    // The level cap is ten times the rank, so a rank 2 target stops at level 20 although the
    // experience fed would reach level 25.
    EXPECT_EQ(panel->barUnitT->text, "MAX");
    EXPECT_EQ(panel->nameLvT->text, "Lv.20 unit1101");
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(panel->curLv, 20);
    EXPECT_EQ(Fill(), 1.0f);
}

// Covers targets that stand exactly at their level cap, where feeding is closed and the rank
// decides which button is offered.
TEST_F(UnitUpgradeTest, CappedTargetsOfferTheRankUpAtItsPriceOrOnlyTheMax) {
    struct Case {
        int32_t unitId;
        int8_t rank;
        std::string buttons;
        int32_t gold;
        int32_t stones;
    };
    // "01001" is rank-up with unselect, "00101" is max with unselect. Unit 1101 has rank cap 3, so
    // at rank 3 it gets only the max button, though the pay fields are still filled in.
    const Case cases[] = {
        {1101, 1, "01001", 10000, 4},
        {1102, 4, "01001", 100000, 28},
        {1101, 3, "00101", 60000, 18},
    };
    for (const Case& c : cases) {
        // Each case plants another unit or rank under the same id, so the plant of the case before
        // has to go first.
        User().RemovePlant(kTarget);
        ChooseTarget(c.rank, ExpOfLevel(c.rank * 10), c.unitId);
        EXPECT_EQ(ButtonsShown(), c.buttons) << int(c.rank);
        EXPECT_EQ(panel->payGold, c.gold) << int(c.rank);
        EXPECT_EQ(panel->payMagicStone, c.stones) << int(c.rank);
        // A target at its cap refuses every source, whatever the value, so none can be spent for
        // nothing.
        EXPECT_FALSE(panel->AddSelectedUnit(600, 100, 1));
        EXPECT_EQ(panel->barUnitT->text, "MAX");
        EXPECT_EQ(panel->nameLvT->text, "Lv." + std::to_string(c.rank * 10) + " unit" + std::to_string(c.unitId));
    }
    User().RemovePlant(kTarget);
    ChooseTarget(1, ExpOfLevel(10));
    EXPECT_EQ(panel->curGoldT->text, "10000");
    EXPECT_EQ(panel->curMStoneT->text, "4");
    EXPECT_EQ(panel->curGoldT->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Exactly the price is enough: 10000 gold and 4 stones bring both colours back.
    // SetUpgradeButton is called because the change is made in the user data, behind the panel's
    // back.
    User().SetGold(10000);
    User().SetMagicStone(4);
    panel->SetUpgradeButton();
    EXPECT_EQ(panel->curGoldT->color, kGold);
    EXPECT_EQ(panel->curMStoneT->color, kStone);
    EXPECT_EQ(panel->haveGoldT->text, "10000");

    // A target below its cap can be fed; clearing it leaves only the empty button.
    User().GetPlant(kTarget)->exp = 0;
    // The experience was changed directly in the stored plant, so the target is chosen again to
    // make the panel read it.
    panel->SetUnitUpgradeParam(kTarget, UnitUpgradePannel::UnitType::Unit);
    EXPECT_EQ(ButtonsShown(), "10001");
    panel->SetEmptyUpgradeParam();
    EXPECT_EQ(ButtonsShown(), "00010");
    EXPECT_EQ(panel->curPlant, 0);
    EXPECT_EQ(panel->nameLvT->text, "");
}

// Follows a rank-up from its refusals through a good answer to an error answer.
TEST_F(UnitUpgradeTest, RankUpTestsGoldBeforeStonesThenAppliesTheAnswer) {
    ChooseTarget(1, ExpOfLevel(10));
    struct Case {
        int64_t gold;
        int32_t stones;
        MessagePanel::State refusal;
    };
    // With nothing in hand the gold refusal wins, which fixes the order of the two tests. The
    // other cases miss by one: 9999 of 10000 gold, then 3 of 4 stones.
    const Case cases[] = {
        {0, 0, MessagePanel::State::NotEnoughGold},
        {9999, 4, MessagePanel::State::NotEnoughGold},
        {10000, 3, MessagePanel::State::NotEnoughMStone},
    };
    for (const Case& c : cases) {
        User().SetGold(c.gold);
        User().SetMagicStone(c.stones);
        // Resets the popup state. The first two cases expect the same refusal, so a state left
        // from the first would let the second pass without a test.
        Popup().ShowMessagePanel(MessagePanel::State::Close);
        panel->RunRankUpUnit();
        EXPECT_EQ(Popup().curState, c.refusal) << c.gold << "/" << c.stones;
    }
    Settle();
    EXPECT_TRUE(game.RequestsTo("rank-up").empty());

    User().SetGold(10000);
    User().SetMagicStone(4);
    // The balances differ from what paying would leave: 10000 - 10000 is 0 gold, but the answer
    // says 500, and likewise 1 stone instead of 0. This shows that the server's numbers are taken
    // over, not worked out locally.
    game.AnswerOnce("rank-up", ScriptedAnswer::Json(R"({"err":0,"buff":"0312","gold":500,"magicStone":1})"));
    panel->SetRankUpUnit();
    EXPECT_EQ(Popup().curState, MessagePanel::State::RankUpUnit);
    // The size is taken before confirming, because the card starts to pump once the answer is
    // applied.
    const glm::vec3 og = panel->baseUnit->Owner()->LocalScale();
    Confirm();
    ASSERT_EQ(game.RequestsTo("rank-up").size(), 1u);
    EXPECT_EQ(game.RequestsTo("rank-up")[0].body, R"({"id":501})");
    EXPECT_EQ(User().Gold(), 500);
    EXPECT_EQ(User().MagicStone(), 1);
    const PlantData& plant = *User().GetPlant(kTarget);
    EXPECT_EQ(plant.rank, 2);
    EXPECT_EQ(plant.exp, 0);
    EXPECT_EQ(plant.buff, "0312");
    // The target shows level 1 under the new cap, and its card pumps back to size.
    EXPECT_EQ(panel->nameLvT->text, "Lv.1 unit1101");
    EXPECT_EQ(ButtonsShown(), "10001");
    // The pump must still be under way when Confirm returns. A much shorter pump, or more frames
    // in Confirm, would break this check.
    EXPECT_GT(panel->baseUnit->Owner()->LocalScale().x, og.x);
    EXPECT_TRUE(host->RunUntil([this] { return !panel->isRun; }, 600));
    EXPECT_EQ(panel->baseUnit->Owner()->LocalScale(), og);

    // An error answer goes back to the title.
    User().GetPlant(kTarget)->exp = ExpOfLevel(20);
    panel->SetUnitUpgradeParam(kTarget, UnitUpgradePannel::UnitType::Unit);
    // Gold and stones have to cover the price, or a refusal would come first and the error answer
    // would never be asked for.
    User().SetGold(60000);
    User().SetMagicStone(10);
    game.AnswerOnce("rank-up", ScriptedAnswer::Json(R"({"err":4})"));
    panel->RunRankUpUnit();
    Settle();
    EXPECT_EQ(Popup().curState, MessagePanel::State::ReturnTitle);
    EXPECT_EQ(User().GetPlant(kTarget)->rank, 2);
}

// Takes the same two sources through a failed and then a successful level-up.
TEST_F(UnitUpgradeTest, LevelUpConsumesTheSourcesAndAnErrorKeepsThem) {
    ChooseTarget(2, 0);
    Plant(502, 1101, 1);
    Plant(503, 1102, 1);
    // With no source chosen, the request popup is replaced by a refusal.
    panel->SetLevelUpUnit();
    EXPECT_EQ(Popup().curState, MessagePanel::State::NotEnoughUnit);
    ASSERT_TRUE(panel->AddSelectedUnit(502, 50, 1));
    ASSERT_TRUE(panel->AddSelectedUnit(503, 50, 2));

    // An error is only logged: nothing changes and no title popup opens.
    game.AnswerOnce("level-up", ScriptedAnswer::Json(R"({"err":9})"));
    panel->SetLevelUpUnit();
    EXPECT_EQ(Popup().curState, MessagePanel::State::UpgradeUnit);
    Confirm();
    ASSERT_EQ(game.RequestsTo("level-up").size(), 1u);
    EXPECT_EQ(game.RequestsTo("level-up")[0].body, R"({"id":501,"plants":[502,503]})");
    EXPECT_NE(Popup().curState, MessagePanel::State::ReturnTitle);
    EXPECT_EQ(panel->sourceIds, (std::vector<int64_t>{502, 503}));
    // The sum is still 60 for the source of the same element plus 50 for the other, so the player
    // can try again without choosing anew.
    EXPECT_EQ(panel->addExp, 110);
    EXPECT_NE(User().GetPlant(503), nullptr);

    // The answer holds the target's new total, not an amount to add, and need not match the 110
    // shown. The later answer of gained + 1 leaves exactly that number stored.
    const int32_t gained = ExpOfLevel(4) + 1;
    game.AnswerOnce("level-up", ScriptedAnswer::Json(R"({"err":0,"exp":)" + std::to_string(gained) + "}"));
    panel->RunLevelUpUnit();
    Settle();
    EXPECT_EQ(User().GetPlant(kTarget)->exp, gained);
    EXPECT_EQ(User().PlantCounts(), 1);
    EXPECT_TRUE(panel->sourceIds.empty());
    EXPECT_EQ(panel->addExp, 0);
    EXPECT_EQ(panel->nameLvT->text, "Lv.4 unit1101");
    EXPECT_TRUE(panel->isRun);

    // A level-up that stays in the same level does not pump.
    host->RunUntil([this] { return !panel->isRun; }, 600);
    Plant(504, 1101, 1);
    ASSERT_TRUE(panel->AddSelectedUnit(504, 1, 2));
    game.AnswerOnce("level-up", ScriptedAnswer::Json(R"({"err":0,"exp":)" + std::to_string(gained + 1) + "}"));
    panel->RunLevelUpUnit();
    Settle();
    EXPECT_EQ(User().GetPlant(kTarget)->exp, gained + 1);
    EXPECT_FALSE(panel->isRun);
}

// Changes the target while an answer is on its way, then repeats both requests without a server.
TEST_F(UnitUpgradeTest, TheAnswerGoesToTheUnitItWasSentForAndOfflineSendsNothing) {
    ChooseTarget(2, 0);
    Plant(502, 1101, 1);
    Plant(503, 1101, 2, 123);
    ASSERT_TRUE(panel->AddSelectedUnit(502, 50, 1));
    // Holding the answer leaves time to switch targets. The two frames after the call let the
    // request go out before the selection is cleared.
    game.Hold("level-up");
    game.AnswerOnce("level-up", ScriptedAnswer::Json(R"({"err":0,"exp":900})"));
    panel->RunLevelUpUnit();
    Frames(2);
    panel->SetEmptyUpgradeParam();
    panel->SetUnitUpgradeParam(503, UnitUpgradePannel::UnitType::Unit);
    game.Release("level-up");
    Settle();
    // The answer is tied to the ids sent: 501 gets the experience and source 502 is used up, while
    // 503, now on screen, keeps its 123.
    EXPECT_EQ(User().GetPlant(kTarget)->exp, 900);
    EXPECT_EQ(User().GetPlant(503)->exp, 123);
    EXPECT_EQ(User().GetPlant(502), nullptr);
    EXPECT_EQ(panel->curPlant, 503);

    SetOffline(true);
    // A source is needed even offline, since an empty selection is refused before the server
    // matters.
    ASSERT_TRUE(panel->AddSelectedUnit(600, 50, 1));
    engine::LogCapture capture;
    panel->RunLevelUpUnit();
    // Level 20 is the cap at rank 2, and the gold and stones set below are ample, so only the
    // missing server can stop the rank-up.
    User().GetPlant(503)->exp = ExpOfLevel(20);
    panel->SetUnitUpgradeParam(503, UnitUpgradePannel::UnitType::Unit);
    User().SetGold(100000);
    User().SetMagicStone(100);
    panel->RunRankUpUnit();
    Settle();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "level-up needs the game server"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "rank-up needs the game server"));
    // The one request counted here is the earlier online one; the offline call added none.
    EXPECT_EQ(game.RequestsTo("level-up").size(), 1u);
    EXPECT_TRUE(game.RequestsTo("rank-up").empty());
    EXPECT_EQ(User().Gold(), 100000);
}

// Avatars take the same level-up path as units, but their experience is stored in the avatar data
// and they are chosen from the row.
TEST_F(UnitUpgradeTest, AvatarsAreTargetsInARowOfFiveAndGainTheAnswersExp) {
    for (int32_t id = 101; id <= 103; ++id) Avatar(id, 1, 0);
    for (int32_t id = 1; id <= 3; ++id) User().AddAvatar(id);
    panel->ShowUpgradePannel();
    ASSERT_EQ(panel->allAvatars.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(panel->allAvatars[i]->Owner()->ActiveSelf()) << i;
    // Six avatars are added but the row holds five, in the order added: 101, 102, 103, 1, 2.
    // Avatar 3 is left out.
    EXPECT_EQ(panel->allAvatars[4]->plantId, 2);
    EXPECT_FLOAT_EQ(panel->allAvatars[1]->Owner()->Position().x - panel->allAvatars[0]->Owner()->Position().x, 216.0f);

    // Tapping an avatar makes it the target; it is then locked in the row.
    BattleUnitButton& first = *panel->allAvatars[0];
    first.SelectUnit();
    EXPECT_EQ(panel->curPlant, 101);
    EXPECT_EQ(panel->baseType, UnitUpgradePannel::UnitType::Avatar);
    // While one avatar is the target, tapping another gives a refusal, as avatars cannot serve as
    // sources.
    panel->allAvatars[1]->SelectUnit();
    EXPECT_EQ(Popup().curState, MessagePanel::State::InvalidAvatarUse);
    Plant(502, 1101, 1);
    ASSERT_TRUE(panel->AddSelectedUnit(502, 50, 1));
    game.AnswerOnce("level-up", ScriptedAnswer::Json(R"({"err":0,"exp":777})"));
    panel->RunLevelUpUnit();
    Settle();
    AvatarData* avatar = nullptr;
    ASSERT_TRUE(User().FindAvatar(101, avatar));
    EXPECT_EQ(avatar->exp, 777);
    // The chosen avatar stays locked after the level-up. Only hiding the panel drops the target,
    // and the next showing makes the button usable again.
    EXPECT_FALSE(panel->allAvatars[0]->face->Owner()->GetComponent<engine::Button>()->IsInteractable());

    panel->HidePannel();
    EXPECT_EQ(panel->curPlant, 0);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    panel->ShowUpgradePannel();
    EXPECT_TRUE(panel->allAvatars[0]->face->Owner()->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(UnitUpgradeTest, TheFirstVisitShowsTheGuideAndBlinksCloseUntilClosed) {
    // Takes back the flag that SetUp set, and must do so before the panel is shown, since showing
    // it decides whether the guide opens.
    Data().SetFirstGuides(FirstCheck::FirstUpgrade, false);
    panel->ShowUpgradePannel();
    EXPECT_TRUE(Popup().Owner()->ActiveSelf());
    EXPECT_TRUE(panel->cancelBtn->GetComponent<SimpleBlink>()->IsEnabled());
    // Showing the guide does not yet count as seen; the flag is set when the panel is hidden.
    EXPECT_FALSE(Data().GetFirstGuides(FirstCheck::FirstUpgrade));
    panel->HidePannel();
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::FirstUpgrade));
}

}  // namespace
}  // namespace infotest
