/*
 * Checks the CSV parser and the JSON save and load helpers. The CSV tests mostly hand text
 * straight to the parser and look at the type chosen for a cell, while the JSON test works in a
 * temporary folder set as the resource root. Log output is captured where a refusal or failure has
 * to be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/content/CSVReader.h"
#include "core/content/JsonHelper.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"

namespace {

using Cell = CSVReader::Cell;

TEST(CSVReaderTest, OneLineGivesNoRows) {
    EXPECT_TRUE(CSVReader::Parse("id,name").empty());
    EXPECT_TRUE(CSVReader::Parse("").empty());
}

TEST(CSVReaderTest, CellsBecomeIntegersNumbersOrText) {
    // Three data lines give two rows, because the line with an empty first cell is dropped. CR LF,
    // LF and LF CR each count as one line end, and the backslashes inside the quoted cell vanish.
    auto rows = CSVReader::Parse("id,rate,name,note\r\n12,1.5,Rose,\"a, b\"\n,9,skipped,x\n\r7,-2,\"q\\\\uote\",tail");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("id"), Cell(int32_t{12}));
    EXPECT_EQ(rows[0].at("rate"), Cell(1.5f));
    EXPECT_EQ(rows[0].at("name"), Cell(std::string("Rose")));
    EXPECT_EQ(rows[0].at("note"), Cell(std::string("a, b")));  // the comma is quoted
    EXPECT_EQ(rows[1].at("id"), Cell(int32_t{7}));
    EXPECT_EQ(rows[1].at("rate"), Cell(int32_t{-2}));
    EXPECT_EQ(rows[1].at("name"), Cell(std::string("quote")));
}

TEST(CSVReaderTest, ShortLinesFillOnlyTheirColumns) {
    auto rows = CSVReader::Parse("a,b,c\n1,2\n3,4,5,6");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 2u);
    // The fourth value, 6, has no header above it and is dropped.
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(CSVReader::ParseCell("1e3"), Cell(1000.0f));
    // Above the int32_t limit of 2147483647, so the cell becomes a float instead of wrapping.
    EXPECT_EQ(CSVReader::ParseCell("99999999999"), Cell(99999999999.0f));
    EXPECT_EQ(CSVReader::ParseCell("nan"), Cell(std::string("nan")));
}

TEST(CSVReaderTest, ReadRefusesPathsOutOfTheResources) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    EXPECT_TRUE(CSVReader::Read("../secret").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
}

TEST(JsonHelperTest, SaveWritesCompactJsonThatLoadsBack) {
    engine::Log::SetStderr(false);
    // The root is shared state, so it is put back at the end of the test.
    const std::string saved = engine::Resources::Root();
    auto dir = std::filesystem::temp_directory_path() / "farm_tables_save_test";
    std::filesystem::create_directories(dir / "tables");
    engine::Resources::SetRoot(dir.string());
    ZoneContents zones;
    zones.zones.resize(1);
    zones.zones[0].id = 901;
    zones.zones[0].scene = "Farm_901";
    engine::LogCapture log;
    EXPECT_TRUE(JsonHelper::SaveJsonFile("zone_table", zones));
    EXPECT_TRUE(log.Contains("save to json:"));
    // Saving takes a bare table name and writes under tables/, while loading takes the path from
    // the root.
    auto loaded = JsonHelper::LoadJsonFile<ZoneContents>("tables/zone_table");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->zones.size(), 1u);
    EXPECT_EQ(loaded->zones[0].scene, "Farm_901");
    EXPECT_FALSE(JsonHelper::SaveJsonFile("../escape", zones));
    EXPECT_EQ(JsonHelper::LoadJsonFile<ZoneContents>("tables/absent"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "failed to load json:tables/absent"));
    engine::Resources::SetRoot(saved);
    std::filesystem::remove_all(dir);
}

}  // namespace
