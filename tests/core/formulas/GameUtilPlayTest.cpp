/*
 * Tests the formulas that read the running game: the selected stage, the player's record and the
 * random source. The fixture builds that state in the global GameInstance, with a three-row zone
 * table and a source that returns scripted numbers. A test then selects a stage or sets a player
 * field, queues the draws, calls the formula, and checks both the result and the ranges it asked
 * for. Since the state is global, set-up and tear-down each reset it, and their order matters.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"
#include "tests/core/formulas/FormulaTest.h"

namespace {

// Answers scripted values and records every range asked for, so a test sees both
// what a formula drew and from which range.
class RecordingRandom : public engine::RandomSource {
public:
    // Used from the front, one per draw. Once it is empty a draw answers the low end of its range.
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;

    int NextInt(int lo, int hi) override
    {
        // Recorded before the answer is chosen, so an unscripted draw shows up too. The scripted
        // value is not checked against the range.
        ranges.emplace_back(lo, hi);
        int value = lo;
        if (!values.empty()) {
            value = values.front();
            values.pop_front();
        }
        return value;
    }
    float NextUnit() override { return 0.0f; }
};

constexpr const char* kZones = R"({"zones":[
  {"id":10101,"coverage":20,"coverRank":2},
  {"id":10102,"coverage":50,"coverRank":1},
  {"id":10104,"coverage":3,"coverRank":0}]})";

// The play state the formulas read: the root's zone service and player state, the
// fixture's zone table, and a scripted random source.
class GameUtilPlayTest : public FormulaTest {
protected:
    void SetUp() override
    {
        // The base goes first because it seeds the level tables that the level and experience
        // formulas rely on.
        FormulaTest::SetUp();
        GameInstance::ResetForNewRun();
        host = std::make_unique<engine::Host>();
        GameInstance* root = GameInstance::Instance();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") {
                return std::string(kZones);
            }
            // Every table other than the zones is reported as missing.
            return std::nullopt;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        GameInstance::UserDataManager()->userData = std::make_unique<UserData>();
        // A borrowed pointer: the UserDataManager owns the record, so it is good only until that
        // record is replaced or the root is reset.
        tree = GameInstance::UserDataManager()->userData.get();
        engine::Random::SetSource(&random);
        // Drops whatever set-up logged, so that a check on the log sees only lines from the test's
        // own calls.
        capture.Clear();
    }
    void TearDown() override
    {
        // The engine holds the address of a fixture member, so it has to let go before the fixture
        // is destroyed.
        engine::Random::SetSource(nullptr);
        host.reset();
        GameInstance::ResetForNewRun();
        FormulaTest::TearDown();
    }

    void SelectStage(int32_t zoneId) { GameInstance::ZoneManager()->curSelectStage = zoneId; }

    std::unique_ptr<engine::Host> host;
    UserData* tree = nullptr;
    RecordingRandom random;
};

TEST_F(GameUtilPlayTest, AdventurePayOfTheSelectedStage)
{
    SelectStage(10101);
    // Zone 0 falls back on the selected stage, while a real id wins over the selection. The 3000
    // for 10102 matches 50 / 5 * 250 + 500.
    EXPECT_EQ(GameUtil::CalAdventurePay(0), 2000);
    EXPECT_EQ(GameUtil::CalAdventurePay(10102), 3000);
}

TEST_F(GameUtilPlayTest, DropCapsOfTheSelectedStage)
{
    struct Case {
        int32_t zoneId, elementCap, chipCap;
    };
    const Case cases[] = {{10104, 4, 9}, {10101, 22, 39}, {10102, 34, 60}};
    for (const Case& c : cases) {
        SelectStage(c.zoneId);
        EXPECT_EQ(GameUtil::CalDropElementCap(), c.elementCap) << c.zoneId;
        EXPECT_EQ(GameUtil::CalDropMagicChipCap(), c.chipCap) << c.zoneId;
    }
}

// A selected id with no row gives zero, and the unit rate returns before it draws anything.
TEST_F(GameUtilPlayTest, DropsOfAStageWithoutARowAreZero)
{
    SelectStage(4242);
    EXPECT_EQ(GameUtil::CalDropElementCap(), 0);
    EXPECT_EQ(GameUtil::CalDropMagicChipCap(), 0);
    EXPECT_EQ(GameUtil::CalDropUnitRate(), 0);
    EXPECT_TRUE(random.ranges.empty());
}

// Stage 0 means nothing is selected, so the formulas return before the table lookup and leave no
// line about a missing row.
TEST_F(GameUtilPlayTest, NoSelectedStageHasNoFeeNorDropsAndLooksUpNoRow)
{
    SelectStage(0);
    EXPECT_EQ(GameUtil::CalAdventurePay(0), 0);
    EXPECT_EQ(GameUtil::CalDropElementCap(), 0);
    EXPECT_EQ(GameUtil::CalDropMagicChipCap(), 0);
    EXPECT_FALSE(capture.Contains("has no row"));
}

TEST_F(GameUtilPlayTest, DropUnitRate)
{
    // 3000 gold: threshold floor(2500 * 0.5) + 2000 = 3250; n is 3000 * 0.003f minus
    // 3000 * 0.002f, floored: 2 in floats (p * 0.001 would give 3), so 1 to 4.
    SelectStage(10102);
    // The first number answers the chance roll and the second the count. 3249 is the highest roll
    // that still passes the threshold of 3250.
    random.values = {3249, 4};
    EXPECT_EQ(GameUtil::CalDropUnitRate(), 4);
    ASSERT_EQ(random.ranges.size(), 2u);
    EXPECT_EQ(random.ranges[0], std::make_pair(0, 10000));
    // The upper bound is excluded, so 1 to 4 is asked for as (1, 5).
    EXPECT_EQ(random.ranges[1], std::make_pair(1, 5));

    random.ranges.clear();
    // A roll equal to the threshold fails, and the count is then never drawn, which leaves a
    // single range.
    random.values = {3250};
    EXPECT_EQ(GameUtil::CalDropUnitRate(), 0);
    EXPECT_EQ(random.ranges.size(), 1u);

    // 500 gold: threshold 2000, n is floor(1.5 - 1.0) = 0, so 1 to 2.
    SelectStage(10104);
    random.ranges.clear();
    random.values = {1999, 1};
    EXPECT_EQ(GameUtil::CalDropUnitRate(), 1);
    ASSERT_EQ(random.ranges.size(), 2u);
    EXPECT_EQ(random.ranges[1], std::make_pair(1, 3));
}

TEST_F(GameUtilPlayTest, RankCapBandEdges)
{
    struct Case {
        int draw;
        int32_t rank5, rank3;
    };
    // Before the clamp: 4 for 1 and 2, 3 to 40 give 3, 41 to 207 give 2, 208 to 655
    // give 1, above 655 zero or less (1600 is exactly 0, 1601 is -1).
    const Case cases[] = {{1, 4, 2},    {2, 4, 2},    {3, 3, 2},    {40, 3, 2},   {41, 2, 2},
                          {207, 2, 2},  {208, 1, 1},  {655, 1, 1},  {656, 0, 0},  {1600, 0, 0},
                          {1601, 0, 0}, {9999, 0, 0}};
    for (const Case& c : cases) {
        // One number for each of the three calls. The assignment also replaces anything left over
        // from the previous case.
        random.values = {c.draw, c.draw, c.draw};
        // The result is held between 0 and one below the argument: a draw of 1 gives 4 for rank 5
        // but 2 for rank 3, rank 1 can only give 0, and the -1 from 1601 becomes 0.
        EXPECT_EQ(GameUtil::CalRankCap(5), c.rank5) << c.draw;
        EXPECT_EQ(GameUtil::CalRankCap(3), c.rank3) << c.draw;
        EXPECT_EQ(GameUtil::CalRankCap(1), 0) << c.draw;
    }
    for (const auto& range : random.ranges) {
        EXPECT_EQ(range, std::make_pair(1, 10000));
    }
}

TEST_F(GameUtilPlayTest, SupportUnitLevel)
{
    tree->player.exp = 720; // level 3
    // The draw is an offset from -2 to 0 added to the player's level, so 3 - 2 = 1.
    random.values = {-2};
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(1, 0, 0), 1);
    ASSERT_EQ(random.ranges.size(), 1u);
    EXPECT_EQ(random.ranges[0], std::make_pair(-2, 1));

    random.values = {0};
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(1, 0, 0), 3);
    random.values = {0};
    // A second argument above zero takes the place of the player's level, and the first argument
    // times 10 is the ceiling: 25 + 0 is held to 20 at rank 2, while 25 - 1 = 24 passes under the
    // 30 of rank 3.
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(2, 25, -1), 20);
    random.values = {-1};
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(3, 25, 0), 24);

    random.ranges.clear();
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(5, 0, 9), 6);  // held to level 3 + 3
    // A third argument above zero is the wanted level and needs no draw. It is held to the base
    // plus 3, so 42 passes with base 40 but 60 becomes 43, and the rank ceiling still cuts 45 to
    // 20.
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(5, 40, 42), 42);
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(2, 40, 45), 20);
    EXPECT_EQ(GameUtil::CalSupportUnitLevel(5, 40, 60), 43);
    EXPECT_TRUE(random.ranges.empty());
}

TEST_F(GameUtilPlayTest, NextUserExp)
{
    // The result is the distance to the next threshold: 180 first, then 180 + 540 = 720. Past the
    // last one at 3748500 it is not held at zero, so 4000000 gives -251500, and -10 is 10 short of
    // the threshold at 0.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 180}, {179, 1}, {180, 540}, {3748499, 1}, {3748500, 0}, {4000000, -251500}, {-10, 10}};
    for (const auto& [exp, expected] : cases) {
        tree->player.exp = exp;
        EXPECT_EQ(GameUtil::CalNextUserExp(), expected) << exp;
    }
}

TEST_F(GameUtilPlayTest, PlantBagPay)
{
    // The rows fit (size / 5 - 2) * 100 in whole numbers: 24 / 5 is 4, so 24 costs the same 200 as
    // 20, and size 10 comes to 0.
    const std::vector<std::pair<int16_t, int32_t>> cases = {{20, 200}, {24, 200}, {25, 300}, {150, 2800}, {10, 0}};
    for (const auto& [size, expected] : cases) {
        tree->player.bagSize = size;
        EXPECT_EQ(GameUtil::CalPlantBagPay(), expected) << size;
    }
}

} // namespace
