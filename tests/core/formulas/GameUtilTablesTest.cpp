#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "tests/core/formulas/FormulaTest.h"

namespace {

using engine::LogLevel;

// Zones: 10101 is the worked example (2000 gold); at 3000 (10102) the unit draw's
// two float products give 2 where p * 0.001 gives 3; 10103 names a rank outside
// the weight table.
constexpr const char* kZones = R"({"zones":[
  {"id":10101,"coverage":20,"coverRank":2},
  {"id":10102,"coverage":50,"coverRank":1},
  {"id":10103,"coverage":0,"coverRank":9},
  {"id":10104,"coverage":3,"coverRank":0},
  {"id":10105,"coverage":60,"coverRank":5}]})";

// Units: weight is spec type times 100 plus size; profit is element amp times
// 1000 plus gold amp.
constexpr const char* kUnits = R"({"companions":[
  {"id":1203,"weight":1503,"elValue":23,"rankCap":5,"profit":25040},
  {"id":1101,"weight":1501,"elValue":11,"rankCap":1,"profit":5},
  {"id":1202,"weight":1502,"elValue":22,"rankCap":2,"profit":10100},
  {"id":1301,"weight":1504,"elValue":31,"rankCap":3,"profit":40015}]})";

class GameUtilTablesTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        contents.SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") {
                return std::string(kZones);
            }
            if (path == "tables/companion_table") {
                return std::string(kUnits);
            }
            return std::nullopt;
        });
        contents.Start();
        capture.Clear();
    }

    ContentsManager contents;
};

TEST_F(GameUtilTablesTest, AdventurePayOfAZone)
{
    EXPECT_EQ(GameUtil::CalAdventurePay(10101), 2000);
    EXPECT_EQ(GameUtil::CalAdventurePay(10102), 3000);
    EXPECT_EQ(GameUtil::CalAdventurePay(10104), 500);
    EXPECT_EQ(GameUtil::CalAdventurePay(10105), (60 + 100) / 5 * 250 + 500);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(GameUtilTablesTest, AdventurePayOfABadRowIsGuarded)
{
    // A rank beyond the weight table takes the top weight, with an error line.
    EXPECT_EQ(GameUtil::CalAdventurePay(10103), 5500);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(GameUtil::CalAdventurePay(99999), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(GameUtilTablesTest, HarvestValues)
{
    struct Case {
        int32_t unitId;
        std::array<int32_t, 2> expected;
    };
    const Case cases[] = {
        {1203, {490, 9804}},
        // a is 2.61f (2.6099999); 2.61f times 50 rounds to 130, where a double port
        // gets 130.50000000000001 and 131.
        {1101, {0, 130}},
        {1202, {64, 8000}},
        {1301, {690, 3234}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::CalHarvestValues(c.unitId), c.expected) << c.unitId;
    }
}

TEST_F(GameUtilTablesTest, HarvestValuesOfAMissingUnitAreZero)
{
    EXPECT_EQ(GameUtil::CalHarvestValues(4242), (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(GameUtilNoTablesTest, FormulasWithoutTablesLogAndGiveZero)
{
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    EXPECT_EQ(GameUtil::CalAdventurePay(10101), 0);
    EXPECT_EQ(GameUtil::CalHarvestValues(1203), (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

} // namespace
