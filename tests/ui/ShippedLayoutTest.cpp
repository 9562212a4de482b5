// The lobby and battle scenes as shipped: the hub under the canvas in its role, and
// the popup's controls at the paths scripts use, wired to the popup.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/json/Document.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiHost.h"
#include "screens/ScanPannel.h"
#include "core/formulas/GameDefine.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "stage/Inventory.h"
#include "ui/ItemDrag.h"
#include "ui/MessagePanelStates.h"
#include "ui/Slot.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/StageClearStar.h"
#include "ui/CutSceneControl.h"
#include "ui/TalkParam.h"
#include "ui/TutoManager.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;

// Loads the real scene files instead of a hub built by the test. Each test loads a scene, lets two
// frames pass, takes the hub from UIManager::instance and works the controls by their path. The
// scene manager, resource root, screen size and instance pointers are static, so setup and
// teardown keep one test's scene out of the next.
class ShippedLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The battle scene's deck panel is a stage type.
        RegisterStageTypes();
        // Clears what an earlier test loaded before the new root is set.
        engine::SceneManager::Reset();
        // Reads the resources from the source tree, so the scenes under test are the shipped ones.
        engine::Resources::SetRoot(std::string(UI_SOURCE_DIR) + "/resources");
        // Scene loading moves on at the start of a frame, which is why each LoadScene is followed
        // by Frames(2) before anything is looked up.
        host->AddFrameStartHook(&engine::SceneManager::Tick);
    }
    // The base fixture is taken down first, then the scene state. The screen size is restored
    // because one test switches to 720 x 1280, and layouts in later tests depend on it.
    void TearDown() override {
        UiFixture::TearDown();
        engine::SceneManager::Reset();
        engine::Device::SetScreenSize(1080, 1920);
    }
};

TEST_F(ShippedLayoutTest, LobbyAndBattleScenesCarryTheHubAndAWiredPopup) {
    struct Case {
        const char* scene;
        UIManager::UseType role;
    };
    for (const Case& c : {Case{"Lobby", UIManager::UseType::Lobby}, Case{"Main", UIManager::UseType::Main}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine::SceneManager::LoadScene(c.scene));
        Frames(2);
        // Fetched anew for each scene, because each scene carries its own hub and a pointer from
        // the round before would be stale.
        UIManager* shipped = UIManager::instance.Get();
        ASSERT_NE(shipped, nullptr);
        EXPECT_EQ(shipped->uType, c.role);
        ASSERT_TRUE(shipped->msgPanel);
        MessagePanel& p = *shipped->msgPanel;
        EXPECT_FALSE(driver.IsShown(kPopup));
        for (const char* field : {"messageBase", "dialogBase", "nickBase", "noticeBase", "messageBase/notice",
                                  "messageBase/requestFace/requestLvT", "messageBase/curTip", "nickBase/nickField",
                                  "nickBase/nickConfirm", "noticeBase/alarmSubTs4/googleFirst", "noticeBase/noticeBtn"}) {
            // The popup is hidden at this point, so the lookup has to reach inactive objects. It
            // proves the path exists, not that the control is visible.
            EXPECT_NE(engine::UiDriver::Find(kPopup + field), nullptr) << field;
        }
        // A control can exist at its path and still not be bound to the popup's field, so the
        // fields are checked on their own.
        EXPECT_TRUE(p.messageBase && p.dialogBase && p.nickBase && p.noticeBase && p.notice && p.requestFace &&
                    p.requestLvT && p.curTip);
        EXPECT_EQ(p.stars.size(), 5u);
        EXPECT_TRUE(p.nickField && p.nickGuideT && p.nickConfirm && p.nickCancle && p.alarmT && p.noticeBtn);
        EXPECT_EQ(p.alarmSubTs.size(), 5u);

        int confirmed = 0;
        // From here the popup is closed in three ways in turn: confirm, close and cancel. Each one
        // has to hide it, which shows that the buttons in the scene file lead to this popup.
        p.ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++confirmed; }, true);
        EXPECT_EQ(Shown(kBase + "notice"), "#1010607 {0}|{1}|{2}|{3}");
        EXPECT_EQ(LabelOf(kOk), Label(1001));
        ASSERT_TRUE(driver.Click(kOk));
        // The confirm callback is checked after a few frames and not straight after the click.
        Frames(6);
        EXPECT_EQ(confirmed, 1);
        EXPECT_FALSE(driver.IsShown(kPopup));
        p.ShowMessagePanel(S::LevelTooLow);
        ASSERT_TRUE(driver.Click(kClose));
        EXPECT_FALSE(driver.IsShown(kPopup));
        p.ShowMessagePanel(S::QuitGame);
        ASSERT_TRUE(driver.Click(kCancel));
        EXPECT_FALSE(driver.IsShown(kPopup));
    }
}

