// The gift calendar: blocks drawn from the stored progress and the gift table, the day
// reached taken once with "daily-gift", locked days showing their tooltip.
#include <string>

#include "core/GameInstance.h"
#include "engine/event/BoundCall.h"
#include "player/UserData.h"
#include "screens/CalendarPanel.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/ResourceTip.h"

namespace screentest {
namespace {

// Set 1 gives gold (day × 10), set 2 gems (day); day 7 of set 1 is a unit.
std::string GiftTable() {
    // Rows come out as set 1 day 1 to day 30, then set 2, with ids 1001 to 1030 and 2001 to 2030.
    std::string rows;
    for (int set = 1; set <= 2; ++set) {
        for (int day = 1; day <= 30; ++day) {
            // The set is tested before the day, so day 7 of set 2 remains an ordinary row (item
            // 84, number 7).
            const int item = set == 2 ? 84 : day == 7 ? 10 : 43;
            // On the unit row the number is not an amount: 2003 goes with item 10, and the block
            // is expected to read "X1", not "X2003".
            const int num = set == 2 ? day : day == 7 ? 2003 : day * 10;
            if (!rows.empty()) rows += ",";
            rows += R"({"id":)" + std::to_string(set * 1000 + day) + R"(,"type":0,"itemType":)" +
                    std::to_string(item) + R"(,"itemNum":)" + std::to_string(num) + "}";
        }
    }
    return R"({"gifts":[)" + rows + "]}";
}

const std::string kPanel = "Canvas/UIManager/CalendarPanel/";

// Builds the panel by hand around one template block. The object names matter, since the tests
// find blocks by path, and hub->giftPanel must be set for the lobby to open the panel. A test
// stores the progress first, then shows the panel, then reads blocks through At() or taps them
// through the driver.
class CalendarPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/gift_table", GiftTable()}});
        MakeMiniTip(*hub);
        engine::SceneObject* object = Object("CalendarPanel", hub->Owner(), {1080.0f, 1920.0f});
        panel = object->AddComponent<CalendarPanel>();
        hub->giftPanel = panel;
        panel->giftNoticeTxt = TextAt("giftNoticeTxt", object);
        // The width of 300 enters the expected scale in the layout test: 1080 / 7 / 300, about
        // 0.514.
        engine::SceneObject* block = Object("baseBlock", object, {300.0f, 300.0f});
        block->AddComponent<engine::Image>();
        auto* gift = block->AddComponent<GiftParam>();
        gift->numTxt = TextAt("numTxt", block);
        gift->itemImg = ImageAt("itemImg", block);
        gift->newTag = Object("newTag", block);
        gift->tip = Object("tip", block)->AddComponent<ResourceTip>();
        auto* button = block->AddComponent<engine::Button>();
        // The listener is bound by method name to the template's own GiftParam. The tap tests need
        // a copied block to call its own GiftParam instead, so that a tap on day 5 changes day 5.
        button->onClick.AddBoundListener(engine::BoundCall{engine::Ref<engine::Object>(gift), "GetItem", {}});
        panel->baseBlock = gift;
        // Starts hidden, so the lobby test can tell whether Start() opened it.
        object->SetActive(false);
    }

    // Writes the stored progress only and redraws nothing, so it has to come before Start() or
    // ShowCalendarPanel(). The step is the day reached; used equals it once that day's gift is
    // taken.
    void SetProgress(int type, int step, int used) {
        GiftData gift;
        gift.type = static_cast<uint8_t>(type);
        gift.step = step;
        gift.used = used;
        User().SetGiftData(gift);
    }
    // Days count from 1 but block names from 0: day 5 is "baseBlock4".
    std::string Block(int day) { return kPanel + "baseBlock" + std::to_string(day - 1); }
    // Needs the blocks to exist, so the tests call it after ShowCalendarPanel(). Day 0 would wrap
    // to a huge index.
    GiftParam& At(int day) { return *panel->allBlocks[static_cast<size_t>(day - 1)]; }
    // Settling comes before the count, so an answer is also applied by the time this returns.
    // Tests that check the result of a tap call it first.
    int Sent() {
        Settle();
        return static_cast<int>(game.RequestsTo("daily-gift").size());
    }

