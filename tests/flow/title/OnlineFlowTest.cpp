// The player's roads against the loopback game server, driven through the scenes'
// controls as a player would.
#include "tests/flow/title/TitleFixture.h"

#include <algorithm>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiDriver.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "ui/MessagePanel.h"

namespace titletest {
namespace {

class OnlineFlowTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        SellShopRows();
    }

    bool RunUntilShown(const std::string& path) {
        return host->RunUntil([&] { return driver.IsShown(path); }, 4000);
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : game.Requests()) paths.push_back(request.path);
        return paths;
    }

    static bool Interactable(const std::string& path) {
        engine::SceneObject* object = engine::UiDriver::Find(path);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }

    // The prologue's nickname input: typed once the store let its button on, then confirmed.
    bool EnterNick(const std::string& nick) {
        return RunUntilShown(kNick) && host->RunUntil([&] { return Interactable(kNick + "nickConfirm"); }, 4000) &&
               driver.Type(kNick + "nickField", nick) && driver.Click(kNick + "nickConfirm");
    }

    const std::string kNick = "Canvas/MessagePanel/nickBase/";
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
};

TEST_F(OnlineFlowTest, NewGuestReachesTheTutorialFarmThenStopsBeforeTheBattle) {
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(HttpManager::URL(), game.BaseAddress());
    ASSERT_TRUE(driver.Click("Canvas/Login/Guest"));
    ASSERT_TRUE(RunUntilScene("Prologue"));
    ASSERT_TRUE(RunUntilShown("Canvas/MessagePanel/messageBase"));
    const CompanionContents* companions = ContentsManager::Companions();
    ASSERT_NE(companions, nullptr);
    for (int32_t unit : PrologueControl::StarterUnits) {
        EXPECT_NE(User().GetPlant(static_cast<int64_t>(unit) * 100), nullptr) << unit;
        // A starter plant without its row has no body on the farm and none in battle.
        EXPECT_TRUE(companions->Contain(unit)) << unit;
    }
    ASSERT_TRUE(driver.Click("Canvas/MessagePanel/messageBase/closeBtn"));
    ASSERT_TRUE(RunUntilScene("Lobby"));
    EXPECT_TRUE(RunUntilShown("Canvas/UIManager/TutorialTip"));
    // The tutorial raid's result and the nickname input are not built yet: the road
    // ends in the tutorial farm.
    GTEST_LOG_(INFO) << "stopped before the tutorial raid (its result screen is not built yet)";
}

TEST_F(OnlineFlowTest, AfterTheTutorialTheNicknameRegistersAndTheChainReachesTheLobby) {
    // The store sells in yen; registration carries the store's currency.
    SellShopRows("JPY");
    ASSERT_NE(OpenTitle(), nullptr);
    // What the tutorial battle leaves behind: the tutorial played, no account yet.
    Data().isTutoMode = true;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
    ASSERT_TRUE(EnterNick("Farmer"));
    ASSERT_TRUE(RunUntilScene("Lobby"));
    EXPECT_TRUE(Data().IsAccountCreated());
    const std::vector<std::string> paths = Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/api/register"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/api/load-league"), paths.end());
    ASSERT_EQ(game.RequestsTo("register").size(), 1u);
    EXPECT_NE(game.RequestsTo("register")[0].body.find(R"("currency":"JPY")"), std::string::npos);
}

// The entry server did not answer usefully when the title opened: the press asks again.
TEST_F(OnlineFlowTest, AGuestPressWithoutABaseAddressAsksForTheEntryAnswerFirst) {
    PrefsSave::SetString(SaveKey::ACCOUNT, "acc-7");
    game.AnswerOnce("enter2", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
    ASSERT_NE(OpenTitle(), nullptr);
    ASSERT_FALSE(LoginManager::HasBaseAddress());
    ASSERT_TRUE(driver.Click("Canvas/Login/Guest"));
    ASSERT_TRUE(RunUntilScene("Lobby"));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/enter2", "/enter2", "/api/login", "/api/load-user",
                                                 "/api/load-league"}));
}

TEST_F(OnlineFlowTest, AGuestPressThatStillFindsNoServerGetsTheMessageAndItsButtonsBack) {
    PrefsSave::SetString(SaveKey::ACCOUNT, "acc-7");
    game.AnswerOnce("enter2", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
    game.AnswerOnce("enter2", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
    BundleAssetPatchDev* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(driver.Click("Canvas/Login/Guest"));
    ASSERT_TRUE(RunUntilShown("Canvas/TitleMessageBox"));
    EXPECT_FALSE(title->loginButtons[1]->interactable);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/enter2", "/enter2"}));
    ASSERT_TRUE(driver.Click("Canvas/TitleMessageBox/confirmBtn"));
    EXPECT_TRUE(title->loginButtons[1]->interactable);
    EXPECT_EQ(ActiveScene(), "Title");
}

// The nickname is not lost when the entry answer was missing: the registration asks for
// it again, and a second miss shows the registration error.
TEST_F(OnlineFlowTest, ANicknameWithoutABaseAddressAsksForTheEntryAnswerFirst) {
    for (bool entryAnswers : {true, false}) {
        SCOPED_TRACE(entryAnswers ? "answers" : "still refused");
        game.ClearRequests();
        PrefsSave::DeleteKey(SaveKey::ACCOUNT);
        HttpManager::ResetForNewRun();
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        game.AnswerOnce("enter2", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
        if (!entryAnswers) game.AnswerOnce("enter2", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
        ASSERT_NE(OpenTitle(), nullptr);
        ASSERT_FALSE(LoginManager::HasBaseAddress());
        Data().isTutoMode = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Prologue"));
        ASSERT_TRUE(EnterNick("Farmer"));
        if (entryAnswers) {
            ASSERT_TRUE(RunUntilScene("Lobby"));
            EXPECT_EQ(game.RequestsTo("register").size(), 1u);
        } else {
            ASSERT_TRUE(host->RunUntil([&] { return driver.ReadText(kNick + "nickGuideT") == PopupText(1010846); }, 4000));
            EXPECT_TRUE(game.RequestsTo("register").empty());
            // The player can try again.
            EXPECT_TRUE(Interactable(kNick + "nickConfirm"));
        }
        EXPECT_EQ(game.RequestsTo("enter2").size(), 2u);
    }
}

TEST_F(OnlineFlowTest, StoredAccountGoesThroughTheLoginChainToTheLobby) {
    PrefsSave::SetString(SaveKey::ACCOUNT, "acc-7");
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_FALSE(driver.IsShown("Canvas/Login/Google"));
    ASSERT_TRUE(driver.Click("Canvas/Login/Guest"));
    ASSERT_TRUE(RunUntilScene("Lobby"));
    const std::vector<std::string> paths = Paths();
    EXPECT_EQ(std::vector<std::string>(paths.begin() + 1, paths.end()),
              (std::vector<std::string>{"/api/login", "/api/load-user", "/api/load-league"}));
}

}  // namespace
}  // namespace titletest
