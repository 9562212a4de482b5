/*
 * Checks the title and prologue scenes one state at a time, mostly by calling their handlers
 * directly with hand-written answers and reading the controls afterwards. Tests open a scene
 * through the fixture, change the stored account, the device or the player data, and look at
 * buttons, message box, panel and statics. What a scene reads while it opens has to be set before
 * the load, which is why the case loops open a new title per case. Device settings are static and
 * are not reset by the fixture, so tests that change them reset them themselves.
 */
#include "tests/flow/title/TitleFixture.h"

#include "core/DebugUtil.h"
#include "engine/device/Device.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDriver.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "stage/ZoneManager.h"
#include "ui/SimpleBlink.h"

namespace titletest {
namespace {

using engine::SceneObject;

// Looks at the whole hierarchy, so a button under a hidden parent counts as hidden; the two
// helpers below read the objects' own flags.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->Owner()->ActiveInHierarchy(); }
bool BoxShown(const BundleAssetPatchDev& title) { return title.titleMsgBox && title.titleMsgBox->Owner()->ActiveSelf(); }
// The input sits inside the panel, so both flags must be on. The first check also guards the reads
// through msgPanel after it.
bool NickShown(const PrologueControl& prologue) {
    return prologue.msgPanel && prologue.msgPanel->Owner()->ActiveSelf() && prologue.msgPanel->nickBase->ActiveSelf();
}

TEST_F(TitleTest, FirstVisitLoadsTheFourBundlesInOrderAndTheSecondNone) {
    BundleAssetPatchDev* first = OpenTitle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->loadedBundles, (std::vector<std::string>{"bgm", "zones", "land", "material"}));
    EXPECT_TRUE(GameInstance::isBundleLoaded);
    EXPECT_EQ(BundleSceneLoader::LoadSceneFromBundle("Farm_901"), "Farm_901");
    EXPECT_EQ(BundleSceneLoader::LoadSceneFromBundle("Farm_999"), "");

    // The loaded flag is static and outlives the first scene, while loadedBundles belongs to one
    // title. The second title therefore has an empty list and still has to show a full progress
    // bar.
    BundleAssetPatchDev* second = OpenTitle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->loadedBundles.empty());
    EXPECT_FLOAT_EQ(second->progressBar->value, 1.0f);
}

TEST_F(TitleTest, MaintenanceLeavesTheBaseAddressUnset) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // Opening the title has already taken a base address from the loopback server. It is cleared
    // here so that the empty URL below is the result of the maintenance answer.
    HttpManager::ResetForNewRun();
    // The notice shows local times, so the offset is fixed to make the expected text independent
    // of the machine.
    engine::Device::SetUtcOffsetSeconds(0);
    title->Server_OnEnter(R"({"err":0,"maintenance":1,"startUt":1700000000,"duration":3600,"market":"",)"
                          R"("url":"http://127.0.0.1:1/"})");
    EXPECT_EQ(HttpManager::URL(), "");
    EXPECT_TRUE(BoxShown(*title));
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
    // The start, 1700000000, is 22:13:20 in UTC; 3600 seconds later it is 23:13:20. The text shows
    // hours and minutes.
    EXPECT_EQ(driver.ReadText("Canvas/TitleMessageBox/updateMsg/updatedCommentT"),
              DebugUtil::Format(PopupText(1010018), "22:13", "23:13"));
    ASSERT_TRUE(driver.Click("Canvas/TitleMessageBox/confirmBtn"));
    EXPECT_TRUE(engine::Device::QuitRequested());
    engine::Device::Reset();
}

TEST_F(TitleTest, MarketNoticeTakesTheAddressAndOpensOnlySafeLinks) {
    struct Case {
        const char* market;
        bool opened;
    } cases[] = {{"https://store.example.com/app", true}, {"market://details?id=farm", true},
                 {"file:///etc/passwd", false}, {"javascript:alert(1)", false}};
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    for (const Case& c : cases) {
        // Clears the links opened by the case before, so the count below belongs to this case
        // alone.
        engine::Device::Reset();
        title->Server_OnEnter(std::string(R"({"err":0,"maintenance":0,"market":")") + c.market +
                              R"(","url":"http://127.0.0.1:9/"})");
        // Unlike maintenance, a market notice still hands over the address, whether or not its
        // link is one that opens.
        EXPECT_EQ(HttpManager::URL(), "http://127.0.0.1:9/") << c.market;
        EXPECT_TRUE(BoxShown(*title)) << c.market;
        EXPECT_EQ(title->titleMsgBox->updatedCommentT->text, DebugUtil::Format(PopupText(1010007), "Google Play"));
        title->titleMsgBox->RunConfirm();
        // The https and market links are opened once; the file and javascript ones leave the list
        // empty though the same button was confirmed.
        EXPECT_EQ(engine::Device::OpenedLinks().size(), c.opened ? 1u : 0u) << c.market;
        // The update box stays open after its link.
        EXPECT_TRUE(BoxShown(*title)) << c.market;
    }
}

