// The openers built for one caller: results, the shop's question, the roulette prize,
// the garden's questions, equipment, mail and the first-time guides.
#include <string>
#include <vector>

#include "core/content/ItemContents.h"
#include "player/UserData.h"
#include "screens/RoulettePanel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;
using P = MessagePanel;

// The tests open popups through Popup() and read back the label text, the visible buttons and the
// stored handlers. One popup instance serves a whole test, so text or handlers left by an earlier
// opening are part of what is checked.
class PurposeBuiltPopupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeHub(UIManager::UseType::Lobby);
    }
    std::string Notice() { return Shown(kBase + "notice"); }
    // Gives the table text of a row with its placeholders unfilled: Raw(1010517) is "#1010517
    // {0}|{1}|{2}|{3}". A match shows that the popup put up that row without passing arguments.
    std::string Raw(int32_t id) { return "#" + std::to_string(id) + " {0}|{1}|{2}|{3}"; }
};

TEST_F(PurposeBuiltPopupTest, BuyAndGetResultsShowTheAmountOfTheirResource) {
    struct Case {
        TokenType type;
        std::string buy;  // "" keeps the previous text
        std::string get;
    };
    const std::vector<Case> cases = {
        {TokenType::GOLD, Fmt(1010631, "25"), Fmt(1010701, "25")},
        {TokenType::GEM, Fmt(1010632, "25"), Fmt(1010702, "25")},
        {TokenType::TIME_STONE, Fmt(1010633, "25"), ""},
        {TokenType::MAGIC_STONE, Fmt(1010634, "25"), Fmt(1010704, "25")},
        // Stamina is shown without the number.
        {TokenType::STAMINA, Raw(1010635), ""},
        {TokenType::PLANT_BAG, Fmt(1010636, "25"), ""},
        {TokenType::ELEMENT, Fmt(1010638, "25"), ""},
        {TokenType::MAGIC_CHIP, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Puts row 1010517 in the label first. A type without a text of its own must leave it
        // there, so an empty expectation is compared with a known text, not with what the last
        // case left.
        Popup().ShowMessagePanel(S::LevelTooLow);
        Popup().ShowBuyResult(c.type, 25);
        EXPECT_EQ(Notice(), c.buy.empty() ? Raw(1010517) : c.buy);
        EXPECT_TRUE(driver.IsShown(kClose));
        EXPECT_FALSE(driver.IsShown(kOk));
        // Reset again, or the text of the buy call could stand in for the get text. TIME_STONE has
        // just shown 1010633 and must read 1010517 after the get call.
        Popup().ShowMessagePanel(S::LevelTooLow);
        Popup().ShowGetResult(c.type, 25);
        EXPECT_EQ(Notice(), c.get.empty() ? Raw(1010517) : c.get);
    }
}

TEST_F(PurposeBuiltPopupTest, ShopQuestionNamesGoodsAndPrice) {
    // Must be set before the plant bag row is shown: that question takes its price of 400 from the
    // bag size and not from the row's payNum of 1.
    User().userData->player.bagSize = 30;
    struct Case {
        const char* name;
        ShopContent row;
        std::string text;
    };
    auto row = [](int32_t id, int8_t type, std::vector<int32_t> ids, std::vector<int32_t> nums, int32_t payId,
                  int32_t payNum) {
        ShopContent c;
        c.id = id;
        c.type = type;
        c.buyIds = std::move(ids);
        c.buyNums = std::move(nums);
        c.payId = payId;
        c.payNum = payNum;
        return c;
    };
    // One bought id gives the text with name, count and price, while two ids switch to 1030101,
    // which names the price alone. Type 4 takes its name from the relics, so id 1 reads "relic1".
    const std::vector<Case> cases = {
        {"single goods", row(20001, 1, {43}, {1000}, 84, 20), Fmt(1030100, Item(43), "1000", Item(84), "20")},
        {"bundle", row(20002, 1, {43, 86}, {1000, 5}, 84, 50), Fmt(1030101, Item(84), "50")},
        {"equipment", row(40001, 4, {1}, {1}, 84, 70), Fmt(1030100, "relic1", "1", Item(84), "70")},
        // The bag extension asks the price of the current bag: (30 - 10) / 5 x 100.
        {"plant bag", row(10003, 1, {112}, {5}, 84, 1), Fmt(1030102, Item(112), "5", Item(84), "400")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup().ShowConfirmBuyAction(c.row);
        EXPECT_EQ(Notice(), c.text);
        EXPECT_TRUE(driver.IsShown(kOk));
        EXPECT_TRUE(driver.IsShown(kCancel));
        // Comparing the stored member pointers checks the wiring without running a purchase.
        EXPECT_TRUE(Popup().confirmAction == &P::ConfirmBuyAction);
        EXPECT_TRUE(Popup().cancelAction == &P::CancleBuyAction);
    }
}

TEST_F(PurposeBuiltPopupTest, RoulettePrizeTextsAndClosingHidesTheRoulette) {
    // Items 11 and 12 share one row. From 51 the rows follow the id, so 54 is 1030204 + 3 =
    // 1030207. Item 44 gets the general text, which takes the item name before the amount.
    const std::vector<std::pair<int32_t, std::string>> prizes = {
        {11, Fmt(1030200, "7")}, {12, Fmt(1030200, "7")}, {43, Fmt(1030201, "7")}, {51, Fmt(1030204, "7")},
        {54, Fmt(1030207, "7")}, {57, Fmt(1030210, "7")}, {44, Fmt(1030202, Item(44), "7")},
    };
    for (const auto& [item, text] : prizes) {
        SCOPED_TRACE(item);
        Popup().ShowRouletteResult(item, 7, nullptr);
        EXPECT_EQ(Notice(), text);
    }
    engine::SceneObject* wheel = engine::SceneObject::Create("RoulettePanel", canvas);
    auto* roulette = wheel->AddComponent<RoulettePanel>();
    // Passing the roulette makes the popup remember it in curRoulette. The close click must both
    // hide the wheel and empty that field, or the next close would hide the wheel again.
    Popup().ShowRouletteResult(43, 7, roulette);
    ASSERT_TRUE(driver.Click(kClose));
    EXPECT_FALSE(wheel->ActiveSelf());
    EXPECT_FALSE(Popup().curRoulette);
    // The next popup's close leaves the roulette alone.
    wheel->SetActive(true);
    Popup().ShowMessagePanel(S::LevelTooLow);
    ASSERT_TRUE(driver.Click(kClose));
    EXPECT_TRUE(wheel->ActiveSelf());
}

TEST_F(PurposeBuiltPopupTest, RevengeOfferWordingAndButtons) {
    RobData raid;
    // The notice is expected to say "Raider": the name is cut at the '#'.
    raid.nick = "Raider#1234";
    // With both amounts at zero the text names just the raider. With 300 and 12 below, another row
    // is used that takes the name and both amounts.
    raid.robGold = 0;
    raid.robEl = 0;
    int fights = 0, flees = 0;
    Popup().ShowRevengeMessagePanel(raid, [&] { ++fights; }, [&] { ++flees; }, false);
    EXPECT_EQ(Notice(), Fmt(1010622, "Raider"));
    EXPECT_EQ(LabelOf(kOk), Label(1021));
    EXPECT_EQ(LabelOf(kCancel), Label(1022));
    EXPECT_FALSE(driver.IsShown(kClose));
    ASSERT_TRUE(driver.Click(kCancel));
    EXPECT_EQ(flees, 1);

    raid.robGold = 300;
    raid.robEl = 12;
    // The last argument removes the choice: one button remains, at the close position but with the
    // confirm label 1021, and it runs the first callback. The flee count must stay at 1.
    Popup().ShowRevengeMessagePanel(raid, [&] { ++fights; }, [&] { ++flees; }, true);
    EXPECT_EQ(Notice(), Fmt(1010617, "Raider", "300", "12"));
    EXPECT_FALSE(driver.IsShown(kOk));
    EXPECT_FALSE(driver.IsShown(kCancel));
    EXPECT_EQ(LabelOf(kClose), Label(1021));
    ASSERT_TRUE(driver.Click(kClose));
    Frames(6);
    EXPECT_EQ(fights, 1);
    EXPECT_EQ(flees, 1);
}

TEST_F(PurposeBuiltPopupTest, DownedPlantsSingleButtonRunsTheRevive) {
    int revived = 0;
    Popup().ShowDownedMessagePanel([&] { ++revived; });
    EXPECT_EQ(Notice(), Raw(1010616));
    EXPECT_FALSE(driver.IsShown(kOk));
    ASSERT_TRUE(driver.Click(kClose));
    Frames(6);
    EXPECT_EQ(revived, 1);
}

TEST_F(PurposeBuiltPopupTest, RaidReportAndPlantRemovalShowTheFace) {
    Popup().ShowRaidedMessagePanel(3, 500, 40);
    EXPECT_EQ(Notice(), Fmt(1010615, "3", "500", "40"));
    EXPECT_TRUE(driver.IsShown(kBase + "requestFace"));
    EXPECT_EQ(LabelOf(kClose), Label(1001));
    // A report has nothing to confirm, so no handler may stay stored behind its button.
    EXPECT_TRUE(Popup().confirmAction == nullptr);

    int removed = 0;
    Popup().ShowRemovePlantMessagePanel(1201, 3, 17, [&] { ++removed; });
    EXPECT_EQ(Shown(kBase + "requestFace/requestLvT"), "Lv.17");
    // A rating of 3 lights stars 0, 1 and 2 and leaves 3 and 4 hidden.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(driver.IsShown(kBase + "requestFace/stars" + std::to_string(i)), i < 3) << i;
    }
    ASSERT_TRUE(driver.Click(kOk));
    Frames(6);
    EXPECT_EQ(removed, 1);
}

TEST_F(PurposeBuiltPopupTest, EquipmentQuestionCancelsThroughTheClosePath) {
    Popup().ShowEquipMessage("Equip the relic?", false);
    EXPECT_EQ(Notice(), "Equip the relic?");
    EXPECT_EQ(LabelOf(kOk), Label(1004));
    EXPECT_EQ(LabelOf(kCancel), Label(1002));
    EXPECT_TRUE(Popup().isMatchCancel);
    // Hiding has to clear isMatchCancel along with the popup, or the flag would carry over into
    // the next question.
    Popup().HideMessagePanel();
    EXPECT_FALSE(driver.IsShown(kPopup));
    EXPECT_FALSE(Popup().isMatchCancel);
    Popup().ShowEquipMessage("Equip?", true);
    EXPECT_EQ(LabelOf(kOk), Label(1003));
    EXPECT_TRUE(Popup().confirmAction == &P::ConfirmEquipItem);
    EXPECT_TRUE(Popup().cancelAction == &P::CancelEquipItem);
}

TEST_F(PurposeBuiltPopupTest, SeedHouseAndGuideTexts) {
    // For these types the row is 1010821 plus the type, with no argument filled in.
    const std::vector<std::pair<int32_t, std::string>> seeds = {
        {0, Raw(1010821)}, {1, Raw(1010822)}, {3, Raw(1010824)}};
    for (const auto& [type, text] : seeds) {
        Popup().ShowSeedPanelNotice(nullptr, type, 0);
        EXPECT_EQ(Notice(), text) << type;
    }
    // Type 2 names an item chosen by the third argument: 4 gives item 94 and 10 gives item 96.
    Popup().ShowSeedPanelNotice(nullptr, 2, 4);
    EXPECT_EQ(Notice(), Fmt(1010823, Item(94)));
    Popup().ShowSeedPanelNotice(nullptr, 2, 10);
    EXPECT_EQ(Notice(), Fmt(1010823, Item(96)));
    EXPECT_TRUE(Popup().confirmAction == &P::ConfirmOpenSeed);
    // The expected text is the one already in the label from the call before, so the order of
    // these calls matters.
    Popup().ShowSeedPanelNotice(nullptr, 7, 0);
    EXPECT_EQ(Notice(), Fmt(1010823, Item(96)));

    const std::vector<std::pair<FirstCheck, std::string>> guides = {
        {FirstCheck::GuideParty, Fmt(1010503, Label(1000022))}, {FirstCheck::GuideInfo, Raw(1010508)},
        {FirstCheck::FirstUpgrade, Raw(1010516)}, {FirstCheck::GuideCraft, Fmt(1010507, Item(74))},
        {FirstCheck::FirstGarden, Raw(1010519)}};
    for (const auto& [type, text] : guides) {
        // The other arguments are the same for each type, so the text can differ by type alone.
        // GuideParty and GuideCraft fill in a name, and the rest show their row unfilled.
        Popup().ShowFirstGuideMessagePanel(type, 101, "");
        EXPECT_EQ(Notice(), text) << static_cast<int>(type);
        EXPECT_TRUE(driver.IsShown(kClose));
    }
}

}  // namespace
}  // namespace uitest
