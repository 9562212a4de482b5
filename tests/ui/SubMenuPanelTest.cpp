// The garden object menu: taking a planted unit back, the upgrade notice and its
// once-a-second countdown, the close lock and the small tables it reads.
#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "ui/FractureControl.h"
#include "ui/SubMenuPanel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Builds the garden object menu by hand and checks its notice, countdown, closing rules and
// pulses. SetUp leaves the menu closed, and tests open it through ShowSubMenu or StartUpgrade. The
// countdown needs running frames and reads elapsed time from the game clock, so a test can jump
// the clock and then run frames to let the menu notice. The two colours are plain, distinct values
// that show which branch of the notice ran.
const glm::vec4 kConfirm{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kReject{1.0f, 0.0f, 0.0f, 1.0f};

// Holds the menu under test and a counter raised by the upgrade's completion callback.
class SubMenuPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeHub(UIManager::UseType::Lobby);
        engine::SceneObject* object = engine::SceneObject::Create("SubMenuPanel", hub->Owner());
        menu = object->AddComponent<SubMenuPanel>();
        menu->confirmC = kConfirm;
        menu->rejectC = kReject;
        engine::SceneObject* board = engine::SceneObject::Create("shortMenu", object);
        menu->shortT = engine::SceneObject::Create("shortT", engine::SceneObject::Create("frame", board))
                           ->AddComponent<engine::Text>();
        // The notice is shown or hidden through this text's parent, so the text needs a holder of
        // its own.
        menu->upNoticeT = engine::SceneObject::Create("upNoticeT", engine::SceneObject::Create("notice", object))
                              ->AddComponent<engine::Text>();
        menu->upButton = engine::SceneObject::Create("upButton", object)->AddComponent<engine::Button>();
        menu->barOverT = engine::SceneObject::Create("barOverT", object)->AddComponent<engine::Text>();
        menu->barFront = engine::SceneObject::Create("barFront", object)->AddComponent<engine::Image>();
        engine::SceneObject* finish = engine::SceneObject::Create("finButton", object);
        finish->SetActive(false);
        menu->finButton = finish;
        // The price text sits two levels below the finish button; the pulse test relies on that
        // depth to find the button again.
        menu->finGemT = engine::SceneObject::Create("finGemT", engine::SceneObject::Create("label", finish))
                            ->AddComponent<engine::Text>();
        // Deactivated last, so the menu starts closed.
        object->SetActive(false);
    }

    // An upgrade of `seconds` started now, with a completion that counts its runs.
    void StartUpgrade(float seconds) {
        // The upgrade's fields are written directly, without ShowSubMenu, and the menu is
        // activated last so that they are complete before it runs.
        menu->barTime = seconds;
        menu->startStamp = Data().GetTimeNowUt();
        menu->bAction = [this] { ++completions; };
        menu->isLap = true;
        menu->Owner()->SetActive(true);
    }

    SubMenuPanel* menu = nullptr;
    int completions = 0;
};

TEST_F(SubMenuPanelTest, TimeTextsAndMaximumLevels) {
    // Below an hour the text has minutes and seconds. From an hour on it has hours and minutes,
    // and the seconds are dropped: 3661 reads "1h 1m".
    EXPECT_EQ(SubMenuPanel::GetTimeSting(59), "0m 59s");
    EXPECT_EQ(SubMenuPanel::GetTimeSting(3600), "1h 0m");
    EXPECT_EQ(SubMenuPanel::GetTimeSting(3661), "1h 1m");
    // The last two ids expect 0, the result for an id without a maximum level.
    const std::vector<std::pair<int, int>> levels = {{11005, 25}, {11009, 25}, {11006, 20}, {11007, 20}, {11001, 10},
                                                     {11012, 10}, {11013, 10}, {10001, 0},  {11014, 0}};
    for (auto [sid, level] : levels) EXPECT_EQ(SubMenuPanel::GetMaxLevel(sid), level) << sid;
}

TEST_F(SubMenuPanelTest, UpgradeNoticeByPriceAndGold) {
    User().userData->player.gold = 500;
    // A price of 0 means there is nothing to buy: the button is disabled and the notice hidden,
    // whatever the gold.
    menu->SetUpgradeNotice(0, 60);
    EXPECT_FALSE(menu->upButton->interactable);
    EXPECT_FALSE(menu->upNoticeT->Owner()->Parent()->ActiveSelf());

    // Exactly enough gold counts as enough.
    menu->SetUpgradeNotice(500, 90);
    EXPECT_TRUE(menu->upButton->interactable);
    EXPECT_TRUE(menu->upNoticeT->Owner()->Parent()->ActiveSelf());
    EXPECT_EQ(menu->upNoticeT->text, Fmt(1010201, "500", "1m 30s"));
    EXPECT_EQ(menu->upNoticeT->color, kConfirm);

    // One gold short. The text changes to one that takes only the price, and the colour to the
    // reject one.
    menu->SetUpgradeNotice(501, 0);
    EXPECT_EQ(menu->upNoticeT->text, Fmt(1010208, "501"));
    EXPECT_EQ(menu->upNoticeT->color, kReject);
}