TEST_F(TitleTest, LoginButtonsFollowTheStoredAccount) {
    struct Case {
        const char* name;
        const char* account;
        const char* mail;
        bool google;
        bool guest;
        int centred;  // -1: both in place
    } cases[] = {{"none", "", "", true, true, -1},
                 {"guest", "guest-1", "", false, true, 1},
                 {"linked", "acc-2", "farmer@example.com", true, false, 0}};
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // Measured before an account is stored, when both buttons stand in their places; the loop
    // compares against these positions.
    const glm::vec3 google = title->loginButtons[0]->Owner()->Position();
    const glm::vec3 guest = title->loginButtons[1]->Owner()->Position();
    for (const Case& c : cases) {
        PrefsSave::SetString(SaveKey::ACCOUNT, c.account);
        PrefsSave::SetString(SaveKey::MAILADDRESS, c.mail);
        BundleAssetPatchDev* fresh = OpenTitle();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(Shown(fresh->loginButtons[0]), c.google) << c.name;
        EXPECT_EQ(Shown(fresh->loginButtons[1]), c.guest) << c.name;
        if (c.centred >= 0) {
            // A button left alone moves to the midpoint of the two places: from x 300 and 780, for
            // example, it would stand at 540.
            EXPECT_FLOAT_EQ(fresh->loginButtons[c.centred]->Owner()->Position().x, (google.x + guest.x) / 2) << c.name;
        }
    }
}

TEST_F(TitleTest, AFailedLoginStepDisablesTheButtonsUntilTheMessageCloses) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // The title installs this callback while opening. Calling it by hand plays a failed login step
    // without a request to the server.
    ASSERT_TRUE(LoginManager::onDel);
    LoginManager::onDel(LoginManager::FailLogin);
    EXPECT_FALSE(title->loginButtons[0]->interactable);
    EXPECT_TRUE(BoxShown(*title));
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
    // One box serves both errors and updates, so the test also checks that the other half is
    // hidden.
    EXPECT_TRUE(driver.IsShown("Canvas/TitleMessageBox/errorMsg"));
    EXPECT_FALSE(driver.IsShown("Canvas/TitleMessageBox/updateMsg"));
    EXPECT_EQ(driver.ReadText("Canvas/TitleMessageBox/errorMsg/errorCommentT"), PopupText(1010006));
    EXPECT_EQ(driver.ReadText("Canvas/TitleMessageBox/confirmBtn/btnT"), PopupText(1001));
    ASSERT_TRUE(driver.Click("Canvas/TitleMessageBox/confirmBtn"));
    EXPECT_FALSE(BoxShown(*title));
    EXPECT_TRUE(title->loginButtons[0]->interactable);
    EXPECT_TRUE(title->loginButtons[1]->interactable);
}

// A player who pokes at a fresh title cannot reach the controls that wipe the settings.
TEST_F(TitleTest, DeveloperControlsAnswerOnlyInDeveloperMode) {
    constexpr const char* kDevLogin = "Canvas/Dev/DevClient/CreateUser/DevLogin";
    constexpr const char* kOffline = "Canvas/Dev/DevClient/Offline";
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "player");
        // Set before the title opens, together with the account, so that the new scene starts in
        // the mode under test.
        Data().SetIsDebugMode(developer);
        PrefsSave::SetString(SaveKey::ACCOUNT, "guest-3");
        BundleAssetPatchDev* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        title->nick->text = "42";
        // Refused in both modes: even a developer has to press Network first, which brings this
        // button up further down.
        EXPECT_FALSE(driver.Click(kDevLogin));
        EXPECT_EQ(driver.IsShown(kOffline), developer);
        EXPECT_EQ(driver.IsShown("Canvas/Dev/Network"), developer);
        EXPECT_EQ(driver.IsShown("Canvas/Dev/DevUtils/ServerT"), developer);
        EXPECT_EQ(driver.Click("Canvas/Dev/Network"), developer);
        EXPECT_EQ(driver.IsShown(kDevLogin), developer);
        EXPECT_EQ(driver.IsShown("Canvas/Dev/DevClient/SetServerAddress/SetServer"), developer);
        if (!developer) EXPECT_EQ(PrefsSave::GetString(SaveKey::ACCOUNT), "guest-3");
    }
    // Developer mode shows the button but the test does not press it again, so neither pass may
    // have sent the request.
    EXPECT_TRUE(game.RequestsTo("dev-login").empty());
}

