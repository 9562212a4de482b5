// The popup's confirm pump, its close rules and the flags a popup leaves behind.
#include <string>

#include "screens/ShopPanel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;

// Adds a shop to the popup's scene, so a confirmed purchase has somewhere to lead. The shop starts
// inactive and is given to the hub while the hub is being built; one frame then runs before the
// test begins.
class MessagePanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneObject* shopObject = engine::SceneObject::Create("ShopPanel", canvas);
        shopObject->SetActive(false);
        shop = shopObject->AddComponent<ShopPanel>();
        MakeHub(UIManager::UseType::Lobby, nullptr, [shopObject](UIManager& h) { h.shopPanel = shopObject; });
        Frames(1);
    }

    // Its curSelect stays -1 until the shop is opened, which is how the pump test sees that
    // nothing happened early.
    ShopPanel* shop = nullptr;
};

TEST_F(MessagePanelTest, OkPumpsTheLayoutForSixFramesThenOpensTheShopOnce) {
    Popup().ShowMessagePanel(S::NotEnoughGold);
    ASSERT_TRUE(driver.Click(kOk));
    engine::SceneObject* base = Popup().messageBase.Get();
    // The press itself already sets the scale, before any frame runs: 1.2 x 0.97 = 1.164.
    EXPECT_FLOAT_EQ(base->LocalScale().x, 1.2f * 0.97f);
    // Five frames of the six: the popup must stay and the shop must stay untouched in each,
    // whichever button is pressed.
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        // Presses during the pump are used up without effect.
        EXPECT_TRUE(driver.Click(kOk));
        EXPECT_TRUE(driver.Click(kCancel));
        Frames(1);
        EXPECT_TRUE(driver.IsShown(kPopup));
        EXPECT_EQ(shop->curSelect, -1);
    }
    // Fits one factor of 0.97 at the press and one in each frame: 1.2 x 0.97^5 is about 1.030,
    // while 1.2 x 0.97^6 is about 0.9996, just under 1.
    EXPECT_LT(base->LocalScale().x, 1.0f);
    // The sixth frame does everything at once: it hides the popup, opens the shop on selection 1,
    // puts the scale back to 1 and clears isPump.
    Frames(1);
    EXPECT_FALSE(driver.IsShown(kPopup));
    EXPECT_TRUE(driver.IsShown("Canvas/ShopPanel"));
    EXPECT_EQ(shop->curSelect, 1);
    EXPECT_FLOAT_EQ(base->LocalScale().x, 1.0f);
    EXPECT_FALSE(Popup().isPump);
}

TEST_F(MessagePanelTest, DelegateWithoutCancelConfirmsOnceThroughItsSingleButton) {
    int called = 0;
    Popup().ShowDelegateMessagePanel(S::GetGiftBox, 0, [&] { ++called; }, false);
    EXPECT_FALSE(driver.IsShown(kOk));
    EXPECT_FALSE(driver.IsShown(kCancel));
    ASSERT_TRUE(driver.Click(kClose));
    Frames(2);
    // Pressed two frames into the pump. It must neither restart the count nor confirm again: 2 + 3
    // frames still give 0 calls, the sixth gives 1, and ten more add nothing.
    EXPECT_TRUE(driver.Click(kClose));
    Frames(3);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(driver.IsShown(kPopup));
    Frames(10);
    EXPECT_EQ(called, 1);
}

TEST_F(MessagePanelTest, DelegateCancelOnlyCloses) {
    int called = 0;
    Popup().ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++called; }, true);
    ASSERT_TRUE(driver.Click(kCancel));
    EXPECT_FALSE(driver.IsShown(kPopup));
    // Longer than the six-frame pump, so a callback that was only delayed would be caught here.
    Frames(10);
    EXPECT_EQ(called, 0);
}

// Cancel has no pump: the second callback has run and the popup is hidden before any frame passes,
// while OK would need six frames.
TEST_F(MessagePanelTest, DoubleDelegateRunsTheSecondCallbackOnCancelAtOnce) {
    int first = 0, second = 0;
    Popup().ShowDoubleDelegateMessagePanel(S::CheckSaveEdit, [&] { ++first; }, [&] { ++second; });
    ASSERT_TRUE(driver.Click(kCancel));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(driver.IsShown(kPopup));
    Frames(10);
    EXPECT_EQ(first, 0);
}

TEST_F(MessagePanelTest, ReturnTitleCanOnlyBeLeftToTheTitle) {
    Popup().ShowConfirmMessagePanel(S::ReturnTitle);
    ASSERT_TRUE(driver.Click(kClose));
    // The close press confirmed: the popup stays until the pump ends.
    Frames(5);
    EXPECT_TRUE(driver.IsShown(kPopup));
    EXPECT_FALSE(fader->isReturnTitle);
    Frames(1);
    EXPECT_FALSE(driver.IsShown(kPopup));
    EXPECT_TRUE(fader->isReturnTitle);
}