    CalendarPanel* panel = nullptr;
};

TEST_F(CalendarPanelTest, TheLobbyOpensTheCalendarAtItsStartWhileAGiftWaits) {
    struct Case {
        int step, used;
        bool opened;
    };
    // With step 5, used 4 leaves day 5 waiting and used 5 leaves nothing to take.
    for (const Case c : {Case{5, 4, true}, Case{5, 5, false}}) {
        SetProgress(1, c.step, c.used);
        hub->Start();
        EXPECT_EQ(driver.IsShown(kPanel), c.opened) << c.used;
        // Hidden again, or the second case would find the panel still open from the first.
        panel->Owner()->SetActive(false);
    }
}

TEST_F(CalendarPanelTest, DayStatesFollowTheStepAndWhetherItsGiftIsTaken) {
    struct Case {
        int used;
        int fifth;  // state of day 5
    };
    // Used 0 at step 5 means that earlier gifts were missed; day 5 must still be open, just as
    // with used 4.
    for (const Case& c : {Case{4, GiftParam::kOpen}, Case{5, GiftParam::kTaken}, Case{0, GiftParam::kOpen}}) {
        SCOPED_TRACE(c.used);
        SetProgress(1, 5, c.used);
        panel->ShowCalendarPanel(true);
        ASSERT_EQ(panel->allBlocks.size(), 30u);
        // Earlier days read taken whether or not their gifts were taken.
        for (int day = 1; day <= 4; ++day) EXPECT_EQ(At(day).useStep, GiftParam::kTaken) << day;
        EXPECT_EQ(At(5).useStep, c.fifth);
        for (int day = 6; day <= 30; ++day) EXPECT_EQ(At(day).useStep, GiftParam::kLocked) << day;
        EXPECT_EQ(driver.IsShown(Block(5) + "/newTag"), c.fifth == GiftParam::kOpen);
        EXPECT_FALSE(driver.IsShown(Block(4) + "/newTag"));
        EXPECT_EQ(At(4).itemImg->color, At(4).useImgC);
        EXPECT_EQ(At(5).Owner()->GetComponent<engine::Image>()->color,
                  c.fifth == GiftParam::kOpen ? At(5).openC : At(5).usedC);
        EXPECT_EQ(At(6).Owner()->GetComponent<engine::Image>()->color, At(6).lockC);
    }
}

TEST_F(CalendarPanelTest, TakenAndLockedDaysSendNothingAndALockedDayShowsItsTip) {
    SetProgress(1, 5, 5);
    panel->ShowCalendarPanel(true);
    ASSERT_TRUE(driver.Click(Block(5)));
    ASSERT_TRUE(driver.Click(Block(3)));
    // Day 5 is already taken and day 3 is past, so neither tap may have raised the tooltip. This
    // is checked before the tap on locked day 7, which does raise it.
    const MiniTip& tip = *hub->miniTip;
    EXPECT_FALSE(tip.tipScreen->ActiveSelf());
    ASSERT_TRUE(driver.Click(Block(7)));
    // The hub's tooltip, of the locked gift's kind (a unit).
    EXPECT_TRUE(tip.tipScreen->ActiveSelf());
    EXPECT_EQ(At(7).tip->resourceType, MiniTip::ResouceType::NPCCard);
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(User().GiftData().used, 5);
}

