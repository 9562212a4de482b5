// The player information panel: the farm page from the player state, the avatar page
// with its representative controls, upgrade buttons and stat texts, and the face button
// that makes a unit the representative through "face".
#include <string>
#include <vector>

#include "core/StoreManager.h"
#include "core/formulas/GameDefine.h"
#include "engine/services/PhoneServices.h"
#include "player/ItemDataManager.h"
#include "server/LoginManager.h"
#include "tests/ui/InfoPanelFixture.h"

namespace infotest {
namespace {

// The farm page and the avatar page lie below the same panel. The paths end in a slash so that a
// control's name can be appended directly.
const std::string kPanel = "Canvas/UIManager/PlayerInfoPanel/";
const std::string kFarm = kPanel + "userAdd/";
const std::string kAvatar = kPanel + "avataAdd/";

// Tests start with a panel and one avatar, 101, which is also the representative. The panel fills
// its texts when a page is shown, so a test changes the player or avatar data first and calls a
// Show method afterwards.
class PlayerInfoPanelTest : public InfoPanelFixture {
protected:
    void SetUp() override {
        InfoPanelFixture::SetUp();
        panel = MakePlayerPanel();
        User().SetNick("kim#77");
        // Rank 2 and level 12 come back in the expectations as two lit stars, the text Lv.12 and a
        // level cap of 20.
        Avatar(101, 2, ExpOfLevel(12));
        User().SetFace(101);
    }
    // The listener and the store manager are static and would carry over into the next test, so
    // they are cleared before the base fixture is taken down.
    void TearDown() override {
        LoginManager::onDel = nullptr;
        StoreManager::ResetForNewRun();
        InfoPanelFixture::TearDown();
    }
    // Gives the experience at which a level begins. The caps are indexed from zero, so level 7
    // reads entry 6, while level 1 and anything below it need none.
    int32_t UserExpOfLevel(int32_t level) const {
        return level <= 1 ? 0 : GameUtil::userLevelCaps[static_cast<size_t>(level - 1)];
    }