TEST_F(SubMenuPanelTest, CountdownPricesTheFinishAndCompletesOnce) {
    StartUpgrade(30.0f);
    // Just over a second, so that the once-a-second countdown has run at least once.
    host->RunSeconds(1.1f);
    // The price follows the time left, not the full 30 seconds.
    EXPECT_EQ(menu->finGem, GameUtil::CalGemPerTime(30 - menu->lapTime));
    EXPECT_EQ(menu->finGem, 1);
    EXPECT_EQ(menu->finGemT->text, "x1");
    EXPECT_TRUE(menu->finGemT->Owner()->Parent()->Parent()->ActiveSelf());

    // The game clock jumps past the end (a long pause): one completion, a full bar.
    static_cast<engine::ManualClock&>(host->GetClock()).Advance(120.0);
    // Runs long enough for several more countdown steps, so a completion that fired on each of
    // them would count above 1.
    host->RunSeconds(3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(menu->isLap);
    EXPECT_EQ(menu->barOverT->text, Label(1010374));
    EXPECT_FLOAT_EQ(menu->barFront->Owner()->LocalScale().x, 1.0f);
    EXPECT_FALSE(menu->finGemT->Owner()->Parent()->Parent()->ActiveSelf());
}

TEST_F(SubMenuPanelTest, CloseLockHoldsTheMenuUntilForcedOrCleared) {
    menu->ShowSubMenu(SubMenuPanel::InfoType::UpgradeDeco, nullptr);
    menu->SetCloseLock(true);
    // An unforced hide is ignored while the lock is on; the forced one below gets through.
    menu->HideStructInfo(false);
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
    menu->HideStructInfo(true);
    EXPECT_FALSE(menu->Owner()->ActiveSelf());

    menu->ShowSubMenu(SubMenuPanel::InfoType::UpgradeDeco, nullptr);
    menu->SetCloseLock(false);  // clearing the lock closes the menu
    EXPECT_FALSE(menu->Owner()->ActiveSelf());

    menu->ShowSubMenu(SubMenuPanel::InfoType::UpgradeDeco, nullptr);
    // The menu was opened with no object, so the id it is looking at is set by hand. Only a call
    // with that same id closes it.
    menu->curId = 11005;
    menu->CheckIsLookThis(11006);
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
    menu->CheckIsLookThis(11005);
    EXPECT_FALSE(menu->Owner()->ActiveSelf());
}

TEST_F(SubMenuPanelTest, OpeningPulsesBackToItsScale) {
    menu->ShowSubMenu(SubMenuPanel::InfoType::None, nullptr);
    // Opening enlarges the menu at once; the frames that follow bring it back to 1 and end the
    // pulse.
    EXPECT_FLOAT_EQ(menu->Owner()->LocalScale().x, 1.2f);
    Frames(30);
    EXPECT_FLOAT_EQ(menu->Owner()->LocalScale().x, 1.0f);
    EXPECT_FALSE(menu->isPump);
}

TEST_F(SubMenuPanelTest, TheFinishButtonPulsesOnlyWhilePumped) {
    // Kept here because the menu's own reference is cleared below.
    engine::SceneObject* finish = menu->finButton.Get();
    auto* pulse = finish->AddComponent<FractureControl>();
    pulse->loopAction = FractureControl::LoopAction::Updown;
    pulse->SetEnabled(false);
    // Found through its price text when the layout does not name it.
    menu->finButton = nullptr;
    // Restores the missing reference by climbing from the price text, then switches the pulse on.
    menu->SetCompleteButtonPump(true);
    EXPECT_EQ(menu->finButton.Get(), finish);
    EXPECT_TRUE(pulse->IsEnabled());
    // Stands for a pulse caught halfway. Stopping has to reset the scale, or the button would stay
    // slightly enlarged.
    finish->SetLocalScale(glm::vec3(1.07f));
    menu->SetCompleteButtonPump(false);
    EXPECT_FALSE(pulse->IsEnabled());
    EXPECT_FLOAT_EQ(finish->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace uitest
