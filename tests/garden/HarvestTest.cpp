// The harvest stores: the tick's texts and bars, the cooldown, the request and its answer.
#include <limits>

#include "core/LocalPushManager.h"
#include "core/formulas/Rounding.h"
#include "engine/services/PhoneServices.h"
#include "tests/garden/GardenFixture.h"
#include "ui/FractureControl.h"

namespace gardentest {
namespace {

// Each test writes the player's saved stores before the panel opens, then reads the panel's texts,
// bars and buttons or the request it sent. Stores are kept in ten-thousandths of the shown unit:
// 125000 reads as 12.5, and the level 1 caps of 100 and 4000 are 1000000 and 40000000 in a store
// and in the request.
class HarvestTest : public GardenFixture {
protected:
    // Level 1: caps of 100 element and 4000 gold.
    void OpenWithStores(int64_t el, int64_t gold, int32_t productUt = kNow) {
        // The three fields go in ahead of Open because the panel builds its figures from them on
        // opening. With the default productUt of kNow no production time has passed, so the stores
        // stay exactly as given.
        User().userData->player.harvestEl = el;
        User().userData->player.harvestGold = gold;
        User().userData->player.productUt = productUt;
        Open();
        ASSERT_EQ(panel->harvestCaps, (std::array<int32_t, 2>{100, 4000}));
    }
    // Runs the host until a harvest request has arrived and returns the newest body. An older
    // request ends the wait at once, so tests that harvest repeatedly call ClearRequests before
    // each round. With no request the check fails and an empty string comes back, which keeps
    // back() off an empty list.
    std::string SentHarvest() {
        EXPECT_TRUE(host->RunUntil([&] { return !game.RequestsTo("harvest").empty(); }, 200));
        auto sent = game.RequestsTo("harvest");
        return sent.empty() ? "" : sent.back().body;
    }
    // The answer is queued before the harvest is triggered, so it is ready when the request
    // arrives. The five extra frames let the panel receive and apply it before the test looks.
    void Answer(const std::string& json) {
        game.AnswerOnce("harvest", testsupport::ScriptedAnswer::Json(json));
        panel->HarvestResources();
        SentHarvest();
        host->RunFrames(5);
    }
};

TEST_F(HarvestTest, AStoreAtItsCapShowsNoDecimalAndOneUnitBelowShowsOne) {
    const struct {
        int64_t el;
        std::string shown;
        float bar;
    } cases[] = {
        {1000000, "100/100", 1.0f},
        {999999, "100.0/100", 0.999999f},
        {2500000, "100/100", 1.0f},
        {125000, "12.5/100", 0.125f},
    };
    // The decimal depends on the raw store, not on the rounded text: 999999 is 99.9999, which
    // rounds to 100.0 but still counts as below the cap. 2500000 is over the cap, and both text
    // and bar stop at full.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.el);
        OpenWithStores(c.el, 0);
        EXPECT_EQ(panel->elNumT->text, c.shown);
        EXPECT_EQ(panel->goldNumT->text, "0.0/4000");
        EXPECT_NEAR(panel->barElement->Owner()->LocalScale().x, c.bar, 1e-6f);
        panel->SetHide();
    }
}

// Ten days away: rate x seconds is far beyond 32 bits. A store from the server at the top
// of the range, with that growth on top, holds there instead of wrapping negative.
TEST_F(HarvestTest, ALongAbsenceFillsTheStoreToItsCapWithoutOverflowing) {
    Own(5001, 2001);
    User().grids.Set(44, 5001);
    const int64_t top = std::numeric_limits<int64_t>::max();
    // At 3000 a second, 864000 seconds give 2592000000, past the 32-bit limit of 2147483647 and
    // past both caps. The second round starts at the 64-bit maximum, with gold just 10 below it,
    // so adding that growth would overflow unless the sum is held.
    for (int64_t store : {int64_t{0}, top}) {
        SCOPED_TRACE(store);
        game.ClearRequests();
        OpenWithStores(store, store == 0 ? 0 : top - 10, kNow - 864000);
        // The rates are overwritten once the panel is open, so the explicit update that follows is
        // what works out the growth from them.
        panel->elPerSec = 3000;
        panel->goldPerSec = 3000;
        panel->UpdateHarvestInfo(kNow);
        EXPECT_EQ(panel->elNumT->text, "100/100");
        EXPECT_EQ(panel->goldNumT->text, "4000/4000");
        panel->HarvestResources();
        EXPECT_EQ(SentHarvest(), R"({"el":1000000,"gold":40000000})");
        panel->SetHide();
    }
}

TEST_F(HarvestTest, TheRequestSendsTheStoresClampedToZeroAndTheCaps) {
    const struct {
        int64_t el;
        int64_t gold;
        std::string sent;
    } cases[] = {
        {-50, 123, R"({"el":0,"gold":123})"},
        {3000000, 40000001, R"({"el":1000000,"gold":40000000})"},
    };
    // A store of -50 goes out as 0, 123 goes out unchanged, and 40000001 loses the one unit above
    // its cap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.el);
        game.ClearRequests();
        OpenWithStores(c.el, c.gold);
        panel->HarvestResources();
        EXPECT_EQ(SentHarvest(), c.sent);
        panel->SetHide();
    }
}