    PlayerInfoPanel* panel = nullptr;
};

TEST_F(PlayerInfoPanelTest, FarmPageShowsThePlayerAndTheRepresentative) {
    SetOffline(true);
    User().SetExp(UserExpOfLevel(7));
    Data().restorePoint = 42;
    panel->ShowPlayerInfoPanel();
    ASSERT_TRUE(driver.IsShown(kFarm));
    EXPECT_FALSE(driver.IsShown(kAvatar));
    EXPECT_TRUE(panel->CheckIsFarmInfo());
    EXPECT_EQ(panel->curId, 101);
    EXPECT_EQ(Shown(kFarm + "farmNameT"), User().Nick());
    EXPECT_EQ(Shown(kFarm + "privateTagT"), User().GetUIFarmTag());
    EXPECT_EQ(Shown(kFarm + "farmLvT"), "#1 Lv.7");
    EXPECT_EQ(Shown(kFarm + "farmSkill"), std::to_string(User().GetUnitCapacity(0)));
    EXPECT_EQ(Shown(kFarm + "farmRestore"), "42");
    // Nothing fills the home buffs.
    EXPECT_EQ(Shown(kFarm + "restoreBuffA"), "#1011003 0.00%|0.00%|0.00%|0.00%");
    EXPECT_EQ(Shown(kFarm + "restoreBuffB"), "#1011004 0.00%|0.00%|0.00%");
    EXPECT_EQ(panel->rAvata->unitId, 101);
    EXPECT_EQ(Shown(kFarm + "rAvata/levT"), "Lv.12");
    std::vector<bool> stars;
    for (const auto& star : panel->rAvata->stars) stars.push_back(star->IsEnabled());
    // The representative has rank 2, so the first two of the five stars are lit.
    EXPECT_EQ(stars, (std::vector<bool>{true, true, false, false, false}));
    // The pair holds the width of the level first and the progress into it second, while the text
    // shows them the other way round, progress before width.
    const auto [span, into] = GameUtil::GetUserLevelBarInfo(UserExpOfLevel(7));
    EXPECT_EQ(Shown(kFarm + "userBar/barUserT"), std::to_string(into) + " / " + std::to_string(span));

    // At the last level there is no next cap to count towards, so the level and the bar switch to
    // fixed words and the bar is drawn full.
    User().SetExp(UserExpOfLevel(GameDefine::MAX_USER_LEVEL));
    panel->ShowPlayerInfoPanel();
    EXPECT_EQ(Shown(kFarm + "farmLvT"), "#1 Lv.Max");
    EXPECT_EQ(Shown(kFarm + "userBar/barUserT"), "max / max");
    EXPECT_FLOAT_EQ(panel->barUser->Owner()->LocalScale().x, 1.0f);
}

TEST_F(PlayerInfoPanelTest, AvatarPageMarksTheRepresentativeAndOffersTheOthers) {
    SetOffline(true);
    // Avatar 102 is owned but is not the face, so its page offers the button, while the page of
    // 101 carries the tag in its place. The two controls exclude each other.
    Avatar(102, 1, 0);
    panel->ShowNpcInfoPanel(101);
    ASSERT_TRUE(driver.IsShown(kAvatar));
    EXPECT_FALSE(driver.IsShown(kFarm));
    EXPECT_FALSE(driver.IsShown(kAvatar + "representBtn"));
    EXPECT_TRUE(driver.IsShown(kAvatar + "representTag"));
    panel->ShowNpcInfoPanel(102);
    EXPECT_TRUE(driver.IsShown(kAvatar + "representBtn"));
    EXPECT_FALSE(driver.IsShown(kAvatar + "representTag"));
    EXPECT_FALSE(panel->CheckIsFarmInfo());

    panel->ShowPlayerInfoPanel();
    // No id is passed. The avatar page opens for the representative, 101, although 102 was the
    // last avatar looked at.
    panel->ShowLeaderPanel();
    EXPECT_EQ(panel->curId, 101);
    EXPECT_EQ(Shown(kAvatar + "nameT"), " Lv.12 unit101");
    // The cap follows the rank in steps of ten: 20 for rank 2 here, 30 for rank 3 and 50 for rank
    // 5 in the next test.
    EXPECT_EQ(Shown(kAvatar + "levelT"), "#1011005 20");
}

TEST_F(PlayerInfoPanelTest, AvatarAtItsRankCapOffersTheRankUpUntilTheLastLevel) {
    SetOffline(true);
    struct Case {
        int8_t rank;
        int32_t level;
        std::string name;
        bool rankUp;
        std::string bar;
    };
    // Both avatars stand at the cap of their rank. Rank 3 can still go up, so its button shows;
    // rank 5 at level 50 has nothing above it, so no upgrade is offered.
    const Case cases[] = {
        {3, 30, " Lv. 30(max) unit103", true, "max"},
        {5, 50, " Lv. 50(max) unit103", false, "max"},
    };
    // The loop edits this avatar in place through the reference and shows the page again, since
    // the panel reads rank and experience at that moment. No other avatar is added while the
    // reference is in use.
    AvatarData& avatar = Avatar(103, 1, 0);
    for (const Case& c : cases) {
        avatar.rank = c.rank;
        avatar.exp = ExpOfLevel(c.level);
        panel->ShowNpcInfoPanel(103);
        EXPECT_EQ(Shown(kAvatar + "nameT"), c.name) << int(c.rank);
        EXPECT_EQ(Shown(kAvatar + "levelT"), "#1011006") << int(c.rank);
        EXPECT_EQ(driver.IsShown(kAvatar + "btnRankUp"), c.rankUp) << int(c.rank);
        EXPECT_FALSE(driver.IsShown(kAvatar + "btnGrowCap")) << int(c.rank);
        EXPECT_EQ(Shown(kAvatar + "avatarBar/barAvataT"), c.bar) << int(c.rank);
    }
}

TEST_F(PlayerInfoPanelTest, UpgradeButtonsByType) {
    struct Case {
        int32_t type;
        bool growCap, rankUp;
    };
    // Type 1 offers the growth cap and type 2 the rank up; 0 and 3 offer neither. Each row also
    // has to switch off what the row before had switched on.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        panel->SetUpgradeButton(c.type);
        EXPECT_EQ(panel->btnGrowCap->ActiveSelf(), c.growCap) << c.type;
        EXPECT_EQ(panel->btnRankUp->ActiveSelf(), c.rankUp) << c.type;
    }
    // With one button missing the call changes nothing at all. The last row left the rank-up
    // button hidden, and type 2 would normally show it, so its staying hidden proves the early
    // exit.
    panel->btnGrowCap = nullptr;
    panel->SetUpgradeButton(2);
    EXPECT_FALSE(panel->btnRankUp->ActiveSelf());
}

TEST_F(PlayerInfoPanelTest, SpecTextsGroupDigitsAndShowTheNearTextForNoRange) {
    SetOffline(true);
    struct Case {
        int32_t avatar;
        std::string range, movement;
    };
    Avatar(102, 1, 0);
    Avatar(103, 1, 0);
    // Avatar 102 gets a fixed text for range and for movement in place of a number, and 103 has a
    // range long enough to need the thousands comma.
    for (const Case& c : {Case{101, "2.1", "1.5"}, Case{102, "#1010050", "#1010051"}, Case{103, "1,234.5", "1.5"}}) {
        panel->ShowNpcInfoPanel(c.avatar);
        EXPECT_EQ(Shown(kAvatar + "range"), c.range) << c.avatar;
        EXPECT_EQ(Shown(kAvatar + "movement"), c.movement) << c.avatar;
    }
}

TEST_F(PlayerInfoPanelTest, AvatarStarsSkillsAndEquipmentFollowTheRankAndTheCap) {
    SetOffline(true);
    Avatar(102, 2, 0);
    panel->ShowNpcInfoPanel(102);
    // Rank 2 opens two of the three slots and leaves the last one locked.
    EXPECT_EQ(EquipShown(*panel), (std::vector<std::string>{"free", "free", "locked"}));
    // The group moves by 50 for each of two steps from its base of 500, which puts it at 600.
    EXPECT_FLOAT_EQ(panel->equipGroup->Position().x, 500.0f + 2.0f * 50.0f);
    // This counts star objects that are active, not stars that are lit: the avatar has rank 2, yet
    // three are on show.
    int shown = 0;
    for (const auto& star : panel->stars) shown += star->Owner()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Shown(kAvatar + "skills"), "#800000");
    // Avatar 101 has a skill, so the placeholder text that 102 left on the page must go away when
    // the icon appears.
    panel->ShowNpcInfoPanel(101);
    EXPECT_EQ(SkillIconsShown(*panel), (std::vector<int32_t>{5001}));
    EXPECT_FALSE(driver.IsShown(kAvatar + "skills"));
}

