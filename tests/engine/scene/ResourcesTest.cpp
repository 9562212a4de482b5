/*
 * Tests loading text files by a path relative to a root folder, without the extension. The fixture
 * builds a temporary tree with one file inside the root and one next to it, so a path that climbs
 * out would find a real file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        root = fs::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "tables");
        std::ofstream(root / "tables" / "zone_table.json") << R"({"rows":[]})";
        // Lies beside the root set below, where "../secret" would reach it if the path were
        // followed.
        std::ofstream(root / "secret.json") << "outside";
        Resources::SetRoot((root / "tables").string());
    }
    void TearDown() override {
        Resources::SetRoot("");
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    // Moves the root one level up so that the path has a folder part.
    Resources::SetRoot(root.string());
    EXPECT_EQ(Resources::LoadText("tables/zone_table").value(), R"({"rows":[]})");
    EXPECT_TRUE(Resources::Exists("tables/zone_table"));
    engine::LogCapture capture;
    EXPECT_FALSE(Resources::LoadText("tables/none").has_value());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "tables/none"));
}

TEST_F(ResourcesTest, RefusedPathIsLoggedAndNotRead) {
    engine::LogCapture capture;
    // Covers climbing out, an absolute path, and climbing out with backslashes.
    for (const char* path : {"../secret", "/etc/passwd", "zone\\..\\secret"}) {
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Resource path refused")) << path;
        // Emptied so that each path has to log its own refusal.
        capture.Clear();
    }
    // Answers false although the file is there.
    EXPECT_FALSE(Resources::Exists("../secret"));
}

TEST(ResourcesDefaultTest, DefaultRootIsTheSourceResourcesFolder) {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    // The expected folder is known from the environment alone, so without the variable there is
    // nothing to compare with.
    if (!source) GTEST_SKIP() << "FARM_SOURCE_DIR not set";
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), std::string(source) + "/resources");
}

}  // namespace