TEST_F(HarvestTest, AnAnswerAppliesTotalsStoresCooldownAndTheNotification) {
    User().userData->player.gold = 100;
    User().userData->player.element = 10;
    // Added switched off, so finding it on after Open shows that the panel started it for a ready
    // harvest.
    auto* shake = panel->harvestImg->Owner()->AddComponent<FractureControl>();
    shake->SetEnabled(false);
    OpenWithStores(40000, 90000);
    EXPECT_TRUE(harvestButton->interactable);
    EXPECT_TRUE(shake->IsEnabled());
    EXPECT_TRUE(hub->harvestTag->ActiveSelf());
    // The totals replace the old ones: gold becomes 109, not 100 plus 109. The answer's harvestUt
    // and productUt of 1 are not taken over; the checks below expect times counted from kNow, with
    // a cooldown of 3600 seconds.
    Answer(R"({"err":0,"battles":[],"el":14,"gold":109,"harvestEl":0,"harvestGold":5,"harvestUt":1,"productUt":1})");
    EXPECT_EQ(User().Element(), 14);
    EXPECT_EQ(User().Gold(), 109);
    EXPECT_EQ(panel->elementHarvest, 0);
    EXPECT_EQ(panel->goldHarvest, 5);
    EXPECT_EQ(User().userData->player.harvestGold, 5);
    EXPECT_EQ(User().userData->player.harvestUt, kNow + 3600);
    EXPECT_EQ(User().userData->player.productUt, kNow);
    EXPECT_EQ(panel->waitTimeT->text, "60:00");
    EXPECT_FALSE(harvestButton->interactable);
    EXPECT_FALSE(hub->harvestTag->ActiveSelf());
    EXPECT_EQ(panel->harvestImg->color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_FALSE(shake->IsEnabled());
    EXPECT_EQ(panel->curGoldT->text, "109");

    const LocalPushManager* push = GameInstance::PushManager();
    ASSERT_NE(push, nullptr);
    ASSERT_FALSE(push->Pushes().empty());
    EXPECT_EQ(push->Pushes().back().identifier, "push_harvest");
    auto scheduled = engine::PhoneServices::Notifications().Scheduled();
    ASSERT_FALSE(scheduled.empty());
    EXPECT_EQ(scheduled.back().notification.fireTimeUt, kNow + 3600);

    // The button takes taps again when the clock reaches the end of the cooldown.
    panel->UpdateHarvestInfo(kNow + 3599);
    // 3600 minus 3599 leaves one second, and the button is still closed. At exactly 3600 it opens,
    // so the end of the cooldown belongs to the open side.
    EXPECT_EQ(panel->waitTimeT->text, "0:01");
    EXPECT_FALSE(harvestButton->interactable);
    panel->UpdateHarvestInfo(kNow + 3600);
    EXPECT_TRUE(harvestButton->interactable);
    EXPECT_TRUE(shake->IsEnabled());
    EXPECT_TRUE(hub->harvestTag->ActiveSelf());
}

TEST_F(HarvestTest, AnAnswerWithATotalOfMinusOneChangesNothing) {
    User().userData->player.gold = 100;
    OpenWithStores(40000, 90000);
    // One total of -1 voids the whole answer: the valid gold of 500 and the emptied stores are
    // ignored too, and no cooldown starts.
    Answer(R"({"err":0,"battles":[],"el":-1,"gold":500,"harvestEl":0,"harvestGold":0})");
    EXPECT_EQ(User().Gold(), 100);
    EXPECT_EQ(panel->elementHarvest, 40000);
    EXPECT_EQ(panel->goldHarvest, 90000);
    EXPECT_EQ(User().userData->player.harvestUt, 0);
    EXPECT_TRUE(harvestButton->interactable);
}

TEST_F(HarvestTest, TheLeagueBonusShowsButAmplifiesOnlyTheRatesOfASave) {
    Own(5001, 2008);
    User().SetLeague(1800, {});
    OpenWithStores(0, 0);
    User().grids.Set(44, 5001);
    panel->ResetBlocks(false);
    EXPECT_EQ(panel->harvestInfoT->text, "bonus 80%");
    const int32_t plain = panel->goldPerSec;
    ASSERT_GT(plain, 0);
    // An ordinary update leaves the amplifier at 1 although the bonus text already reads 80%.
    // SaveEdit is the step that brings 1.8 into the rate.
    panel->UpdateHarvestInfo(kNow);
    EXPECT_FLOAT_EQ(panel->harvestAmp, 1.0f);
    panel->SaveEdit();
    // Rounding comes after the bonus. With 60 an hour the base rate is 1.67, which gives 3.0 and
    // so 3; rounding first would make it 2, then 3.6 and so 4.
    EXPECT_EQ(panel->goldPerSec, Rounding::RoundToInt(1.8f * (static_cast<float>(panel->goldPerHour) / 3600.0f * 100.0f)));
    EXPECT_GT(panel->goldPerSec, plain);
}

}  // namespace
}  // namespace gardentest