TEST_F(PlayerInfoPanelTest, FaceButtonReadsOwnedUnitsAndShowsNothingForOthers) {
    SetOffline(true);
    ButtonRepresent& button = *panel->rAvata;
    Plant(501, 1102, 3, ExpOfLevel(4));
    // The flag says that the id is a plant's. The button keeps both ids: 501 for the plant and
    // 1102 for the unit it is made from.
    button.SetButton(501, true);
    EXPECT_EQ(button.unitId, 1102);
    EXPECT_EQ(button.plantId, 501);
    EXPECT_FALSE(button.isAvatar);
    EXPECT_EQ(button.levT->text, "Lv.4");
    EXPECT_EQ(button.face->sprite, GameInstance::ItemDataManager()->LoadUnitIcon(1102));
    // 777 is asked for as a plant nobody owns, and 0 as an avatar. The button showed a real plant
    // just before, so the checks also prove that the old id, level and stars are cleared.
    for (int64_t missing : {int64_t{777}, int64_t{0}}) {
        button.SetButton(missing, missing != 0);
        EXPECT_EQ(button.unitId, 0) << missing;
        EXPECT_EQ(button.levT->text, "") << missing;
        EXPECT_FALSE(button.stars[0]->IsEnabled()) << missing;
    }
}

TEST_F(PlayerInfoPanelTest, OfflineChoiceStoresTheUnitIdAndClosesThePicker) {
    SetOffline(true);
    engine::SceneObject* picker = Object("ChangeRepresentPanel", hub->Owner());
    hub->changeRepreset = picker->AddComponent<ChangeRepresentPanel>();
    ButtonRepresent& button = *panel->rAvata;
    Plant(501, 1102, 1);
    button.SetButton(501, true);
    // This opens the question; the face changes after OK is clicked. What is stored then is the
    // unit id 1102, not the plant id 501.
    button.SetChangeRepresent();
    EXPECT_EQ(Popup().curState, MessagePanel::State::ChangedPortrait);
    ASSERT_TRUE(driver.Click(uitest::kOk));
    host->RunUntil([this] { return User().Face() == 1102; }, 200);
    EXPECT_EQ(User().Face(), 1102);
    EXPECT_FALSE(picker->ActiveSelf());
}

