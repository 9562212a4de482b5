/*
 * Checks what the data manager adds to the player when items, gifts, roulette prizes, weekly
 * rewards and battle earnings come in. Many of these paths depend on the network state: online the
 * local counters often stay as they are, offline they change at once. Tests therefore switch the
 * state partway through and compare the counters before and after, each building on the amounts
 * left by the previous call.
 */
#include <vector>

#include "engine/loop/Random.h"
#include "tests/player/grants/GrantsFixture.h"

namespace grantstest {
namespace {

using State = MessagePanel::State;
using Result = MessagePanel::Result;

class GrantsTest : public GrantsFixture {};

// Ids 41 and 43 both pay into gold, hence 5 + 100 = 105. An id that cannot be granted, such as 9,
// returns false, while the online call returns true although it changes nothing.
TEST_F(GrantsTest, OfflineItemGrants)
{
    EXPECT_TRUE(Data().GetItem(43, 100, false));
    EXPECT_EQ(User().Gold(), 0);  // online the server grants

    SetOffline(true);
    EXPECT_TRUE(Data().GetItem(41, 5, false));
    EXPECT_TRUE(Data().GetItem(43, 100, false));
    EXPECT_TRUE(Data().GetItem(74, 3, false));
    EXPECT_TRUE(Data().GetItem(84, 4, false));
    EXPECT_TRUE(Data().GetItem(86, 6, false));
    EXPECT_TRUE(Data().GetItem(101, 7, false));
    EXPECT_FALSE(Data().GetItem(9, 1, false));
    EXPECT_TRUE(Data().GetItem(10, 1, true));
    EXPECT_EQ(User().Gold(), 105);
    EXPECT_EQ(User().Element(), 3);
    EXPECT_EQ(User().Gem(), 4);
    EXPECT_EQ(User().MagicStone(), 6);
    EXPECT_EQ(User().MagicChip(), 7);

    // The post path adds to the 4 gems already held and also refreshes the top bar, whose label
    // starts with a space.
    Data().GetPostItem(84, 6);
    EXPECT_EQ(hub->playerGem->text, " 10");
}

// The third argument forces the grant, so the gems are added here although the game is online.
TEST_F(GrantsTest, ForcedGrantsActOnline)
{
    EXPECT_TRUE(Data().GetItem(84, 4, true));
    EXPECT_EQ(User().Gem(), 4);
}

// The three numbers are the calendar, the last day unlocked and the last day used. A gift waits
// while the second is above the third, and UseGift closes that gap. After day 30 calendar 1 moves
// on to 2, and calendar 2 starts over.
TEST_F(GrantsTest, CalendarWrapsAfterThirtyDays)
{
    User().SetGiftData({1, 30, 30});
    Data().UnlockNextDailyGifts();
    EXPECT_EQ(User().GiftData(), (GiftData{2, 1, 0}));

    // A gift still waiting holds the calendar.
    Data().UnlockNextDailyGifts();
    EXPECT_EQ(User().GiftData(), (GiftData{2, 1, 0}));
    EXPECT_TRUE(Data().CheckUnusedGift());
    Data().UseGift();
    EXPECT_FALSE(Data().CheckUnusedGift());
    EXPECT_EQ(Shots(), 1u);
    Data().UnlockNextDailyGifts();
    EXPECT_EQ(User().GiftData(), (GiftData{2, 2, 1}));

    User().SetGiftData({2, 30, 30});
    Data().UnlockNextDailyGifts();
    EXPECT_EQ(User().GiftData(), (GiftData{2, 1, 0}));
}

TEST_F(GrantsTest, MagicStoneChangeNeverGoesBelowZero)
{
    User().SetMagicStone(5);
    // The return value is the new total: 5 - 9 would be -4 and is held at 0. For a token this call
    // does not handle it returns -1 and changes nothing.
    EXPECT_EQ(Data().UpdateUserToken(TokenType::MAGIC_STONE, -9), 0);
    EXPECT_EQ(User().MagicStone(), 0);
    EXPECT_EQ(Data().UpdateUserToken(TokenType::MAGIC_STONE, 3), 3);
    EXPECT_EQ(Data().UpdateUserToken(TokenType::GEM, 3), -1);
    EXPECT_EQ(User().Gem(), 0);
}

TEST_F(GrantsTest, RouletteAndWeeklyRewards)
{
    // These prizes are added even though the game is online. The exception is item 101, which
    // leaves the chips at 0.
    Data().GetRouletteReward(RoulettePanel::RouletteType::LuckyLobby, 84, 5);
    Data().GetRouletteReward(RoulettePanel::RouletteType::LuckyBattle, 43, 7);
    Data().GetRouletteReward(RoulettePanel::RouletteType::FriendPoint, 101, 7);
    EXPECT_EQ(User().Gem(), 5);
    EXPECT_EQ(User().Gold(), 7);
    EXPECT_EQ(User().MagicChip(), 0);

    SetOffline(true);
    // The reward is a flat list of id and amount pairs, and it is also paid out: 7 + 1000 gold and
    // 5 + 20 gems.
    EXPECT_EQ(Data().GetWeeklyReward(0), (std::vector<int32_t>{43, 1000, 84, 20}));
    EXPECT_EQ(User().Gold(), 1007);
    EXPECT_EQ(User().Gem(), 25);
    EXPECT_TRUE(Data().GetWeeklyReward(1).empty());

    engine::ScriptedRandom scripted;
    // Shop row 30001 stores the ids 30 and 70, and the two scripted draws turn them into 35 and
    // 76. Id 86 is passed on as it is, and its 3 arrive as magic stones.
    scripted.PushInt(2);
    scripted.PushInt(4);
    engine::Random::SetSource(&scripted);
    std::vector<int32_t> weekly = Data().GetWeeklyReward(2);
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(weekly, (std::vector<int32_t>{35, 1, 76, 2, 86, 3}));
    EXPECT_EQ(User().MagicStone(), 3);
}

TEST_F(GrantsTest, BattleRewardsApplyOnlyWhatWasEarned)
{
    User().SetGem(10);
    EarnItem earn;
    // A negative amount is applied as it stands, so gold goes to -5, while a zero leaves the 10
    // gems alone.
    earn.gold = -5;
    earn.gem = 0;
    earn.mChip = 3;
    earn.element = 4;
    earn.exp = 0;
    Items().UpdateEarnRewards(earn);
    EXPECT_EQ(User().Gold(), -5);
    EXPECT_EQ(User().Gem(), 10);
    EXPECT_EQ(User().MagicChip(), 3);
    EXPECT_EQ(User().Element(), 4);

    // Every earned counter with a total of its own: stones and time stones too.
    User().SetTimeStone(2);
    // The starting experience is read rather than assumed, so the check holds whatever a new
    // player begins with.
    const int32_t exp = User().Exp();
    EarnItem boxes;
    boxes.mStone = 1;
    boxes.tStone = 3;
    boxes.exp = 40;
    Items().UpdateEarnRewards(boxes);
    EXPECT_EQ(User().MagicStone(), 1);
    EXPECT_EQ(User().TimeStone(), 5);
    EXPECT_EQ(User().Exp(), exp + 40);
}

TEST_F(GrantsTest, FarmNameOfflineOnly)
{
    // Online the call leaves the stored name empty. Offline the name is stored with a tag,
    // Joe#1234, and the two getters split it again at the tag.
    Data().SetFarmName("Joe");
    EXPECT_EQ(User().userData->player.nick, "");
    SetOffline(true);
    Data().SetFarmName("Joe");
    EXPECT_EQ(User().Nick(), "Joe");
    EXPECT_EQ(User().userData->player.nick, "Joe#1234");
    EXPECT_EQ(User().GetUIFarmTag(), "#1234");
}

}  // namespace
}  // namespace grantstest