TEST_F(ShippedLayoutTest, LobbyRaidButtonRefusesWithoutStamina) {
    // Done before the scene loads, so that the lobby starts without its tutorial over the buttons.
    SkipLobbyTutorial();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    Frames(2);
    // Stamina is zero and its time is set to the test's present, so no elapsed time can bring any
    // back before the click.
    User().userData->player.stamina = 0;
    User().userData->player.staminaUt = kNow;
    ASSERT_TRUE(driver.Click("Canvas/UIManager/lobbyBottom/plotStormBtn"));
    EXPECT_EQ(UIManager::instance->msgPanel->curState, S::NotEnoughStamina);
    EXPECT_TRUE(driver.IsShown(kPopup));
}

TEST_F(ShippedLayoutTest, LobbyRewardScreensOpenFromTheirButtonsAndClose) {
    SetOffline(true);
    SkipLobbyTutorial();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    Frames(2);
    UIManager& shipped = *UIManager::instance;
    // Stops the test here if a panel is unbound, since the lines below dereference these pointers.
    ASSERT_TRUE(shipped.postPanel && shipped.giftPanel && shipped.rankingPanel && shipped.adLuckyPanel);
    const std::string hubPath = "Canvas/UIManager/";
    struct Case {
        std::string open, panel, close;
    };
    // Paths are relative to the hub, and the close button is relative to its panel. A new screen
    // that opens from a lobby button and closes itself fits in as one more row.
    const Case cases[] = {
        {"lobbyBottom/postBtn", "PostPanel", "closeBtn"},
        {"shortCutGroup/rankingBtn", "RankingPanel", "closeBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_FALSE(driver.IsShown(hubPath + c.panel));
        ASSERT_TRUE(driver.Click(hubPath + c.open));
        EXPECT_TRUE(driver.IsShown(hubPath + c.panel));
        ASSERT_TRUE(driver.Click(hubPath + c.panel + "/" + c.close));
        EXPECT_FALSE(driver.IsShown(hubPath + c.panel));
    }
    ASSERT_TRUE(driver.Click(hubPath + "shortCutGroup/rankingBtn"));
    ASSERT_TRUE(driver.Click(hubPath + "RankingPanel/buttons0"));
    EXPECT_TRUE(shipped.rankingPanel->isTop);
    // Rows are numbered from 0, so baseBlock29 being visible means that the list reaches its
    // thirtieth row.
    EXPECT_TRUE(driver.IsShown(hubPath + "RankingPanel/list/baseBlock29"));

    // The calendar and the roulette are opened by calls here, not by lobby buttons, but closed by
    // their own buttons.
    shipped.giftPanel->ShowCalendarPanel(true);
    // The path check below looks for the last of these 30 blocks, index 29.
    EXPECT_EQ(shipped.giftPanel->allBlocks.size(), 30u);
    EXPECT_NE(engine::UiDriver::Find(hubPath + "CalendarPanel/blockGroup/baseBlock29"), nullptr);
    ASSERT_TRUE(driver.Click(hubPath + "CalendarPanel/closeBtn"));
    EXPECT_FALSE(driver.IsShown(hubPath + "CalendarPanel"));

    shipped.adLuckyPanel->ShowRoulette(RoulettePanel::RouletteType::LuckyLobby);
    EXPECT_TRUE(driver.IsShown(hubPath + "RoulettePanel/rouletteBtn"));
    EXPECT_EQ(shipped.adLuckyPanel->blockNums.size(), 6u);
    ASSERT_TRUE(driver.Click(hubPath + "RoulettePanel/closeBtn"));
    EXPECT_FALSE(driver.IsShown(hubPath + "RoulettePanel"));
}

TEST_F(ShippedLayoutTest, BattleNumberPoolDrawsWithItsDigitSprites) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    Frames(2);
    ObjectManager* pool = ObjectManager::instance.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->dBlocks.size(), 80u);
    // The first number drawn from a fresh pool uses block 0, which is why that block is read next.
    pool->ShowDamagePosition({0, 0, 0}, 250, 31);
    const NumbersRenderer& n = *pool->dBlocks[0]->GetComponent<NumbersRenderer>();
    ASSERT_EQ(n.numberRenderers.size(), 5u);
    std::string shown;
    // Writes each of the five places as its sprite name, or as "-" when its image is off. The
    // three digits of 250 take the middle places and leave one empty on each side.
    for (const auto& place : n.numberRenderers) shown += place->image->IsEnabled() ? place->image->sprite : "-";
    EXPECT_EQ(shown, "-dmg_2dmg_5dmg_0-");
    EXPECT_TRUE(n.up->IsEnabled());
    // The mark must stand to the left of the number's middle.
    EXPECT_LT(n.up->Owner()->LocalPosition().x, 0.0f);
    // Clears the static pointer so that the pool of this scene is not found by a later test.
    ObjectManager::instance = nullptr;
}

