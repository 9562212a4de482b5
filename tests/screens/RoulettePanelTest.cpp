// The lucky roulette: prizes from the gift table, the spin drawn on the device, the stop
// offered after a second, the wheel at rest inside the winning sector, "roulette-ads".
#include <cmath>
#include <set>
#include <string>

#include "core/GameInstance.h"
#include "engine/event/BoundCall.h"
#include "engine/loop/Random.h"
#include "player/ItemDataManager.h"
#include "screens/RoulettePanel.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/ResourceTip.h"

namespace screentest {
namespace {

using RT = RoulettePanel::RouletteType;
// The trailing slash lets the names of buttons and slots be appended directly.
const std::string kPanel = "Canvas/UIManager/RoulettePanel/";

// Writes a gift table of three groups with six prizes each, one prize per slot. Within a group no
// two prizes share both item and amount, so a slot's prize identifies it.
std::string GiftTable() {
    std::string rows;
    auto add = [&](int id, int item, int num) {
        rows += std::string(rows.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"type":0,"itemType":)" +
                std::to_string(item) + R"(,"itemNum":)" + std::to_string(num) + "}";
    };
    for (int i = 0; i < 6; ++i) add(101 + i, 43, 10 * (i + 1));
    for (int i = 0; i < 6; ++i) add(401 + i, 84, 100 + i);
    // The lobby group mixes six different items. Five of them have a total on the player, and item
    // 11 is the one whose amount is shown as a percentage.
    const int lobby[6][2] = {{43, 500}, {84, 7}, {74, 30}, {101, 2}, {113, 3}, {11, 20}};
    for (int i = 0; i < 6; ++i) add(301 + i, lobby[i][0], lobby[i][1]);
    return R"({"gifts":[)" + rows + "]}";
}

// Builds a wheel with six slots and the buttons around it. The panel draws the winning slot into
// rSelect and then turns the board until it rests there, so the tests compare the board's angle,
// the request and the player's totals with rSelect. A spin goes through rouletteBtn, then frames
// until stopBtn appears, then stopBtn, and ends when isRun is false.
class RoulettePanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/gift_table", GiftTable()}});
        GameInstance::ItemDataManager()->Start();
        engine::Random::InitState(11);
        // At 30 frames a second, frame counts can be read as time: 30 frames are one second.
        host->SetFrameDelta(1.0f / 30.0f);
        engine::SceneObject* object = Object("RoulettePanel", hub->Owner());
        panel = object->AddComponent<RoulettePanel>();
        hub->adLuckyPanel = panel;
        panel->board = Object("board", object);
        // The order of creation is the slot number, because the board's children are read by
        // index.
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject* slot = Object("slot" + std::to_string(i), panel->board.Get());
            slot->AddComponent<engine::Image>();
            slot->AddComponent<engine::Button>();
            slot->AddComponent<ResourceTip>();
            TextAt("num", slot);
        }
        panel->friendP = TextAt("friendP", object);
        panel->farmNoticeT = TextAt("farmNoticeT", object);
        panel->rouletteBtn = Bound("rouletteBtn", object, "RunRotation");
        panel->stopBtn = Bound("stopBtn", object, "SetStop");
        panel->farmDefaultBtn = ButtonAt("farmDefaultBtn", object, [this] { panel->SelectFarmRouletteType(false); });
        panel->farmDoubleBtn = ButtonAt("farmDoubleBtn", object, [this] { panel->SelectFarmRouletteType(true); });
        object->SetActive(false);
    }
    // Makes a button that calls a panel method by its name, without arguments. Its own click
    // handler is empty, so whatever a click does comes from the bound call, and the text must
    // match the method's name.
    engine::Button* Bound(const std::string& name, engine::SceneObject* parent, const char* method) {
        engine::Button* button = ButtonAt(name, parent, [] {});
        button->onClick.AddBoundListener(engine::BoundCall{engine::Ref<engine::Object>(panel), method, {}});
        return button;
    }
    // Spins and stops as soon as the stop is offered; the frames until it was offered.
    int SpinAndStop() {
        EXPECT_TRUE(driver.Click(kPanel + "rouletteBtn"));
        int frames = 0;
        // The wait is capped at 200 frames, so a stop that is never offered ends in a failed click
        // and not in an endless loop.
        while (!driver.IsShown(kPanel + "stopBtn") && frames < 200) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(driver.Click(kPanel + "stopBtn"));
        host->RunUntil([this] { return !panel->isRun; }, 2000);
        return frames;
    }
    // The drawn angle's distance from the winning slot's angle, in (-180, 180].
    float RestOffset() {
        const float drawn = panel->board->LocalEulerAngles().z;
        const float slot = static_cast<float>(RoulettePanel::rotStep[static_cast<size_t>(panel->rSelect)]);
        // The remainder lies between -360 and 360, so one correction is enough. Drawn 350 against
        // slot 10 gives 340 and then -20; drawn 5 against slot 300 gives -295 and then 65.
        float d = std::fmod(drawn - slot, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }

    RoulettePanel* panel = nullptr;
};

TEST_F(RoulettePanelTest, TheWheelRestsInsideTheWinningSectorAndEverySlotWins) {
    SetOffline(true);
    panel->ShowRoulette(RT::FriendPoint);
    std::set<int> winners;
    // Sixty spins from the fixed seed are enough for the six slots to win at least once, which the
    // last check relies on.
    for (int spin = 0; spin < 60; ++spin) {
        SCOPED_TRACE(spin);
        const int offered = SpinAndStop();
        // No stop in the first second.
        EXPECT_GE(offered, 30);
        EXPECT_FALSE(panel->isRun);
        const float offset = RestOffset();
        // The allowed rest is 31 degrees wide and reaches further to the negative side. Six equal
        // sectors would have 60 degrees each, so a wheel inside this range points at one slot.
        EXPECT_GE(offset, -26.0f);
        EXPECT_LE(offset, 5.0f);
        winners.insert(panel->rSelect);
        EXPECT_TRUE(driver.IsShown(uitest::kPopup));
        // Closed after each spin, so the popup check of the next spin cannot be met by the old
        // popup.
        Popup().HideMessagePanel();
    }
    EXPECT_EQ(winners.size(), 6u);
}

