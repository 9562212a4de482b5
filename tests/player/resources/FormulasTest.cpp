/*
 * Pins the numbers that follow from the player's level, the clock and the league points. Levels
 * are set through exp, time through the manual clock, and the getters compute their results from
 * those on each call. Expected values are written out rather than recomputed, so a change of
 * rounding or number type shows up.
 */
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "tests/player/resources/PlayerStateFixture.h"

namespace playertest {
namespace {

using FormulasTest = PlayerStateTest;

// Expected results for one player level, each column checked against its own getter.
struct LevelRow {
    int32_t level, unitCap, staminaCap, elementCap, goldCap, rescanGold, supportLimit, friendSlots;
};

// Level 27's element cap and level 40's gold cap are where a port in double gets
// 217 and 19600: x times the factor lands just below a whole number in float.
constexpr LevelRow kLevelTable[] = {
    {1, 4, 10, 100, 4000, 100, 4, 7},
    {27, 12, 18, 216, 14400, 580, 30, 20},
    {40, 16, 22, 275, 19599, 820, 43, 26},
    {49, 19, 24, 316, 23200, 980, 50, 31},
    {50, 20, 25, 320, 23600, 1000, 50, 31},
};

TEST_F(FormulasTest, LevelTableInSinglePrecision)
{
    for (const LevelRow& row : kLevelTable) {
        SCOPED_TRACE(row.level);
        SetLevel(row.level);
        // Confirms that the exp chosen by SetLevel really gives this level, since the checks below
        // would otherwise test another row.
        ASSERT_EQ(user->UserLevel(), row.level);
        EXPECT_EQ(user->GetUnitCapacity(0), row.unitCap);
        EXPECT_EQ(user->GetStaminaCap(0), row.staminaCap);
        std::array<int32_t, 2> caps{};
        user->GetHarvestCaps(caps, 0);
        EXPECT_EQ(caps[0], row.elementCap);
        EXPECT_EQ(caps[1], row.goldCap);
        EXPECT_EQ(user->GetRescanGold(), row.rescanGold);
        EXPECT_EQ(user->UserSupportLimitLv(), row.supportLimit);
        EXPECT_EQ(user->GetFriendSlotCapacity(), row.friendSlots);
    }
}

TEST_F(FormulasTest, DoublePrecisionWouldMissTheTwoCaps)
{
    // The pinned values above are a real trap, not a restatement: double gives others.
    EXPECT_EQ(static_cast<int>(std::floor(26 / 50.0 * 225)) + 100, 217);
    // In float, 39 / 50 * 20000 falls just short of 15600 and is floored to 15599, which gives the
    // 19599 of the table.
    EXPECT_EQ(static_cast<int>(std::floor(39 / 50.0 * 20000)) + 4000, 19600);
}

TEST_F(FormulasTest, LevelZeroMeansCurrentAndOtherLevelsAreTheirOwn)
{
    SetLevel(27);
    EXPECT_EQ(user->GetUnitCapacity(0), user->GetUnitCapacity(27));
    EXPECT_EQ(user->GetStaminaCap(0), user->GetStaminaCap(27));
    std::array<int32_t, 2> current{};
    std::array<int32_t, 2> opponent{};
    user->GetHarvestCaps(current, 0);
    // The player is at level 27, so these caps must come from the level passed in and not from the
    // player's own.
    user->GetHarvestCaps(opponent, 40);
    EXPECT_EQ(current, (std::array<int32_t, 2>{216, 14400}));
    EXPECT_EQ(opponent, (std::array<int32_t, 2>{275, 19599}));
}

TEST_F(FormulasTest, LevelsFromOutsideDoNotOverflow)
{
    // An opponent's level comes from the server: the extremes stay defined.
    std::array<int32_t, 2> caps{};
    // The formula works from level - 1, which for INT_MIN does not fit 32 bits. The caps go below
    // zero instead of wrapping to positive ones.
    user->GetHarvestCaps(caps, INT_MIN);
    EXPECT_LT(caps[0], 0);
    EXPECT_LT(caps[1], 0);
    user->GetHarvestCaps(caps, INT_MAX);
    EXPECT_GT(caps[0], 0);
    // The gold cap for this level exceeds 32 bits and stops at the largest value.
    EXPECT_EQ(caps[1], INT_MAX);
    EXPECT_GT(user->GetUnitCapacity(INT_MAX), 0);
    EXPECT_GT(user->GetStaminaCap(INT_MAX), 0);
}

TEST_F(FormulasTest, StaminaRegeneratesOnePointPerTenMinutes)
{
    SetLevel(1);  // cap 10
    user->userData->player.stamina = 5;
    user->userData->player.staminaUt = kNow;
    struct Case {
        int64_t offset;
        int32_t stamina;
    };
    // Only full periods of 600 seconds count: 1199 seconds give one point, 1200 give two. At 6000
    // seconds 5 + 10 = 15 is cut to the cap of 10. Reading does not alter the stored value, so the
    // later cases with an earlier clock see 5 again.
    const Case cases[] = {
        {0, 5}, {599, 5}, {600, 6}, {1199, 6}, {1200, 7}, {6000, 10}, {600000, 10},
        // The clock behind the stamina time: the stored value, never less.
        {-1, 5}, {-600, 5}, {-6000, 5},
    };
    for (const Case& c : cases) {
        SetClock(kNow + c.offset);
        EXPECT_EQ(user->GetCurrentStamina(), c.stamina) << c.offset;
    }
}

TEST_F(FormulasTest, StaminaAboveTheCapIsCutAfterOnePeriod)
{
    SetLevel(1);
    // Two above the cap of 10. The stored value is returned as it is until one full period has
    // passed, and only then is the cap applied.
    user->userData->player.stamina = 12;
    user->userData->player.staminaUt = kNow;
    SetClock(kNow + 599);
    EXPECT_EQ(user->GetCurrentStamina(), 12);
    SetClock(kNow + 600);
    EXPECT_EQ(user->GetCurrentStamina(), 10);
}

TEST_F(FormulasTest, StaminaAcrossTheWholeTimeRange)
{
    SetLevel(50);  // cap 25
    user->userData->player.stamina = 0;
    // The time difference needs 33 bits.
    user->userData->player.staminaUt = INT_MIN;
    // The gap is 4294967295 seconds. Cut to 32 bits it would read as -1, which looks like a clock
    // running behind and would give 0 instead of the full 25.
    SetClock(INT_MAX);
    EXPECT_EQ(user->GetCurrentStamina(), 25);
}

TEST_F(FormulasTest, HarvestBonusByLeaguePoints)
{
    struct Case {
        int32_t points, bonus;
    };
    // Each threshold is tested on both sides: 599 points give nothing, 600 give 20.
    const Case cases[] = {{0, 0},     {599, 0},   {600, 20},  {1199, 20}, {1200, 50},
                          {1799, 50}, {1800, 80}, {2399, 80}, {2400, 120}, {INT_MAX, 120}};
    for (const Case& c : cases) {
        user->SetLeague(c.points, {});
        EXPECT_EQ(user->GetHarvestAmpValue(), c.bonus) << c.points;
    }
    user->SetLeague(1200, {});
    // The text carries the same bonus as GetHarvestAmpValue, and the flag makes no difference at
    // these points.
    EXPECT_EQ(user->GetBattleRankInfo(true), "랭크버프(50%)");
    EXPECT_EQ(user->GetBattleRankInfo(false), "랭크버프(50%)");
}

}  // namespace
}  // namespace playertest