TEST_F(ShippedLayoutTest, BattleHeadUpDisplayIsWiredToTheHub) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    Frames(2);
    UIManager& shipped = *UIManager::instance;
    EXPECT_TRUE(shipped.curGold && shipped.curExp && shipped.curBox && shipped.curSource);
    EXPECT_TRUE(shipped.coreFace && shipped.coreNumT && shipped.killMark && shipped.warningScreen);
    ASSERT_EQ(shipped.clearStars.size(), 6u);
    // A star without its lit sprite would still count as present, so the sprite itself is checked.
    for (const auto& star : shipped.clearStars) EXPECT_FALSE(star->onStar.IsNone());
    // Fills the core block with an empty sprite. The call must make the block visible and start
    // its counter at X1.
    shipped.InitCoreHp(100, engine::Sprite());
    EXPECT_TRUE(driver.IsShown("Canvas/UIManager/coreBlock"));
    EXPECT_EQ(Shown("Canvas/UIManager/coreBlock/coreNumT"), "X1");
    shipped.ShowWarningScreen(true);
    EXPECT_TRUE(driver.IsShown("Canvas/UIManager/warningScreen"));
    shipped.HideStageClearStars();
    EXPECT_FALSE(driver.IsShown("Canvas/UIManager/stageStars"));
    ObjectManager::instance = nullptr;
}

TEST_F(ShippedLayoutTest, BattleBoardIsTheHubsScanPanelWithItsControlsBound) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    Frames(2);
    UIManager& shipped = *UIManager::instance;
    ASSERT_TRUE(shipped.scanManager);
    const ScanPannel& board = *shipped.scanManager;
    EXPECT_TRUE(board.elNumT && board.goldNumT && board.elBar && board.goldBar && board.enemyLvT);
    EXPECT_TRUE(board.addPointT && board.minusPointT && board.adventurePayT && board.staminaT);
    ASSERT_EQ(board.rocks.size(), 1u);
    EXPECT_TRUE(board.rockContainer);
    const std::string root = "Canvas/UIManager/ScanPannel/";
    // The click goes from the board's button to the hub's popup, so the resulting state proves
    // both links.
    ASSERT_TRUE(driver.Click(root + "rescanBtn"));
    EXPECT_EQ(shipped.msgPanel->curState, S::SelectRescanMode);
    ObjectManager::instance = nullptr;
}

