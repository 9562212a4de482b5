/*
 * Checks how token counters follow the server's answers, how spending is checked and refused, and
 * how shop, stamina and coupon actions change them. The server sends totals, not gains: the data
 * manager sets the counter to the total and uses the difference only for the popup. Offline the
 * server paths do nothing, and the local paths take and give the tokens themselves. Popup states,
 * sound counts and top bar labels are compared along with the counters, and they carry over from
 * one call to the next within a test.
 */
#include <climits>
#include <vector>

#include "core/TimeManager.h"
#include "server/WWWPacket.h"
#include "tests/player/grants/GrantsFixture.h"

namespace grantstest {
namespace {

using State = MessagePanel::State;
using Result = MessagePanel::Result;

class TokensTest : public GrantsFixture {
protected:
    // Sets all six counters at once. The last five arguments share one type, so a swapped pair
    // compiles without a word: the order is gold, gems, stones, chips, element, time stones.
    void Hold(int64_t gold, int32_t gem, int32_t stone, int32_t chip, int32_t element, int32_t timeStone)
    {
        User().SetGold(gold);
        User().SetGem(gem);
        User().SetMagicStone(stone);
        User().SetMagicChip(chip);
        User().SetElement(element);
        User().SetTimeStone(timeStone);
    }
};

TEST_F(TokensTest, ServerTotalsReplaceTheCountersAndTheDifferenceIsOnlyShown)
{
    Hold(1000, 100, 5, 7, 30, 2);
    Data().Server_AddTokens({{84, 150}});
    EXPECT_EQ(User().Gem(), 150);
    EXPECT_EQ(Popup().curResult, Result::Buy);
    EXPECT_EQ(Popup().resultToken, TokenType::GEM);
    // The popup shows the gain, 150 - 100 = 50, while the counter takes the total.
    EXPECT_EQ(Popup().curNumber, 50);
    EXPECT_EQ(Popup().msgText, "You bought 50 gems");
    EXPECT_EQ(Popup().curState, State::Close);
    EXPECT_EQ(Shots(), 1u);

    // Gold is 2^53 + 1, which a double cannot hold, so the total has to stay a 64-bit integer all
    // the way. The gems go down from 150 to 90: a lower total counts as well. Two tokens in one
    // answer open the list popup instead of the single result.
    Data().Server_AddTokens({{43, 9007199254740993}, {84, 90}});
    EXPECT_EQ(User().Gold(), 9007199254740993);
    EXPECT_EQ(User().Gem(), 90);
    EXPECT_EQ(Popup().curState, State::GetVariousItems);
    EXPECT_EQ(Popup().curResult, Result::None);
    EXPECT_EQ(Shots(), 2u);
}

// Item 101 is not applied when it comes alone: the chips stay at 7, not 50, and no result is
// shown. An empty answer does not even play the sound.
TEST_F(TokensTest, AnUnhandledSingleTokenChangesNothingButStillSounds)
{
    Hold(0, 0, 0, 7, 0, 0);
    Data().Server_AddTokens({{101, 50}});
    EXPECT_EQ(User().MagicChip(), 7);
    EXPECT_EQ(Popup().curResult, Result::None);
    EXPECT_EQ(Popup().curState, State::Close);
    EXPECT_EQ(Shots(), 1u);

    Data().Server_AddTokens({});
    EXPECT_EQ(Shots(), 1u);
}

// A new stamina total clears the base time both in the player's data and in the time manager, so
// the time already counted is gone. The popup's number is 0, although stamina rose from 3 to 25.
TEST_F(TokensTest, StaminaTotalRestartsTheTimer)
{
    User().SetStamina(3);
    User().SetStaminaUt(kNow - 100);
    Data().Server_AddTokens({{106, 25}});
    EXPECT_EQ(User().Stamina(), 25);
    EXPECT_EQ(User().StaminaUt(), 0);
    TimeManager* time = GameInstance::TimeManager();
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->isLoadStemina);
    EXPECT_EQ(time->staminaUt, 0);
    EXPECT_EQ(Popup().resultToken, TokenType::STAMINA);
    EXPECT_EQ(Popup().curNumber, 0);
}

TEST_F(TokensTest, UnchangedAndUnfittingTotalsKeepTheCounter)
{
    Hold(0, 100, 0, 0, 0, 0);
    User().SetUnitBagSize(20);
    // Three totals that must be ignored: a negative one, one far above the bag's cap, and 2^33,
    // which does not fit a 32-bit counter. The cast is needed because shifting a plain int by 33
    // is undefined.
    Data().Server_AddTokens({{84, -1}, {112, 40000}, {74, int64_t{1} << 33}});
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(User().UnitBagSize(), 20);
    EXPECT_EQ(User().Element(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "out of range"));
    Data().Server_AddTokens({{112, 32}});
    EXPECT_EQ(User().UnitBagSize(), 32);
    // Past the bag's cap of 150 a total would only make empty buttons.
    Data().Server_AddTokens({{112, 151}});
    EXPECT_EQ(User().UnitBagSize(), 32);
    Data().Server_AddTokens({{112, 150}});
    EXPECT_EQ(User().UnitBagSize(), 150);
}

// Neither the total of 150 nor the gift of 5 reaches the gems, and no sound is played.
TEST_F(TokensTest, ServerPathsDoNothingOffline)
{
    SetOffline(true);
    User().SetGem(100);
    Data().Server_AddTokens({{84, 150}});
    Data().Server_GetItem(84, 5, 0, 0, false);
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(Shots(), 0u);
}

TEST_F(TokensTest, EachShortResourceRefusesWithItsPopupState)
{
    // Gold is 2^32, which would become 0 if cut to 32 bits, so asking for INT_MAX fails unless the
    // check is done in 64 bits. The other counters hold 10: asking for 11 is one too many, and
    // asking for exactly 10 is enough.
    Hold(int64_t{1} << 32, 10, 10, 10, 10, 10);
    struct Case {
        TokenType token;
        int32_t num;
        bool enough;
        State popup;
    };
    const Case cases[] = {
        {TokenType::GOLD, INT_MAX, true, State::Close},
        {TokenType::GEM, 11, false, State::NotEnoughGem},
        {TokenType::ELEMENT, 11, false, State::NotEnoughEarthElement},
        {TokenType::MAGIC_STONE, 11, false, State::NotEnoughMStone},
        {TokenType::MAGIC_CHIP, 11, false, State::NotEnoughChip},
        {TokenType::TIME_STONE, 11, false, State::NotEnoughTimeStone},
        {TokenType::TIME_STONE, 10, true, State::Close},
        {TokenType::STAMINA, 1, false, State::Close},
        {TokenType::CASH, 1, false, State::Close},
    };
    for (const Case& c : cases) {
        // The popup keeps its last state, so it is closed before each case. The first check runs
        // with the popup flag off and must leave it closed, the second runs with it on. Stamina
        // and cash are refused without a popup.
        Popup().ShowMessagePanel(State::Close);
        EXPECT_EQ(Data().CheckUserToken(c.token, c.num, false), c.enough) << static_cast<int>(c.token);
        EXPECT_EQ(Popup().curState, State::Close);
        EXPECT_EQ(Data().CheckUserToken(c.token, c.num, true), c.enough) << static_cast<int>(c.token);
        EXPECT_EQ(Popup().curState, c.popup) << static_cast<int>(c.token);
    }
    // Gold gets its refusal case apart from the table, as the table needs the very large amount.
    User().SetGold(5);
    EXPECT_FALSE(Data().CheckUserToken(TokenType::GOLD, 6, true));
    EXPECT_EQ(Popup().curState, State::NotEnoughGold);
}

TEST_F(TokensTest, GemCheckRefusesInTheLobbyOnlyAndTakesGemsOffline)
{
    // Both refusals return false, and only the popup depends on the screen. Holding exactly the
    // price is enough.
    User().SetGem(5);
    hub->uType = UIManager::UseType::Main;
    EXPECT_FALSE(Data().CheckGem(6));
    EXPECT_EQ(Popup().curState, State::Close);
    hub->uType = UIManager::UseType::Lobby;
    EXPECT_FALSE(Data().CheckGem(6));
    EXPECT_EQ(Popup().curState, State::NotEnoughGem);
    EXPECT_TRUE(Data().CheckGem(5));
    EXPECT_EQ(User().Gem(), 5);  // online the server takes them

    SetOffline(true);
    EXPECT_TRUE(Data().CheckGem(2));
    EXPECT_EQ(User().Gem(), 3);
    EXPECT_EQ(hub->playerGem->text, " 3");
}

TEST_F(TokensTest, OfflineShopPurchases)
{
    SetOffline(true);
    Hold(0, 1, 0, 0, 0, 0);
    // The price comes first, the amount second. With 1 gem a price of 2 is refused, and neither
    // gold nor stones are added.
    Data().GetGold(2, 500);
    EXPECT_EQ(Popup().curState, State::BuyGem);  // after NotEnoughGem
    EXPECT_EQ(User().Gold(), 0);
    Data().BuyMagicStone(2, 4);
    EXPECT_EQ(User().MagicStone(), 0);

    // The 10 gems pay 3 for the stones and then 2 for the gold, leaving 5. GetGem then adds its
    // second argument, 20, and takes no gems for the first.
    User().SetGem(10);
    Data().BuyMagicStone(3, 4);
    EXPECT_EQ(User().Gem(), 7);
    EXPECT_EQ(User().MagicStone(), 4);
    EXPECT_EQ(Popup().resultToken, TokenType::MAGIC_STONE);
    Data().GetGold(2, 500);
    EXPECT_EQ(User().Gold(), 500);
    EXPECT_EQ(User().Gem(), 5);
    Data().GetGem(100, 20);
    EXPECT_EQ(User().Gem(), 25);
    EXPECT_EQ(hub->playerGold->text, " 500");
    // The purchase must also reach the save file. If the file cannot be read, the text is empty
    // and the search fails.
    const std::string file = engine::Files::ReadAllText(engine::Files::DataPath("user_data.json")).value_or("");
    EXPECT_NE(file.find("\"magicStone\": 4"), std::string::npos) << file;
}

// One gem short, the charge is refused and stamina stays at 1. With exactly 2 it fills to the cap,
// and both the hub's number and its label follow.
TEST_F(TokensTest, FullChargeNeedsTheGemsButDoesNotTakeThem)
{
    User().SetGem(2);
    User().SetStamina(1);
    Data().FullChargeFuel(3);
    EXPECT_EQ(Popup().curState, State::NotEnoughGem);
    EXPECT_EQ(User().Stamina(), 1);

    Data().FullChargeFuel(2);
    const int32_t cap = User().GetStaminaCap(0);
    EXPECT_EQ(User().Stamina(), cap);
    EXPECT_EQ(User().Gem(), 2);
    EXPECT_EQ(Popup().curState, State::RejectFullStamina);
    EXPECT_EQ(hub->curStamina, cap);
    EXPECT_EQ(hub->steminaT->text, std::to_string(cap) + "/" + std::to_string(cap) + " (max)");
}

TEST_F(TokensTest, TopBarStaminaCountsWholeUnitsSinceTheBaseTime)
{
    User().SetStamina(3);
    // A unit takes 600 seconds: 650 seconds give one unit, 3 + 1 = 4, and leave 550 until the
    // next, shown as 9m 10s. The stored 3 is not changed, so each call counts from it afresh.
    hub->UpdateSteminaAmount(10, kNow - 650);
    EXPECT_EQ(hub->curStamina, 4);
    EXPECT_EQ(hub->steminaT->text, "4/10 (9m 10s)");
    // The negative span counts as none, so the full ten minutes remain.
    hub->UpdateSteminaAmount(10, kNow + 100);  // a clock behind the base time
    EXPECT_EQ(hub->steminaT->text, "3/10 (10m 0s)");
    // 6000 seconds would give ten units, but the cap of 4 ends the count.
    hub->UpdateSteminaAmount(4, kNow - 6000);
    EXPECT_EQ(hub->steminaT->text, "4/4 (max)");
}

TEST_F(TokensTest, DailyAnswerAppliesTheServersTotalWhenTheSumsDisagree)
{
    Hold(100, 10, 4, 6, 8, 1);
    // The answer carries the amount and the new total: 10 + 5 = 15 agrees. In the next call 15 + 5
    // = 20 does not match 40, so 40 is taken, the popup shows the real gain of 25, and a warning
    // is logged.
    Data().Server_GetItem(84, 5, 15, 0, false);
    EXPECT_EQ(User().Gem(), 15);
    EXPECT_EQ(Popup().curNumber, 5);

    Data().Server_GetItem(84, 5, 40, 0, false);
    EXPECT_EQ(User().Gem(), 40);
    EXPECT_EQ(Popup().curNumber, 25);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "the server's total is kept"));

    // A total of 0 means none was sent, so the amount is added instead: 8 + 2 = 10.
    Data().Server_GetItem(74, 2, 0, 0, false);
    EXPECT_EQ(User().Element(), 10);
    Data().Server_GetItem(101, 2, 99, 0, false);
    EXPECT_EQ(User().MagicChip(), 99);
    // Gold has its total in the fourth argument. 500 replaces 100 + 50, and with 0 there the 50
    // are added to reach 550.
    Data().Server_GetItem(43, 50, 0, 500, true);
    EXPECT_EQ(User().Gold(), 500);
    Data().Server_GetItem(43, 50, 0, 0, true);
    EXPECT_EQ(User().Gold(), 550);

    Data().Server_GetItem(999, 5, 0, 0, false);
    EXPECT_EQ(User().Gem(), 40);
    EXPECT_EQ(hub->playerGem->text, " 40");
}

