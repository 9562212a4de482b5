// The lobby and battle scenes as shipped: the hub under the canvas in its role, and
// the popup's controls at the paths scripts use, wired to the popup.
#include <string>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;

class ShippedLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneManager::Reset();
        engine::Resources::SetRoot(std::string(UI_SOURCE_DIR) + "/resources");
        host->AddFrameStartHook(&engine::SceneManager::Tick);
    }
    void TearDown() override {
        UiFixture::TearDown();
        engine::SceneManager::Reset();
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
        UIManager* shipped = UIManager::instance.Get();
        ASSERT_NE(shipped, nullptr);
        EXPECT_EQ(shipped->uType, c.role);
        ASSERT_TRUE(shipped->msgPanel);
        MessagePanel& p = *shipped->msgPanel;
        EXPECT_FALSE(driver.IsShown(kPopup));
        for (const char* field : {"messageBase", "dialogBase", "nickBase", "noticeBase", "messageBase/notice",
                                  "messageBase/requestFace/requestLvT", "messageBase/curTip"}) {
            EXPECT_NE(engine::UiDriver::Find(kPopup + field), nullptr) << field;
        }
        EXPECT_TRUE(p.messageBase && p.dialogBase && p.nickBase && p.noticeBase && p.notice && p.requestFace &&
                    p.requestLvT && p.curTip);
        EXPECT_EQ(p.stars.size(), 5u);

        int confirmed = 0;
        p.ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++confirmed; }, true);
        EXPECT_EQ(Shown(kBase + "notice"), "#1010607 {0}|{1}|{2}|{3}");
        EXPECT_EQ(LabelOf(kOk), Label(1001));
        ASSERT_TRUE(driver.Click(kOk));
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
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    Frames(2);
    User().userData->player.stamina = 0;
    User().userData->player.staminaUt = kNow;
    ASSERT_TRUE(driver.Click("Canvas/UIManager/lobbyBottom/plotStormBtn"));
    EXPECT_EQ(UIManager::instance->msgPanel->curState, S::NotEnoughStamina);
    EXPECT_TRUE(driver.IsShown(kPopup));
}

}  // namespace
}  // namespace uitest