TEST_F(ShippedLayoutTest, BattleDeckBarLaysOutItsCardsWhenTheSceneStarts) {
    // Added before the scene loads, because the bar lays out its cards when the scene starts.
    User().AddAvatar(103);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    Frames(2);
    UIManager& shipped = *UIManager::instance;
    ASSERT_TRUE(shipped.inven);
    const Inventory& deck = *shipped.inven;
    EXPECT_TRUE(deck.Owner()->ActiveSelf());
    // Each deck has ten buttons, so index 0 begins the first deck and index 10 the second.
    ASSERT_EQ(deck.unitButtons.size(), static_cast<size_t>(GameDefine::DEFAULT_DECK_COUNT) * 10);
    // Empty cards are checked too: a card needs its images, spawner, pointer handlers and drag
    // image in place before a unit is put in it.
    for (const auto& button : deck.unitButtons) {
        const Slot* card = button->GetComponent<Slot>();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->faceImg && card->unitCap && card->coolImg && card->ratings.size() == 5);
        EXPECT_NE(button->GetComponent<CompanionSpawner>(), nullptr);
        EXPECT_NE(button->GetComponent<engine::PointerHandlers>(), nullptr);
        const ItemDrag* drag = button->GetComponent<ItemDrag>();
        ASSERT_NE(drag, nullptr);
        ASSERT_TRUE(drag->img);
        EXPECT_EQ(drag->img->Name(), "dragImg");
    }
    // The avatar's card leads the first page, locked by the deck until the battle starts.
    const Slot& avatar = *deck.unitButtons[0]->GetComponent<Slot>();
    // The avatar is the single unit the test adds, so button 0 is shown and filled, button 1 is
    // hidden and button 5 holds nothing.
    EXPECT_TRUE(deck.unitButtons[0]->ActiveSelf());
    EXPECT_TRUE(avatar.isAvata);
    EXPECT_EQ(avatar.unitNum, 1);
    EXPECT_TRUE(avatar.IsLock());
    EXPECT_FALSE(deck.unitButtons[1]->ActiveSelf());
    EXPECT_FALSE(deck.unitButtons[5]->GetComponent<Slot>()->IsFilled());
    // One deck a page: the next button brings the second deck onto the screen, and the
    // page shown when the countdown ends is the deck the battle takes.
    const std::string pages = "Canvas/UIManager/deckPages/";
    ASSERT_TRUE(driver.IsShown(pages + "backBtn") && driver.IsShown(pages + "nextBtn"));
    // On the first page the back button is visible but must refuse the click.
    EXPECT_FALSE(driver.Click(pages + "backBtn"));
    // Has to be read before the page turns. The second deck must then have moved left by exactly
    // one screen width.
    const float home = deck.unitButtons[10]->Position().x;
    ASSERT_TRUE(driver.Click(pages + "nextBtn"));
    EXPECT_FLOAT_EQ(deck.unitButtons[10]->Position().x,
                    home - static_cast<float>(engine::Device::ScreenWidth()));
    // Ends the preparation with the second page showing. The lock comes off the cards of that
    // deck, while the avatar's card in the first deck keeps it.
    shipped.inven->SetBattleStartDeck();
    EXPECT_FALSE(deck.unitButtons[10]->GetComponent<Slot>()->slotLocked);
    EXPECT_TRUE(avatar.slotLocked);
    ObjectManager::instance = nullptr;
}