// Closing from code is not an answer, so the waiting callback must be dropped even though this
// popup's only button would have confirmed it.
TEST_F(MessagePanelTest, CloseStateHidesWithoutRunningAnyAction) {
    int called = 0;
    Popup().ShowDelegateMessagePanel(S::GetGiftBox, 0, [&] { ++called; }, false);
    Popup().ShowMessagePanel(S::Close);
    EXPECT_FALSE(driver.IsShown(kPopup));
    Frames(10);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(fader->isReturnTitle);
}

// A popup that replaces one that left a close flag set must not run the old confirm
// or cancel from its own close button.
TEST_F(MessagePanelTest, AReplacingPopupStartsFromCleanCloseFlags) {
    struct Stale {
        const char* name;
        std::function<void(MessagePanel&)> open;
    };
    int equipCancels = 0;
    // Each entry opens a popup that changes what the close button does. The two that take a
    // callback share one counter, so any run of either shows up in it.
    const std::vector<Stale> stales = {
        {"return to title", [](MessagePanel& p) { p.ShowConfirmMessagePanel(S::ReturnTitle); }},
        {"delegate without cancel", [&](MessagePanel& p) { p.ShowDelegateMessagePanel(S::GetGiftBox, 0, [&] { ++equipCancels; }, false); }},
        {"equipment question", [](MessagePanel& p) { p.ShowEquipMessage("swap?", true); }},
        {"tutorial guide", [&](MessagePanel& p) { p.ShowTutoGuideMessagePannel(S::StartTutorial, [&] { ++equipCancels; }); }},
    };
    for (const Stale& s : stales) {
        SCOPED_TRACE(s.name);
        s.open(Popup());
        // Replaces the first popup without any press, so its flags are still set at this moment
        // and opening has to reset them.
        Popup().ShowMessagePanel(S::NotEnoughEarthElement);
        ASSERT_TRUE(driver.Click(kClose));
        // Being hidden right after the press shows a plain close: a confirming press would keep
        // the popup up for the pump.
        EXPECT_FALSE(driver.IsShown(kPopup));
        Frames(8);
        EXPECT_FALSE(driver.IsShown(kPopup));
        EXPECT_FALSE(fader->isReturnTitle);
        EXPECT_EQ(equipCancels, 0);
    }
}

TEST_F(MessagePanelTest, HidingThePanelDuringThePumpLeavesItUsable) {
    int called = 0;
    Popup().ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++called; }, true);
    ASSERT_TRUE(driver.Click(kOk));
    Frames(2);
    // Interrupts the pump after two of its six frames. The six frames that follow would be enough
    // to finish it, yet the callback must not run.
    Popup().ShowMessagePanel(S::Close);
    Frames(6);
    EXPECT_EQ(called, 0);
    Popup().ShowDelegateMessagePanel(S::UpgradeUnit, 0, [&] { ++called; }, true);
    // The interrupted pump left the layout scaled, so the reopened popup has to start from 1
    // again, and its own pump must then finish in the usual six frames.
    EXPECT_FLOAT_EQ(Popup().messageBase->LocalScale().x, 1.0f);
    ASSERT_TRUE(driver.Click(kOk));
    Frames(6);
    EXPECT_EQ(called, 1);
}

TEST_F(MessagePanelTest, CloseLockFromTheSceneKeepsThePopupOpen) {
    // Unlike the close flags a popup leaves behind, this lock is set before opening and must
    // survive it.
    Popup().closeLock = true;
    Popup().ShowMessagePanel(S::LevelTooLow);
    ASSERT_TRUE(driver.Click(kClose));
    Frames(8);
    EXPECT_TRUE(driver.IsShown(kPopup));
}

TEST_F(MessagePanelTest, TutorialGuideCaptionStaysUntilTheCompletionEmptiesIt) {
    Popup().ShowTutoGuideMessagePannel(S::StartTutorial, [] {});
    EXPECT_EQ(Shown(kBase + "requestFace/requestLvT"), Label(1010611));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(driver.IsShown(kBase + "requestFace/stars" + std::to_string(i)));
    }
    // Opened over the first guide without closing it, so the old caption is really there to be
    // emptied.
    Popup().ShowTutoGuideMessagePannel(S::CompleteTutorial, [] {});
    EXPECT_EQ(Shown(kBase + "requestFace/requestLvT"), "");
}

TEST_F(MessagePanelTest, RunningASlotNeverFilledDoesNothing) {
    Popup().ShowMessagePanel(S::LevelTooLow);
    // Makes sure the cancel slot is empty, so RunCancle has nothing to call; it must return and
    // leave the popup open.
    Popup().cancelAction = nullptr;
    Popup().RunCancle();
    Popup().RunNext();
    Popup().RunNotice();
    EXPECT_TRUE(driver.IsShown(kPopup));
}

}  // namespace
}  // namespace uitest
