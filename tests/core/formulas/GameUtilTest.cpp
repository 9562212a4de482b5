/*
 * Pins the results of GameUtil's level, price, farm, skill and packing formulas to exact values.
 * The experience tables come first, because the level, bar and rank-limit checks after them read
 * their expected numbers from those tables. Float results are compared with plain equality, so a
 * result one representable step away fails, which is why some expected values are written as hex
 * floats. Out-of-range input is tested too: it has to give a defined result, and where an error
 * should be logged the test counts it through the fixture's capture.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "tests/core/formulas/FormulaTest.h"

namespace {

using engine::LogLevel;

// Adds nothing of its own; the capture object that the tests read for logged errors is inherited
// from FormulaTest.
class GameUtilTest : public FormulaTest {};

// One whole-number input with its expected result, shared by the level tests and the gem price
// test.
struct IntCase {
    int32_t input;
    int32_t expected;
};

TEST_F(GameUtilTest, LevelTablesFromMakeSeed)
{
    // Computed in single precision; a double port agrees here but the tables are
    // what every level rule stands on.
    const std::array<int32_t, 50> expected = {
        0,      257,    528,    822,    1144,   1502,   1903,   2354,   2864,   3438,
        4084,   4809,   5620,   6526,   7532,   8646,   9875,   11226,  12708,  14326,
        16088,  18001,  20072,  22310,  24720,  27310,  30087,  33058,  36232,  39614,
        43212,  47033,  51084,  55374,  59908,  64694,  69739,  75050,  80636,  86502,
        92656,  99105,  105856, 112918, 120296, 127998, 136031, 144402, 153120, 162190};
    // Index n holds the lowest experience total of level n + 1, so index 1 means that level 2
    // starts at 257. The comparison covers the length as well as the fifty values.
    EXPECT_EQ(GameUtil::levelCaps, expected);

    // These four samples fit 30 * n * (n + 1) * (n + 2): 30 * 1 * 2 * 3 = 180, 30 * 2 * 3 * 4 =
    // 720 and 30 * 49 * 50 * 51 = 3748500.
    EXPECT_EQ(GameUtil::userLevelCaps[0], 0);
    EXPECT_EQ(GameUtil::userLevelCaps[1], 180);
    EXPECT_EQ(GameUtil::userLevelCaps[2], 720);
    EXPECT_EQ(GameUtil::userLevelCaps[49], 3748500);

    // Seeds and ticks are indexed by rank - 1, as the card experience cases further down show.
    EXPECT_EQ(GameUtil::cardExpSeeds, (std::array<int32_t, 5>{150, 390, 630, 900, 1200}));
    EXPECT_EQ(GameUtil::cardExpTicks, (std::array<int32_t, 5>{7, 19, 31, 43, 55}));
    // Indexed by the rank itself, hence six entries for five ranks. The values are running sums:
    // 0, 0 + 1, 1 + 2, 3 + 3, 6 + 4.
    EXPECT_EQ(GameUtil::rankVar, (std::array<int32_t, 6>{0, 0, 1, 3, 6, 10}));

    // Building the tables over filled ones must overwrite the entries; adding to them would double
    // the caps here.
    GameUtil::MakeSeed();
    EXPECT_EQ(GameUtil::levelCaps, expected);
}

TEST_F(GameUtilTest, UnitAndUserLevels)
{
    // Inputs sit on both sides of a threshold: 527 is the last total of level 2 and 528 the first
    // of level 3. Totals below zero stay at level 1, and totals beyond the last entry stay at
    // level 50.
    const std::vector<IntCase> unit = {{INT_MIN, 1}, {-5, 1},     {0, 1},      {1, 1},      {256, 1},
                                       {257, 2},     {527, 2},    {528, 3},    {162189, 49}, {162190, 50},
                                       {INT_MAX, 50}};
    for (const IntCase& c : unit) {
        EXPECT_EQ(GameUtil::CalLevel(c.input), c.expected) << "xp " << c.input;
    }
    // The same boundary checks against the user table, where 179 is still level 1 and 180 is level
    // 2.
    const std::vector<IntCase> user = {{-1, 1},      {0, 1},       {179, 1},      {180, 2},
                                       {719, 2},     {720, 3},     {3748499, 49}, {3748500, 50}};
    for (const IntCase& c : user) {
        EXPECT_EQ(GameUtil::CalUserLevel(c.input), c.expected) << "xp " << c.input;
    }
}

TEST_F(GameUtilTest, LevelBars)
{
    // The expected pair is the width of the current level followed by the progress inside it.
    struct BarCase {
        int32_t xp;
        std::array<int32_t, 2> expected;
    };
    // A total of 300 is level 2, which runs from 257 to 528, so the bar is 528 - 257 = 271 wide
    // and 300 - 257 = 43 full. From 162190 on there is no next level, and both numbers become 0
    // instead of reading past the table.
    const std::vector<BarCase> unit = {{300, {271, 43}},     {0, {257, 0}},       {256, {257, 256}},
                                       {257, {271, 0}},      {162189, {9070, 9069}}, {162190, {0, 0}},
                                       {INT_MAX, {0, 0}}};
    for (const BarCase& c : unit) {
        EXPECT_EQ(GameUtil::GetLevelBarInfo(c.xp), c.expected) << "xp " << c.xp;
    }
    // User level 2 runs from 180 to 720: a width of 540, with 200 - 180 = 20 gained.
    EXPECT_EQ(GameUtil::GetUserLevelBarInfo(200), (std::array<int32_t, 2>{540, 20}));
    EXPECT_EQ(GameUtil::GetUserLevelBarInfo(3748500), (std::array<int32_t, 2>{0, 0}));
}

TEST_F(GameUtilTest, NegativeExpBarStaysInsideTheTable)
{
    // Negative experience is shown like a total of 0, an empty first-level bar, and each of the
    // two calls logs one error.
    EXPECT_EQ(GameUtil::GetLevelBarInfo(-1), (std::array<int32_t, 2>{257, 0}));
    EXPECT_EQ(GameUtil::GetUserLevelBarInfo(INT_MIN), (std::array<int32_t, 2>{180, 0}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(GameUtilTest, RankLimitedExpIsTheFirstTotalOfTheCapLevel)
{
    // The cap level is ten times the rank, so rank 1 reads index 9 (3438, the start of level 10)
    // and rank 5 reads index 49. Experience stops at the first point of that level, and a total
    // one below the cap passes through unchanged.
    for (int8_t rank = 1; rank <= 5; ++rank) {
        const int32_t cap = GameUtil::levelCaps[10 * rank - 1];
        EXPECT_EQ(GameUtil::GetRankLimitedExp(INT_MAX, rank), cap) << "rank " << int(rank);
        EXPECT_EQ(GameUtil::GetRankLimitedExp(cap - 1, rank), cap - 1);
        EXPECT_EQ(GameUtil::CalLevel(cap), 10 * rank);
    }
    // For ranks 0 and 6 the index 10 * rank - 1 would be -1 and 59, both outside the fifty
    // entries. The results still have to be these fixed numbers, one below the first entry and one
    // above the last.
    EXPECT_EQ(GameUtil::GetRankLimitedExp(500, 0), -250);
    EXPECT_EQ(GameUtil::GetRankLimitedExp(INT_MAX, 6), 273878);
    EXPECT_EQ(GameUtil::MaxUnitLevel(3), 30);
}

TEST_F(GameUtilTest, CardExp)
{
    struct CardCase {
        int8_t rank;
        int32_t lv;
        int32_t expected;
    };
    // The values follow seed + tick * (lv - 1 + 10 * rankVar[rank]), with seed and tick taken at
    // rank - 1. Rank 2 at level 11 gives 390 + 19 * (10 + 10) = 770, and rank 5 at level 50 gives
    // 1200 + 55 * (49 + 100).
    const std::vector<CardCase> cases = {{1, 10, 213}, {2, 11, 770}, {1, 1, 150},  {2, 1, 580},
                                         {3, 21, 630 + 31 * 50},  {5, 50, 1200 + 55 * 149}};
    for (const CardCase& c : cases) {
        EXPECT_EQ(GameUtil::CalCardExp(c.rank, c.lv), c.expected) << int(c.rank) << "/" << c.lv;
    }
    EXPECT_EQ(GameUtil::CalResourceCardExp(3), 3000);
}

TEST_F(GameUtilTest, CardExpOfARankOutsideTheTablesIsZero)
{
    // A rank without a seed entry yields 0 and one logged error; -128 is the lowest value an
    // int8_t rank can hold.
    EXPECT_EQ(GameUtil::CalCardExp(0, 10), 0);
    EXPECT_EQ(GameUtil::CalCardExp(6, 10), 0);
    EXPECT_EQ(GameUtil::CalCardExp(-128, 10), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    // The rank is valid but the product exceeds 32 bits, so the result must stop at INT_MAX and
    // not wrap to a negative number.
    EXPECT_EQ(GameUtil::CalCardExp(5, INT_MAX), INT_MAX);
}

TEST_F(GameUtilTest, RankCorrecting)
{
    // In these cases isExt changes the result at rank 6 alone, from 2.8 to 4.0. Ranks 0, 1 and -3
    // give the same value with it and without it.
    struct Case {
        int8_t rank;
        bool isExt;
        float expected;
    };
    // Rank 2 is 40 times 0.01f: one step below 0.4f, which a double port returns.
    const std::vector<Case> cases = {
        {0, false, -0.3f},         {0, true, -0.3f},           {1, false, 0.0f},
        {2, false, 0x1.999998p-2f}, {3, false, 1.0f},          {4, false, 0x1.ccccccp+0f},
        {5, false, 0x1.666666p+1f}, {6, false, 0x1.666666p+1f}, {6, true, 4.0f},
        {-3, false, 0.0f},         {-3, true, 0.0f},           {1, true, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalRankCorrecting(c.rank, c.isExt), c.expected)
            << int(c.rank) << (c.isExt ? " ext" : "");
    }
    // Replacing the multiplication with the literal 0.4f would look harmless, yet it changes the
    // result by one float step, and this line catches that.
    EXPECT_NE(GameUtil::CalRankCorrecting(2, false), 0.4f);
}

TEST_F(GameUtilTest, RankUpPrices)
{
    EXPECT_EQ(GameUtil::CalRankUpGoldPay(1), 10000);
    EXPECT_EQ(GameUtil::CalRankUpGoldPay(4), 100000);
    EXPECT_EQ(GameUtil::CalRankUpMagicStonePay(1), 4);
    EXPECT_EQ(GameUtil::CalRankUpMagicStonePay(4), 28);
}

TEST_F(GameUtilTest, MaxUpgradeLevelsPerStructure)
{
    struct Case {
        StructIndex index;
        int32_t maxLv;
    };
    // Structures fall into three groups here, with top levels of 25, 10 and 1.
    const std::vector<Case> cases = {
        {StructIndex::FarmOffice, 25},  {StructIndex::FarmLab, 25},   {StructIndex::GateEast, 10},
        {StructIndex::OilDrilling, 10}, {StructIndex::Factory, 10},   {StructIndex::Silo, 10},
        {StructIndex::SeedGeneratorDark, 10}, {StructIndex::Roulette, 1}, {StructIndex::MergeSeed, 1},
        {StructIndex::PostBox, 1},      {StructIndex::NoticeBoard, 1}};
    // The check is for equality, not for "at least": one level above the maximum answers false
    // just as one level below does.
    for (const Case& c : cases) {
        const int32_t id = static_cast<int32_t>(c.index);
        EXPECT_TRUE(GameUtil::CheckIsMaxUngrade(c.index, c.maxLv)) << id;
        EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(c.index, c.maxLv - 1)) << id;
        EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(c.index, c.maxLv + 1)) << id;
    }
    EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(StructIndex::Factory, 20));
    // RankUpMix reports no maximum at 1 or at 10, the limits that the ten-level and one-level
    // groups use.
    EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(StructIndex::RankUpMix, 1));
    EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(StructIndex::RankUpMix, 10));
}

TEST_F(GameUtilTest, MaxUpgradeOfNoStructureAsserts)
{
    // Outside a debug build StructIndex::None merely answers false. This call has to come before
    // the switch to a debug build, after which the same arguments throw.
    EXPECT_FALSE(GameUtil::CheckIsMaxUngrade(StructIndex::None, 1));
    DebugUtil::SetDebugBuild(true);
    EXPECT_THROW(GameUtil::CheckIsMaxUngrade(StructIndex::None, 1), DebugUtil::AssertException);
}

TEST_F(GameUtilTest, StageCaps)
{
    // The terms are 350 * rankVar[rank], 35 * the first argument and a constant 35. For (30, 5)
    // that is 350 * 10 + 35 * 30 + 35 = 4585.
    EXPECT_EQ(GameUtil::CalAdventureExpCap(10, 2), 350 + 350 + 35);
    EXPECT_EQ(GameUtil::CalAdventureExpCap(0, 0), 35);
    EXPECT_EQ(GameUtil::CalAdventureExpCap(30, 5), 3500 + 1050 + 35);

    // The values fit 35 * (first + 1) * second / 3, rounded up: (10, 1) is 385 / 3 = 128.33 and
    // becomes 129, and (1, 2) is 140 / 3 = 46.67 and becomes 47.
    EXPECT_EQ(GameUtil::CalRushExpCap(10, 3), 385);
    EXPECT_EQ(GameUtil::CalRushExpCap(10, 1), 129);
    EXPECT_EQ(GameUtil::CalRushExpCap(10, 0), 0);
    EXPECT_EQ(GameUtil::CalRushExpCap(1, 2), 47);

    // The values fit first / 2 * (second + 1) * (third + 1), rounded up at the end: 7 / 2 * 2 * 3
    // = 21, and 5 / 2 * 1 * 1 = 2.5 becomes 3.
    EXPECT_EQ(GameUtil::CalAdventureBattlePoint(10, 2, 3), 60);
    EXPECT_EQ(GameUtil::CalAdventureBattlePoint(5, 0, 0), 3);
    EXPECT_EQ(GameUtil::CalAdventureBattlePoint(7, 1, 2), 21);
}

TEST_F(GameUtilTest, StageCapOfARankOutsideItsTableIsClamped)
{
    // Rank 9 is read as rank 5, giving 3500 + 35, and rank -1 as rank 0, giving 35; both are
    // logged. This differs from CalCardExp, which answers 0 for a bad rank.
    EXPECT_EQ(GameUtil::CalAdventureExpCap(0, 9), 3535);
    EXPECT_EQ(GameUtil::CalAdventureExpCap(0, -1), 35);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    // 35 * INT_MAX does not fit in 32 bits, so the sum saturates.
    EXPECT_EQ(GameUtil::CalAdventureExpCap(INT_MAX, 5), INT_MAX);
}

TEST_F(GameUtilTest, BattleUnitNum)
{
    struct Case {
        int32_t gNum, cap, expected;
    };
    // From two groups on, the result is cap / gNum + 1 in whole numbers: 5 / 2 + 1 = 3 and 9 / 3 +
    // 1 = 4. With gNum 0 or 1 there is no division and cap itself comes back, raised to 1 when it
    // is zero or negative.
    const std::vector<Case> cases = {{1, 5, 5}, {0, 5, 5}, {2, 5, 3}, {3, 9, 4},
                                     {3, 0, 1}, {1, 0, 1}, {0, -4, 1}, {4, 3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalBattleUnitNum(c.gNum, c.cap), c.expected) << c.gNum << "/" << c.cap;
    }
}

TEST_F(GameUtilTest, FarmPointsInSinglePrecision)
{
    // 5.6f + 1.4f is exactly 7 in floats; in double it lands just above and rounds up to 8.
    EXPECT_EQ(GameUtil::CalHarvestUserExp(560, 39), 7);
    // The sum is points * 0.01 + points / (10 * (level + 1)), rounded up: 17.4 + 1740 / 150 = 17.4
    // + 11.6 = 29.
    EXPECT_EQ(GameUtil::CalHarvestUserExp(1740, 14), 29);
    EXPECT_EQ(GameUtil::CalHarvestUserExp(100, 9), 2);
    EXPECT_EQ(GameUtil::CalHarvestUserExp(0, 0), 0);

    // 1.8f / (6 * 0.3f) is exactly 1; double gives 1.0000000000000002 and 2.
    EXPECT_EQ(GameUtil::CalFarmPoint(180, 5), 1);
    EXPECT_EQ(GameUtil::CalFarmPoint(540, 5), 3);
    // At level 0 the divisor 0.3 is raised to 1, so 100 points give 1.0 and not 3.33, and 250
    // points give 2.5, rounded up to 3.
    EXPECT_EQ(GameUtil::CalFarmPoint(100, 0), 1);
    EXPECT_EQ(GameUtil::CalFarmPoint(250, 0), 3);

    EXPECT_EQ(GameUtil::CalRestorePoint(10000, 1), 9);
    EXPECT_EQ(GameUtil::CalRestorePoint(0, 5), 0);
    EXPECT_EQ(GameUtil::CalRestorePoint(1200, 0), 2);
}

TEST_F(GameUtilTest, FarmPointsOutsideTheirDomainStayDefined)
{
    // Level -1 divides by zero; the result saturates rather than being undefined.
    EXPECT_EQ(GameUtil::CalHarvestUserExp(100, -1), INT_MAX);
    // With zero points at the same level the dividend is zero as well, and the result is 0, not
    // the saturated INT_MAX.
    EXPECT_EQ(GameUtil::CalHarvestUserExp(0, -1), 0);
    // The divisor would be 0 at level -1; the lower limit of 1 turns this into 1.0 / 1.
    EXPECT_EQ(GameUtil::CalFarmPoint(100, -1), 1);
    EXPECT_EQ(GameUtil::CalRestorePoint(INT_MAX, INT_MAX), 1);
}

TEST_F(GameUtilTest, GemPerTime)
{
    // The price runs in straight lines between fixed points: 60 s costs 1, 3600 s costs 20, 86400
    // s costs 260 and 604800 s costs 1000. 1830 s is 1 + 10 = 11, and 99360 s is 260 + 18 = 278.
    // The last slope goes on past 604800, zero costs nothing, and negative times cost 1.
    const std::vector<IntCase> cases = {
        {INT_MIN, 1},  {-5, 1},      {0, 0},       {1, 1},        {59, 1},       {60, 1},
        {61, 1},       {62, 1},      {3599, 20},   {3600, 20},    {3601, 20},    {86399, 260},
        {86400, 260},  {86401, 260}, {90000, 265}, {604800, 1000},
        // (1830 - 60) * 0.0053672316f is exactly 9.5: even to 10. Double gets 9.4999999.
        {1830, 11},
        // (99360 - 86400) * 0.0014274692f is exactly 18.5: halves go to even, 18.
        {99360, 278},
        {INT_MAX, 3065604}};
    for (const IntCase& c : cases) {
        EXPECT_EQ(GameUtil::CalGemPerTime(c.input), c.expected) << c.input << " s";
    }
}

TEST_F(GameUtilTest, BlessingPower)
{
    struct Case {
        int32_t type, power, lv;
        float expected;
    };
    // Below level 5 the result is power * 0.01, so 50 gives 0.5 even at level 4. At level 5 types
    // 1 to 4 reach targets of their own, 0.95, 2.5, 1.8 and 1.5, whatever the power was, up to
    // float rounding. Level 99 does not go beyond the target, and types 0 and 7 have none.
    const std::vector<Case> cases = {
        {1, 50, 4, 0.5f},   {1, 50, 5, 0.95f},   {1, 50, 1, 0.5f},   {1, 50, 0, 0.5f},
        {1, 50, -7, 0.5f},  {1, 50, 99, 0.95f},  {2, 50, 5, 2.5f},   {3, 50, 5, 1.8f},
        {4, 50, 5, 1.5f},   {7, 50, 9, 0.5f},    {0, 120, 5, 0x1.333332p+0f},
        // 0.1f from 10 * 0.01f is 0x1.999998p-4, not 0.1f; the blend from it lands one
        // step above 0.95f. A double port gets 0x1.99999ap-4 and 0.95f.
        {0, 10, 1, 0x1.999998p-4f}, {1, 10, 5, 0x1.e66668p-1f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalSkillAmpBless(c.type, c.power, c.lv), c.expected)
            << c.type << "/" << c.power << "/" << c.lv;
    }
}

TEST_F(GameUtilTest, PassiveActionPower)
{
    using Action = SkillHandler::ReturnAction;
    struct Case {
        Action type;
        int32_t power, lv;
        float expected;
    };
    // The four actions with a target keep power * 0.01 until level 5 and then take the target. The
    // others use power * 0.01 * level, so level 0 gives 0 and Stun with power 1 at level 10 gives
    // about 0.1.
    const std::vector<Case> cases = {
        {Action::DefenseDown, 50, 4, 0.5f},   {Action::DefenseDown, 50, 5, 0.95f},
        {Action::HealDown, 50, 5, 2.5f},      {Action::AttackDown, 50, 5, 1.8f},
        {Action::NearSight, 50, 5, 0.9f},     {Action::NearSight, 50, 1, 0.5f},
        // The blend from 2.91f lands above 0.9f; a double port gives 0.9f.
        {Action::NearSight, 291, 5, 0x1.ccccd0p-1f},
        // Other actions scale with the level: 0.33f * 3 in floats, 0x1.fae148p-1 in double.
        {Action::Burn, 33, 3, 0x1.fae146p-1f}, {Action::Stun, 1, 10, 0x1.999998p-4f},
        {Action::Poison, 10, 0, 0.0f},        {Action::None, 20, 2, 0x1.999998p-2f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalPassiveActionPower(c.type, c.power, c.lv), c.expected)
            << static_cast<int>(c.type) << "/" << c.power << "/" << c.lv;
    }
}

TEST_F(GameUtilTest, FarmLevelForStructUpgrade)
{
    // The structure type matters as well as the level: at level 3 OilDrilling needs 6 and
    // FarmOffice 8. The FarmOffice and None samples fit 2 * (level + 1).
    EXPECT_EQ(GameUtil::CalNextFarmLevelForStructUpgrade(StructType::OilDrilling, 3), 6);
    EXPECT_EQ(GameUtil::CalNextFarmLevelForStructUpgrade(StructType::FarmOffice, 3), 8);
    EXPECT_EQ(GameUtil::CalNextFarmLevelForStructUpgrade(StructType::None, 0), 2);
}

TEST_F(GameUtilTest, DefenseReduceRate)
{
    struct Case {
        float pwr;
        float expected;
    };
    // Up to 1 the rate is 0.6 * power, also for negative power; from 4.2 on it is a flat 0.97. The
    // curve between them ends slightly higher, at about 0.974 just under 4.2, so the rate drops a
    // little at that point. The nextafter inputs hold both edges in place.
    const std::vector<Case> cases = {
        {0.0f, 0.0f},
        {0.5f, 0.3f},
        {std::nextafter(1.0f, 0.0f), 0x1.333332p-1f},
        {1.0f, 0.6f},
        // A double port gives 0x1.694b94p-1 and 0x1.8fad2ap-1.
        {1.5f, 0x1.694b96p-1f},
        {2.0f, 0x1.8fad2cp-1f},
        {std::nextafter(4.2f, 0.0f), 0x1.f2a984p-1f},
        {4.2f, 0.97f},
        {5.0f, 0.97f},
        {-0.5f, -0.3f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalDefenseReduceRate(c.pwr), c.expected) << c.pwr;
    }
}

TEST_F(GameUtilTest, RelicAndGimmickPacking)
{
    // The level sits in the top byte and the id below it: 3 * 16777216 + 1200 = 50332848.
    const int32_t relic = GameUtil::GetRelic(1200, 3);
    EXPECT_EQ(relic, 3 * (1 << 24) + 1200);
    EXPECT_EQ(GameUtil::GetIdFromRelic(relic), 1200);
    EXPECT_EQ(GameUtil::GetLvFromRelic(relic), 3);

    // Level -1 fills the top byte with ones, and adding the largest 16-bit id must leave bits 16
    // to 23 at zero. The level is read back as a signed byte, so -1 and 127 both survive.
    const int32_t top = GameUtil::GetRelic(65535, -1);
    EXPECT_EQ(static_cast<uint32_t>(top), 0xFF00FFFFu);
    EXPECT_EQ(GameUtil::GetIdFromRelic(top), 65535);
    EXPECT_EQ(GameUtil::GetLvFromRelic(top), -1);
    EXPECT_EQ(GameUtil::GetLvFromRelic(GameUtil::GetRelic(7, 127)), 127);

    // An index of 70001 does not fit in 16 bits, so the gimmick index has to be read back from
    // more than the low half of the word.
    const int32_t gimmick = GameUtil::GetGimmickId(70001, 2);
    EXPECT_EQ(gimmick, 70001 + (2 << 24));
    EXPECT_EQ(GameUtil::GetGIndexFromGimmickId(gimmick), 70001);
    EXPECT_EQ(GameUtil::GetCheckIndexFromGimmickId(gimmick), 2);
    // A check index of 255 sets the sign bit and makes the packed number negative. It must still
    // come back as 255, not as -1, unlike the signed relic level.
    const int32_t high = GameUtil::GetGimmickId(5, 255);
    EXPECT_LT(high, 0);
    EXPECT_EQ(GameUtil::GetCheckIndexFromGimmickId(high), 255);
    EXPECT_EQ(GameUtil::GetGIndexFromGimmickId(high), 5);
}

TEST_F(GameUtilTest, ItemIndexes)
{
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(91), 0);
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(96), 5);
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(90), -1);
    // The index is item - 91 and has to fit in a signed byte, so 127 is the largest that is
    // returned.
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(91 + 127), 127);
    // Counted before the overflowing items: the -1 for item 90 is an ordinary answer and logs
    // nothing, whereas the next two calls log one error apiece.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(91 + 128), -1);
    EXPECT_EQ(GameUtil::GetElementIndexFromSeedItem(INT_MIN), -1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);

    // Items 91 to 96 are sealed, both ends included; 90 and 97 test the edges.
    const std::vector<std::pair<int32_t, bool>> sealed = {{90, false}, {91, true}, {93, true}, {96, true}, {97, false}};
    for (const auto& [item, expected] : sealed) {
        EXPECT_EQ(GameUtil::CheckIsSealedSeedItem(item), expected) << item;
    }

    // The index is the last decimal digit minus one: 303 gives 3 - 1 = 2 and 310 gives 0 - 1 = -1.
    // C++ remainders keep the sign of the dividend, so -303 gives -3 - 1 = -4.
    EXPECT_EQ(GameUtil::GetBattleItemIndex(303), 2);
    EXPECT_EQ(GameUtil::GetBattleItemIndex(31), 0);
    EXPECT_EQ(GameUtil::GetBattleItemIndex(310), -1);
    EXPECT_EQ(GameUtil::GetBattleItemIndex(-303), -4);
    EXPECT_EQ(GameUtil::GetElementItemIndex(74), 0);
    EXPECT_EQ(GameUtil::GetElementItemIndex(79), 5);
    // Subtracting 74 from INT_MIN would overflow; the result stays at INT_MIN.
    EXPECT_EQ(GameUtil::GetElementItemIndex(INT_MIN), INT_MIN);
}

TEST_F(GameUtilTest, NumberTexts)
{
    // The value times 100 is cut toward zero, not rounded: 25.7 shows "25" and -25.7 shows "-25".
    const std::vector<std::pair<float, std::string>> n2 = {
        {0.257f, "25"}, {0.29f, "29"}, {0.01f, "1"}, {-0.257f, "-25"}, {0.0f, "0"}, {1.5f, "150"}};
    // 0.29f * 100 is 29 in floats; a double port reads 28.999999 and shows "28".
    for (const auto& [value, text] : n2) {
        EXPECT_EQ(GameUtil::GetN2(value), text) << value;
    }

    // At most two decimals are shown, without trailing zeros and without a zero before the point,
    // so zero itself is an empty text and -0.001 leaves no lone minus. 1.005f is stored slightly
    // below 1.005 and still shows "1.01", and 12345678 shows "12345680": both fit a first rounding
    // to seven significant digits, with halves then going away from zero.
    const std::vector<std::pair<float, std::string>> n2s = {
        {1.5f, "1.5"},     {0.25f, ".25"},   {0.0f, ""},     {100.0f, "100"},  {1.005f, "1.01"},
        {0.125f, ".13"},   {-0.25f, "-.25"}, {0.004f, ""},   {0.005f, ".01"},  {9.999f, "10"},
        {12345678.0f, "12345680"}, {-0.001f, ""}, {2.0f, "2"}, {0.1f, ".1"}, {3.14159f, "3.14"}};
    for (const auto& [value, text] : n2s) {
        EXPECT_EQ(GameUtil::GetN2String(value), text) << value;
    }
}

} // namespace