// On the client's 720 x 1280 screen the 1080 x 1920 layout stands at two thirds of its
// points: a press there reaches the control laid out at the point.
TEST_F(ShippedLayoutTest, OnTheClientsScreenControlsStandAtTheirLayoutPoints) {
    // The size must be set before the UI is attached and the scenes are loaded, so that the layout
    // is worked out for this screen.
    engine::Device::SetScreenSize(720, 1280);
    engine::AttachUi(*host);
    User().AddAvatar(103);
    SkipLobbyTutorial();
    // Layout points times this factor give screen points: (340, 740) becomes about (226.7, 493.3).
    const float s = 720.0f / 1080.0f;
    const engine::ScreenRect screen{{0.0f, 0.0f}, {720.0f, 1280.0f}};
    struct Case {
        const char* scene;
        std::string path;
        glm::vec2 layoutPoint;
    };
    // The deck bar places its cards itself: the first two cells left of the middle, at
    // the template's height.
    const float firstCard = (360.0f - 2.0f * 0.94f * 144.0f) / s;
    // Cases of one scene stand together because the scene is loaded when its name changes. Mixing
    // them would load scenes again and again.
    const Case cases[] = {
        {"Lobby", kOk, {340.0f, 740.0f}},
        {"Lobby", "Canvas/UIManager/lobbyBottom/bagButton", {270.0f, 100.0f}},
        {"Lobby", "Canvas/UIManager/shortCutGroup/rankingBtn", {980.0f, 1400.0f}},
        {"Main", kOk, {340.0f, 740.0f}},
        {"Main", "Canvas/UIManager/Inventory/unitSlot", {firstCard, 300.0f}},
        {"Main", "Canvas/UIManager/deckPages/nextBtn", {1020.0f, 440.0f}},
    };
    std::string loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.path);
        if (loaded != c.scene) {
            ASSERT_TRUE(engine::SceneManager::LoadScene(c.scene));
            Frames(2);
            // No screen fader is registered here to lift the fade's screen, which would
            // take every press.
            engine::UiDriver::Find("FadeCanvas")->SetActive(false);
            loaded = c.scene;
        }
        int confirmed = 0;
        const bool popup = c.path == kOk;
        // The popup is opened just for its own cases. It closes on the confirm at the end of the
        // case, so it does not lie over the controls that follow.
        if (popup) UIManager::instance->msgPanel->ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++confirmed; }, true);
        engine::SceneObject* control = engine::UiDriver::Find(c.path);
        ASSERT_NE(control, nullptr);
        const engine::ScreenRect rect = control->GetComponent<engine::RectTransform>()->Screen();
        EXPECT_NEAR(rect.Center().x, c.layoutPoint.x * s, 0.01f);
        EXPECT_NEAR(rect.Center().y, c.layoutPoint.y * s, 0.01f);
        // Both corners must be inside the screen, so a control with its centre in place but an
        // edge cut off fails.
        EXPECT_TRUE(screen.Contains(rect.min) && screen.Contains(rect.max));
        // Asks what a press at that point would hit first. The topmost graphic may be a child such
        // as a label, so the search goes up from it to the object that takes the press, which must
        // be the control itself.
        const engine::Graphic* hit = engine::EventSystem::Current().RaycastTop(c.layoutPoint * s);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(engine::PressObjectAbove(hit->Owner()), control) << hit->Owner()->Name();
        // The other controls are not pressed, since that could open a screen over the next one.
        if (!popup) continue;
        // A press and release there confirms the popup.
        driver.PressAt(c.layoutPoint * s);
        driver.ReleaseAt(c.layoutPoint * s);
        Frames(6);
        EXPECT_EQ(confirmed, 1);
    }
    ObjectManager::instance = nullptr;
}

