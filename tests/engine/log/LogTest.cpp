/*
 * Checks what reaches the log's two sinks used here, an in-memory LogCapture and a file. The
 * minimum level and the open file are static state of Log, so the LogTest fixture silences stderr
 * before each test and restores the level and closes the file after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override {
        Log::SetMinLevel(LogLevel::Info);
        Log::OpenFile("");
    }
};

TEST_F(LogTest, CaptureSeesLevelsAndMinimumLevelFilters) {
    LogCapture log;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(log.Joined(), "info: hello\nwarning: careful\nerror: broken\n");
    log.Clear();
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Error("loud");
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loud"));
    EXPECT_FALSE(log.Contains("quiet"));
}

TEST_F(LogTest, FileSinkAppendsLines) {
    std::string path = ::testing::TempDir() + "log_test_sink.log";
    // The sink appends, so lines left by an earlier run would break the exact comparison below.
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("one");
    Log::Error("two");
    // An empty path ends the file sink, so the next message must be missing from the file.
    Log::OpenFile("");
    Log::Info("not written");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] one\n[error] two\n");
    std::remove(path.c_str());
}

// A server's text with line breaks once forged a whole line of the log.
TEST_F(LogTest, ControlCharactersInAValueAreEscapedInEverySink) {
    std::string path = ::testing::TempDir() + "log_test_escape.log";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    Log::Info("Open link: http://x/\r\n[error] client: static tables not loaded\t\x1b[2J\x7f");
    Log::OpenFile("");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The doubled backslashes stand for real ones: a line break becomes the four characters \r\n,
    // and bytes without a short escape become \x1b and \x7f.
    const std::string line = "Open link: http://x/\\r\\n[error] client: static tables not loaded\\t\\x1b[2J\\x7f";
    EXPECT_EQ(text.str(), "[info] " + line + "\n");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, line);
    std::remove(path.c_str());
}

TEST_F(LogTest, CapturesNestAndDetach) {
    auto outer = std::make_unique<LogCapture>();
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("outer only");
    // The outer capture got "both" while the inner one was active, and "outer only" after that one
    // was destroyed.
    EXPECT_EQ(outer->Entries().size(), 2u);
}

}  // namespace