TEST_F(TitleTest, ARefusedGoogleLoginShowsTheMessageAndGivesTheButtonsBack) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // Starts from disabled buttons, so that finding them enabled at the end shows that closing the
    // message gave them back.
    title->ActiveLoginButtons(false);
    title->Server_OnLoginGoogle(R"({"err":3})");
    EXPECT_TRUE(BoxShown(*title));
    EXPECT_FALSE(title->loginButtons[0]->interactable);
    title->titleMsgBox->RunConfirm();
    EXPECT_TRUE(title->loginButtons[0]->interactable);
    EXPECT_TRUE(title->loginButtons[1]->interactable);
}

// The picture covers the screen with its proportions kept; one taller than the screen
// is moved down by at most a fifth of the screen. The canvas scales its 1080-wide layout
// to the screen's width, so the picture's middle starts at 960 of its units.
TEST_F(TitleTest, TitlePictureFitsTheScreen) {
    // The picture is twice as tall as wide. On 1080x1920 the width decides and gives 2160 in
    // height; on 540x1920 the height decides and gives 960 in width, with nothing to move. On
    // 1920x1080 the shift reaches its limit, 1080 / 5 = 216.
    struct Case {
        int w, h;
        glm::vec2 pixels;
        float down;
    } cases[] = {{1080, 1920, {1080, 2160}, 40}, {1920, 1080, {1920, 3840}, 216}, {540, 1920, {960, 1920}, 0},
                 {720, 1280, {720, 1440}, 26.625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        engine::Device::SetScreenSize(c.w, c.h);
        BundleAssetPatchDev* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        // Pixels per canvas unit. For a width of 720 it is 2/3, so the middle starts at 640 and
        // ends at 640 - 26.625 = 613.375; y grows upwards, hence the minus.
        const float s = static_cast<float>(c.w) / 1080.0f;
        const glm::vec2 shown = title->titleImg->Rect()->Screen().Size();
        EXPECT_NEAR(shown.x, c.pixels.x, 0.01f);
        EXPECT_NEAR(shown.y, c.pixels.y, 0.01f);
        EXPECT_NEAR(title->titleImg->Owner()->Position().y, 960.0f * s - c.down, 0.01f);
    }
    engine::Device::Reset();
}

TEST_F(TitleTest, GoogleAccountWithNoneStoredEndsInThePrologue) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // Boot launched a store without items. The road of a new player needs the purchase manager
    // ready, so the rows are put on sale before the answer arrives.
    SellShopRows();
    title->Server_OnLoginGoogle(R"({"err":0,"account":"","password":""})");
    // On failure the message tells whether the store was missing or not ready, the likely reasons
    // for staying on the title.
    EXPECT_TRUE(RunUntilScene("Prologue")) << ActiveScene() << " store " << (StoreManager::Instance != nullptr)
                                           << (StoreManager::Instance && StoreManager::Instance->IsReadyProduct());
    EXPECT_FALSE(Data().IsAccountCreated());
}

TEST_F(TitleTest, TheReadyLineBlinks) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->loadingMessage->text, "Tap a button to start");
    SimpleBlink* blink = title->loadingMessage->Owner()->GetComponent<SimpleBlink>();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->isRun);
    const float before = title->loadingMessage->color.a;
    // Compares the alpha at two moments. If the blink's period changes, pick a frame count that
    // does not land on the same alpha again.
    host->RunFrames(10);
    EXPECT_NE(title->loadingMessage->color.a, before);
}

TEST_F(TitleTest, FrameTimeProbeAveragesTheWindowsAfterTheSecond) {
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    CheckTickTime* probe = title->Owner()->GetComponent<CheckTickTime>();
    ASSERT_NE(probe, nullptr);
    // No frame runs between OpenTitle and this line, so the probe must have finished by the time
    // the title reports itself ready.
    EXPECT_TRUE(probe->isComplete);
    EXPECT_EQ(probe->deviceTick.size(), 6u);
    EXPECT_NEAR(probe->result, 1.0f / 60.0f, 1e-5f);
    EXPECT_TRUE(title->isReadyTickCheck);
}