TEST_F(RoulettePanelTest, ALongOrNegativeFrameNeitherOvershootsNorTurnsBack) {
    SetOffline(true);
    panel->ShowRoulette(RT::FriendPoint);
    ASSERT_TRUE(driver.Click(kPanel + "rouletteBtn"));
    // 40 frames are about 1.3 seconds, enough to get past the first second, in which no stop is
    // offered.
    Frames(40);
    ASSERT_TRUE(driver.Click(kPanel + "stopBtn"));
    // The stop is worked out as the wheel turns, so a frame runs before the target angle is read.
    Frames(1);
    const float target = panel->targetAngle;
    const float before = panel->rotAngle;
    // A frame with negative time may leave the wheel where it is but must not turn it back.
    host->RunFrame(-0.5f);
    EXPECT_GE(panel->rotAngle, before);
    // Five seconds in one frame would carry the wheel far past its target if the step were not
    // limited to it.
    host->RunFrame(5.0f);
    EXPECT_LE(panel->rotAngle, target);
    Frames(2);
    EXPECT_FALSE(panel->isRun);
}

TEST_F(RoulettePanelTest, TheLobbyRouletteReportsItsPrizeAndWritesTheNewTotal) {
    panel->ShowRoulette(RT::LuckyLobby);
    EXPECT_EQ(Shown(kPanel + "friendP"), "");
    game.Answer("roulette-ads", testsupport::ScriptedAnswer::Json(R"({"err":0,"num":123456})"));
    SpinAndStop();
    Settle();
    const auto sent = game.RequestsTo("roulette-ads");
    ASSERT_EQ(sent.size(), 1u);
    const size_t won = static_cast<size_t>(panel->rSelect);
    // The request names the prize by item and amount, taken from the slot that won.
    EXPECT_EQ(sent[0].body, R"({"token":)" + std::to_string(panel->items[won]) + R"(,"num":)" +
                                std::to_string(panel->nums[won]) + "}");
    // The lobby roulette keeps its spin button off until shown again.
    EXPECT_FALSE(panel->rouletteBtn->IsInteractable());
    UserData& data = *User().userData;
    // The answer's number replaces the total and is not added to it, so the field of the item that
    // won must equal 123456 exactly. Item 11 has no total to compare and falls to the default.
    switch (panel->items[won]) {
    case 43: EXPECT_EQ(data.player.gold, 123456); break;
    case 84: EXPECT_EQ(data.player.gem, 123456); break;
    case 74: EXPECT_EQ(data.player.element, 123456); break;
    case 101: EXPECT_EQ(data.player.magicChip, 123456); break;
    case 113: EXPECT_EQ(data.player.timeStone, 123456); break;
    default: break;
    }
    // Closing the prize popup closes the roulette.
    ASSERT_TRUE(driver.Click(uitest::kClose));
    // One second of frames gives the popup and the roulette time to close.
    Frames(30);
    EXPECT_FALSE(driver.IsShown(kPanel));
}

TEST_F(RoulettePanelTest, OnlineTheFriendRouletteDoesNotSpinAndOfflineItGrantsAtTheStart) {
    panel->ShowRoulette(RT::FriendPoint);
    ASSERT_TRUE(driver.Click(kPanel + "rouletteBtn"));
    EXPECT_FALSE(panel->isRun);
    SetOffline(true);
    // Starting from zero makes the gold afterwards equal to the prize itself.
    User().userData->player.gold = 0;
    ASSERT_TRUE(driver.Click(kPanel + "rouletteBtn"));
    EXPECT_TRUE(panel->isRun);
    // Checked while the wheel still turns: offline the winner is drawn and paid when the spin
    // starts, and the turning only shows it.
    EXPECT_EQ(User().Gold(), panel->nums[static_cast<size_t>(panel->rSelect)]);
    EXPECT_TRUE(game.RequestsTo("roulette-ads").empty());
}

TEST_F(RoulettePanelTest, SlotsShowTheirAmountsWithPercentForBuffPrizes) {
    panel->ShowRoulette(RT::LuckyLobby);
    int percent = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string label = Shown(kPanel + "board/slot" + std::to_string(i) + "/num");
        const std::string amount = std::to_string(panel->nums[static_cast<size_t>(i)]);
        const bool isPercent = panel->items[static_cast<size_t>(i)] == 11;
        EXPECT_EQ(label, "+" + amount + (isPercent ? "%" : ""));
        // Battle-point prizes open the league points' tip.
        const auto* tip = panel->board->Child(i)->GetComponent<ResourceTip>();
        // Item 11 has its tip looked up under 114; the other prizes use their own item number.
        const int32_t subject = isPercent ? 114 : panel->items[static_cast<size_t>(i)];
        const auto kind = GameInstance::ItemDataManager()->GetResourceTipType(subject);
        EXPECT_EQ(tip->resourceType, kind);
        percent += isPercent;
    }
    // Exactly one slot must have taken the percent branch, otherwise the loop could pass without
    // testing it.
    EXPECT_EQ(percent, 1);
}

}  // namespace
}  // namespace screentest