TEST_F(PlayerInfoPanelTest, ServerChoiceSendsTheUnitIdAndChangesOnlyOnSuccess) {
    SetOffline(false);
    ButtonRepresent& button = *panel->rAvata;
    Plant(501, 1102, 1);
    // Two plants share unit 1102, and the button holds plant 502. The request must therefore carry
    // the unit id and not the plant's own id.
    Plant(502, 1102, 2);
    // The refusal covers the first request alone, so the second try gets the server's usual
    // answer.
    game.AnswerOnce("face", testsupport::ScriptedAnswer::Json(R"({"err":4})"));
    button.SetButton(502, true);
    button.ReturnChangeUnit();
    Settle();
    EXPECT_EQ(User().Face(), 101);
    // The button keeps its unit after a refusal, so the same call can simply be repeated.
    button.ReturnChangeUnit();
    Settle();
    EXPECT_EQ(User().Face(), 1102);
    const auto sent = game.RequestsTo("face");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, R"({"unitId":1102})");
}

// The lobby's nickname change registers too; a refusal gives the input back.
TEST_F(PlayerInfoPanelTest, RefusedNicknameChangeGivesTheConfirmButtonBack) {
    SetOffline(false);
    StoreManager::ResetForNewRun();
    // The store has to be ready before the nickname input opens; otherwise the confirm button
    // would wait for it and the click below would fail.
    StoreManager::Create()->OnInitialized(engine::PhoneServices::Store());
    // An answer with error 0 but no account data still counts as a failed registration.
    game.Answer("register", testsupport::ScriptedAnswer::Json(R"({"err":0})"));
    panel->ShowChangeNickPanel();
    const std::string nick = uitest::kPopup + "nickBase/";
    ASSERT_TRUE(driver.Type(nick + "nickField", "Farmer"));
    ASSERT_TRUE(driver.Click(nick + "nickConfirm"));
    Frames(6);  // the confirm pump
    EXPECT_FALSE(Popup().nickConfirm->interactable);
    ASSERT_TRUE(host->RunUntil([&] { return Popup().nickConfirm->interactable; }, 4000));
    EXPECT_EQ(Popup().nickField->text, "");
    // The failure is not followed by another try on its own; the player has to type a name again.
    EXPECT_EQ(game.RequestsTo("register").size(), 1u);
}

}  // namespace
}  // namespace infotest