// Every text the popup opens with is a row of each shipped language.
TEST(ShippedPopupTexts, EveryPopupTextExistsInEveryLanguage) {
    // Texts that the openers pick in code, listed by hand. An opener that starts to use another
    // row needs its id added here, because the loops below do not find it.
    std::set<int32_t> ids = {1001, 1002, 1003, 1004, 1021, 1022, 1023, 1024, 1010611, 1000022, 1000157,
                             1010631, 1010632, 1010633, 1010634, 1010635, 1010636, 1010638, 1010701, 1010702,
                             1010704, 1010761, 1010791, 1010792, 1010793, 1010794, 1010795, 1030100, 1030101,
                             1030102, 1030200, 1030201, 1030202, 1010615, 1010616, 1010617, 1010618, 1010622,
                             1010801, 1010821, 1010822, 1010823, 1010824, 1010503, 1010507, 1010508, 1010516,
                             1010519, 106, 1010578};
    // The run of seven rows from 1030204 to 1030210, used for roulette prizes.
    for (int32_t id = 1030204; id <= 1030210; ++id) ids.insert(id);
    // Takes in the text of each popup state from the look table. States must count up from 0
    // without a gap, and each needs an entry. A text id of 0 means the state has no fixed text and
    // is skipped.
    for (int32_t value = 0; value < MessagePanel::StateCount; ++value) {
        const StateLook* look = FindStateLook(static_cast<MessagePanel::State>(value));
        ASSERT_NE(look, nullptr);
        if (look->textId != 0) ids.insert(look->textId);
    }
    for (const char* lang : {"en", "kr", "jp"}) {
        SCOPED_TRACE(lang);
        std::ifstream file(std::string(UI_SOURCE_DIR) + "/resources/tables/text_table_" + lang + ".json");
        std::stringstream text;
        text << file.rdbuf();
        engine::json::Document doc;
        ASSERT_TRUE(doc.Parse(text.str()));
        std::set<int32_t> rows;
        for (engine::json::Value row : doc.Root().Find("textList").Elements()) {
            rows.insert(static_cast<int32_t>(row.Find("id").AsInt64()));
        }
        // Goes on after a missing row, so one run lists each id that a language lacks.
        for (int32_t id : ids) EXPECT_TRUE(rows.count(id)) << id;
    }
}

TEST_F(ShippedLayoutTest, ScenesCarryTheTipTheDirectorAndInTheLobbyTheCutScenePlayer) {
    for (const char* scene : {"Lobby", "Main"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(2);
        UIManager* shipped = UIManager::instance.Get();
        ASSERT_NE(shipped, nullptr);
        EXPECT_TRUE(shipped->tutoTip && shipped->tutoTip->comment && shipped->tutoTip->face);
        TutoManager* director = TutoManager::instance.Get();
        ASSERT_NE(director, nullptr);
        EXPECT_TRUE(director->uiArrow && director->uiQuad);
        // The battle scene is done after its role check, since the slots and the cut scene player
        // below are checked in the lobby alone.
        if (std::string(scene) == "Main") {
            EXPECT_EQ(director->uType, TutoManager::UseType::Main);
            continue;
        }
        EXPECT_EQ(director->uType, TutoManager::UseType::Lobby);
        ASSERT_EQ(director->mainButtons.size(), 8u);
        // The slots the director presents open the screens whose close moves it on.
        struct Slot {
            size_t index;
            const char* button;
        };
        // The index is a slot's meaning to the director, so reordering the list in the scene would
        // make it present the wrong button. The other three slots are covered by the count alone.
        for (Slot s : {Slot{1, "adventureMapBtn"}, Slot{3, "craftBtn"}, Slot{4, "upgradeBtn"}, Slot{6, "gardenBtn"},
                       Slot{7, "bagButton"}}) {
            ASSERT_TRUE(director->mainButtons[s.index]) << s.index;
            EXPECT_EQ(director->mainButtons[s.index]->Name(), s.button) << s.index;
        }
        CutSceneControl* player = shipped->cutScenePanel.Get();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->allBlocks.size(), 1u);
        // The block has to point back to this player and not to some other one.
        EXPECT_EQ(player->allBlocks[0]->myControl.Get(), player);
        EXPECT_EQ(player->LoadCutSceneBackImage(1).Name(), "back1");
        // A tap anywhere on the player shows the next line.
        player->ShowCutScene(102);
        // The tap must wait until the opening fade is over and the player is ready. The second
        // value limits the wait, so a player that gets stuck fails the checks below instead of
        // hanging.
        host->RunUntil([&] { return player->isFadeOut && player->isReady; }, 400);
        ASSERT_TRUE(driver.Click("Canvas/UIManager/CutSceneControl"));
        // The tap brings up the cover, and the player then has to switch itself off within the
        // next wait.
        EXPECT_TRUE(player->cover->Owner()->ActiveSelf());
        host->RunUntil([&] { return !player->Owner()->ActiveSelf(); }, 400);
        // Cleared before the battle scene loads, so the director found there has to be the one
        // that scene brings.
        TutoManager::instance = nullptr;
    }
}

}  // namespace
}  // namespace uitest