TEST_F(TitleTest, PrologueFirstVisitPlantsThenNicknameOnTheSecond) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    // The first frame swaps the scene in; the second gives the new scene's controls one more
    // update before they are read.
    host->RunFrames(2);
    auto first = engine::FindObjectsOfType<PrologueControl>();
    ASSERT_EQ(first.size(), 1u);
    for (int32_t unit : PrologueControl::StarterUnits) {
        // A starter's plant id is its unit id times 100, so unit 1001 has plant 100100. The cast
        // widens before multiplying.
        EXPECT_NE(User().GetPlant(static_cast<int64_t>(unit) * 100), nullptr) << unit;
    }
    EXPECT_TRUE(Data().isTutoMode);
    EXPECT_TRUE(first[0]->msgPanel->Owner()->ActiveSelf());
    EXPECT_EQ(first[0]->msgPanel->curState, MessagePanel::State::StartTutorial);
    EXPECT_FALSE(first[0]->msgPanel->nickBase->ActiveSelf());
    const int32_t plants = User().PlantCounts();

    // Stands for the return from the tutorial battle. It also gives the prologue a value to clear,
    // checked below as None.
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    host->RunFrames(2);
    auto second = engine::FindObjectsOfType<PrologueControl>();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(NickShown(*second[0]));
    EXPECT_TRUE(second[0]->msgPanel->confirmAction == &MessagePanel::ConfirmChangeNick);
    // The tutorial flag left by the first visit leads the second to the nickname, so the starters
    // must not be handed out twice.
    EXPECT_EQ(User().PlantCounts(), plants);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::None);
    EXPECT_FALSE(Data().isTutoMode);
}

TEST_F(TitleTest, PrologueTutorialBattleGetsTheTutorialDropCaps) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    host->RunFrames(2);
    auto found = engine::FindObjectsOfType<PrologueControl>();
    ASSERT_EQ(found.size(), 1u);
    ZoneManager& zones = *GameInstance::ZoneManager();
    // Leftovers from another zone: StartTuto has to overwrite the 9 with 0 and empty the box list,
    // not merely leave defaults alone.
    zones.dropChipCap = 9;
    zones.dropBoxs = {84};
    found[0]->StartTuto();
    EXPECT_EQ(zones.curDropZone, PrologueControl::TutoBattleZone);
    EXPECT_EQ(zones.curZoneStar, 0);
    EXPECT_EQ(zones.dropExpCap, 25);
    EXPECT_EQ(zones.dropChipCap, 0);
    EXPECT_TRUE(zones.dropBoxs.empty());
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::Adventure);
    // StartTuto notes where to go next; no frame runs after it here, so the battle scene itself is
    // not loaded.
    EXPECT_EQ(LoadingSceneManager::nextScene, "Main");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "tuto");
}

TEST_F(TitleTest, PrologueWithAStoredAccountOpensNothing) {
    // Stored before the load, because the prologue decides while opening whether to show its
    // panel.
    Data().SetAccount("acc-1");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    host->RunFrames(2);
    auto found = engine::FindObjectsOfType<PrologueControl>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0]->msgPanel->Owner()->ActiveSelf());
    // The callback is registered even though the panel stays closed, so a login step can still
    // report; TearDown clears it.
    EXPECT_TRUE(LoginManager::onDel);
}

// Replaces the fixture's SetUp without calling it, since that would boot a second time and with
// the network on.
class OfflineTitleTest : public TitleTest {
protected:
    void SetUp() override { Boot(true); }
};

// Offline the prologue gives nothing by itself and the battle is not in tutorial mode:
// the tutorial control puts the starter plants into the first deck, once.
TEST_F(OfflineTitleTest, TutorialControlPutsTheStarterPlantsIntoTheFirstDeck) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    host->RunFrames(2);
    auto found = engine::FindObjectsOfType<PrologueControl>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(User().PlantCounts(), 0);
    found[0]->StartTuto();
    // Plant ids are unit ids times 100, which the loop checks in reverse: 120300 / 100 is unit
    // 1203.
    const std::vector<int64_t> starters{100100, 120100, 120300, 130300};
    for (int64_t plant : starters) {
        ASSERT_NE(User().GetPlant(plant), nullptr) << plant;
        EXPECT_EQ(User().GetPlant(plant)->unitId, plant / 100);
        EXPECT_EQ(User().GetPlant(plant)->rank, 1);
    }
    ASSERT_NE(User().GetDeck(0), nullptr);
    // A deck has five places; the four starters fill it in order and the 0 marks the place left
    // empty.
    EXPECT_EQ(User().GetDeck(0)->plants, (std::vector<int64_t>{100100, 120100, 120300, 130300, 0}));
    EXPECT_EQ(User().deckSets.size(), 3u);
    EXPECT_FALSE(Data().isTutoMode);
    EXPECT_EQ(LoadingSceneManager::addNextScene, "tuto");

    // A second try after a lost battle neither doubles the plants nor touches the deck.
    User().SetDeck(0, {120300, 0, 0, 0, 0});
    // The deck was cut to one plant just before, so a second filling would show up as the four
    // starters again.
    found[0]->StartTuto();
    EXPECT_EQ(User().PlantCounts(), 4);
    EXPECT_EQ(User().GetDeck(0)->plants, (std::vector<int64_t>{120300, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace titletest