// A total of 0 passes without comparison, even where the sum itself would not fit an int, as with
// INT_MAX + 1. Otherwise the total has to equal the sum exactly.
TEST_F(TokensTest, SumCheck)
{
    EXPECT_TRUE(Data().CheckIsValidSum(10, 5, 0));
    EXPECT_TRUE(Data().CheckIsValidSum(10, 5, 15));
    EXPECT_FALSE(Data().CheckIsValidSum(10, 5, 16));
    EXPECT_TRUE(Data().CheckIsValidSum(INT_MAX, 1, 0));
}

TEST_F(TokensTest, CouponResults)
{
    // The player's list holds gift ids, and 502 is GOLD500. The results are 1 for an unknown code,
    // 2 for one already used and 0 for one accepted online, where no gems are added yet.
    User().userData->coupons = {502};
    EXPECT_EQ(Data().GetCouponItem("NOPE"), 1);
    EXPECT_EQ(Data().GetCouponItem("gems30"), 1);  // case matters
    EXPECT_EQ(Data().GetCouponItem("GOLD500"), 2);
    EXPECT_EQ(Data().GetCouponItem("GEMS30"), 0);
    EXPECT_EQ(User().Gem(), 0);

    SetOffline(true);
    // Offline the gift is paid at once with result 3. Entering the code again pays again: 1 + 30 +
    // 30 = 61.
    User().SetGem(1);
    EXPECT_EQ(Data().GetCouponItem("GEMS30"), 3);
    EXPECT_EQ(Data().GetCouponItem("GEMS30"), 3);
    EXPECT_EQ(User().Gem(), 61);
    EXPECT_EQ(Popup().curResult, Result::Get);
    EXPECT_EQ(Popup().msgText, "You got 30 gems");
}

// The answer's gem field is a total, so the popup shows 45 - 10 = 35. A negative total or a
// non-zero err leaves the gems at 45.
TEST_F(TokensTest, CouponAnswerSetsTheGemTotal)
{
    User().SetGem(10);
    Data().Server_OnCoupon(R"({"err":0,"gem":45})");
    EXPECT_EQ(User().Gem(), 45);
    EXPECT_EQ(Popup().curResult, Result::Get);
    EXPECT_EQ(Popup().curNumber, 35);
    Data().Server_OnCoupon(R"({"err":0,"gem":-1})");
    Data().Server_OnCoupon(R"({"err":7,"gem":99})");
    EXPECT_EQ(User().Gem(), 45);
}

}  // namespace
}  // namespace grantstest