TEST_F(CalendarPanelTest, TheOpenDayIsTakenOnceTheServerAnswers) {
    SetProgress(1, 5, 4);
    // The starting 100 must be replaced by the answer's total, not added to it: the result is
    // exactly 5000000000.
    User().userData->player.gold = 100;
    panel->ShowCalendarPanel(true);
    // Scripted before the tap, so the answer is ready when the request goes out.
    game.AnswerOnce("daily-gift", testsupport::ScriptedAnswer::Json(R"({"err":0,"token":5000000000})"));
    ASSERT_TRUE(driver.Click(Block(5)));
    EXPECT_EQ(Sent(), 1);
    // A zero-based index: day 5 is block 4.
    EXPECT_EQ(panel->selectedBlockIdx, 4);
    EXPECT_EQ(At(5).useStep, GiftParam::kTaken);
    EXPECT_EQ(User().GiftData().used, 5);
    // Gold totals are 64-bit.
    EXPECT_EQ(User().Gold(), 5000000000);
    EXPECT_EQ(Shown(Block(5) + "/numTxt"), "X50");
}

TEST_F(CalendarPanelTest, AnErrorAnswerLeavesTheDayOpen) {
    SetProgress(1, 5, 4);
    panel->ShowCalendarPanel(true);
    game.AnswerOnce("daily-gift", testsupport::ScriptedAnswer::Json(R"({"err":4})"));
    ASSERT_TRUE(driver.Click(Block(5)));
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(At(5).useStep, GiftParam::kOpen);
    // Used stays at 4, so the gift can still be taken by another tap.
    EXPECT_EQ(User().GiftData().used, 4);
}

TEST_F(CalendarPanelTest, OfflineTheGiftIsGrantedOnTheDevice) {
    SetOffline(true);
    SetProgress(1, 3, 2);
    User().userData->player.gold = 100;
    panel->ShowCalendarPanel(true);
    ASSERT_TRUE(driver.Click(Block(3)));
    EXPECT_EQ(Sent(), 0);
    // 100 plus day 3's gift of 3 × 10.
    EXPECT_EQ(User().Gold(), 130);
    EXPECT_EQ(User().GiftData().used, 3);
    EXPECT_EQ(At(3).useStep, GiftParam::kTaken);
}

TEST_F(CalendarPanelTest, TheSetChoosesTheGiftRows) {
    SetProgress(2, 1, 0);
    panel->ShowCalendarPanel(true);
    for (int day = 1; day <= 30; ++day) {
        EXPECT_EQ(At(day).id, 2000 + day);
        EXPECT_EQ(At(day).item, 84);
        EXPECT_EQ(At(day).num, day);
    }
    // Showing the panel again with another set must refill the blocks from that set's rows.
    SetProgress(1, 1, 0);
    panel->ShowCalendarPanel(true);
    EXPECT_EQ(At(7).item, 10);
    EXPECT_EQ(Shown(Block(7) + "/numTxt"), "X1");
    EXPECT_EQ(Shown(Block(8) + "/numTxt"), "X80");
}

TEST_F(CalendarPanelTest, BlocksAreLaidOutInFiveRowsOfSix) {
    SetProgress(1, 1, 0);
    panel->ShowCalendarPanel(true);
    // Whole-number division: 154, not 154.29. Day 1 is then expected at 540 - 385 = 155 and day 6
    // at 155 + 770 = 925. The scale below uses the exact quotient instead.
    const int spacing = 1080 / 7;
    EXPECT_FLOAT_EQ(At(1).Owner()->LocalPosition().x, 540.0f - 2.5f * spacing);
    EXPECT_FLOAT_EQ(At(6).Owner()->LocalPosition().x, At(1).Owner()->LocalPosition().x + 5.0f * spacing);
    EXPECT_FLOAT_EQ(At(7).Owner()->LocalPosition().x, At(1).Owner()->LocalPosition().x);
    // Day 30 ends the fifth row, four steps or 616 below day 1.
    EXPECT_FLOAT_EQ(At(30).Owner()->LocalPosition().y, At(1).Owner()->LocalPosition().y - 4.0f * spacing);
    EXPECT_FLOAT_EQ(At(1).Owner()->LocalScale().x, 1080.0f / 7.0f / 300.0f);
    // The template itself is moved out of sight.
    EXPECT_LT(panel->baseBlock->Owner()->LocalPosition().x, 0.0f);
}

}  // namespace
}  // namespace screentest
