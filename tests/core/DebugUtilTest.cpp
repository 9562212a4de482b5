/*
 * Checks logging, text formatting, assertions and debug drawing in DebugUtil by reading back what
 * reaches the engine's log and line list. Two static switches steer the results: the debug flag
 * decides whether a failed assertion throws, and the log switch turns all the tested operations
 * off together. Both outlive a test, so the fixture puts them back afterwards. A small type that
 * counts its own formatting shows whether text is built at all when logging is off.
 */
#include "core/DebugUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/DebugDraw.h"
#include "engine/log/Log.h"

namespace {

using engine::LogLevel;

// Counts how often its text form is built.
struct Counted {
    static inline int formatted = 0;
};

}  // namespace

// The specialisation has to stand outside the unnamed namespace and before the first call that
// formats a Counted. It prints the number 1 for each value, and the count is the only thing the
// tests read.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(const Counted&, fmt::format_context& ctx) const {
        ++Counted::formatted;
        return fmt::formatter<int>::format(1, ctx);
    }
};

namespace {

class DebugUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        saved = DebugUtil::IsDebugBuild();
    }
    // Turns logging back on even when a test stops halfway with the switch off.
    void TearDown() override {
        DebugUtil::SetDebugBuild(saved);
        DebugUtil::SetLogEnabled(true);
    }

    engine::LogCapture capture;
    bool saved = false;
};

TEST_F(DebugUtilTest, LevelsAndPositionalFormats) {
    DebugUtil::Log("plain");
    DebugUtil::LogWarning(42);
    DebugUtil::LogErrorFormat("{0}({1}) cannot find output state for input({2})", "", 3, 7);
    // The index picks the argument, not its place in the text, so {1} writes "b" first.
    DebugUtil::LogFormat("{1} before {0}", "a", "b");
    // A typed pointer is used so that the overloads taking a context are chosen. A null context
    // adds nothing to the text.
    const engine::Object* context = nullptr;
    DebugUtil::LogWarningFormat(context, "ctx {0}", 1);
    DebugUtil::LogError("ctx", context);
    const auto& e = capture.Entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[4].text, "ctx 1");
    EXPECT_EQ(e[5].level, LogLevel::Error);
    EXPECT_EQ(e[0].level, LogLevel::Info);
    EXPECT_EQ(e[0].text, "plain");
    EXPECT_EQ(e[1].level, LogLevel::Warning);
    EXPECT_EQ(e[1].text, "42");
    EXPECT_EQ(e[2].level, LogLevel::Error);
    EXPECT_EQ(e[2].text, "(3) cannot find output state for input(7)");
    EXPECT_EQ(e[3].text, "b before a");
}

TEST_F(DebugUtilTest, MissingArgumentOrBadSpecLeavesPlaceholderEmpty) {
    // {1} has no argument and vanishes, while the letters around it stay.
    EXPECT_EQ(DebugUtil::Format("a{0}b{1}c", 5), "a5bc");
    // Doubled braces come out as single ones. The spec "zz" does not suit an integer, so that
    // placeholder leaves nothing after the space.
    EXPECT_EQ(DebugUtil::Format("{{{0}}} {1:zz}", 5, 6), "{5} ");
    // A brace that is never closed is copied as it stands.
    EXPECT_EQ(DebugUtil::Format("open {0", 1), "open {0");
    EXPECT_EQ(DebugUtil::Format("{0:02}:{1:02}", 1, 5), "01:05");
}

TEST_F(DebugUtilTest, AssertInReleaseDoesNothing) {
    DebugUtil::SetDebugBuild(false);
    EXPECT_NO_THROW(DebugUtil::Assert(false));
    EXPECT_NO_THROW(DebugUtil::Assert(false, "x"));
    EXPECT_NO_THROW(DebugUtil::Assert(true, "x"));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(DebugUtilTest, AssertInDebugThrowsAndWritesItsText) {
    DebugUtil::SetDebugBuild(true);
    EXPECT_NO_THROW(DebugUtil::Assert(true));
    EXPECT_NO_THROW(DebugUtil::Assert(true, "x"));
    EXPECT_TRUE(capture.Entries().empty());
    // Without a message the assertion throws but writes no log entry; with one it writes the text
    // as an error and then throws.
    EXPECT_THROW(DebugUtil::Assert(false), DebugUtil::AssertException);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_THROW(DebugUtil::Assert(false, "x"), DebugUtil::AssertException);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Entries()[0].text, "x");
}

// Off, no operation builds its text, writes, draws or stops the program; on, the same
// calls do all of it.
TEST_F(DebugUtilTest, TheDiagnosticsSwitchGatesEveryOperationButTheDebugFlag) {
    DebugUtil::SetDebugBuild(true);
    for (bool on : {false, true}) {
        DebugUtil::SetLogEnabled(on);
        // The log, the line list and the counter are emptied on each pass because the checks below
        // compare total counts, not differences.
        capture.Clear();
        engine::DebugDraw::Clear();
        Counted::formatted = 0;
        DebugUtil::Log(Counted{});
        DebugUtil::LogWarningFormat("{0}", Counted{});
        DebugUtil::LogError("plain");
        DebugUtil::LogException(std::runtime_error("boom"));
        DebugUtil::DrawRay({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0.0f, true);
        bool threw = false;
        try {
            DebugUtil::Assert(false, "x");
        } catch (const DebugUtil::AssertException&) {
            threw = true;
        }
        SCOPED_TRACE(on ? "on" : "off");
        // The debug flag still reads true while the switch is off, although the failed assertion
        // then lets the program go on.
        EXPECT_TRUE(DebugUtil::IsDebugBuild());
        // Two calls take a Counted, Log and LogWarningFormat, and each builds its text once.
        EXPECT_EQ(Counted::formatted, on ? 2 : 0);
        // The five entries are the plain log, the warning, the error, the exception and the
        // assertion's message.
        EXPECT_EQ(capture.Entries().size(), on ? 5u : 0u);
        EXPECT_EQ(engine::DebugDraw::Lines().size(), on ? 1u : 0u);
        EXPECT_EQ(threw, on);
    }
    // The line list is static, so it is emptied for the tests that follow.
    engine::DebugDraw::Clear();
}

TEST_F(DebugUtilTest, LinesAndRaysReachTheEngineDrawingWithAllTheirArguments) {
    engine::DebugDraw::Clear();
    DebugUtil::DrawLine({0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1}, 2.5f, false);
    DebugUtil::DrawRay({1, 1, 1}, {0, 0, 4}, {0, 1, 0, 0.5f}, 0.0f, true);
    const auto& lines = engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, glm::vec3(1, 2, 3));
    EXPECT_EQ(lines[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(lines[0].duration, 2.5f);
    EXPECT_FALSE(lines[0].depthTest);
    EXPECT_FALSE(lines[0].isRay);
    EXPECT_TRUE(lines[1].isRay);
    // The second argument of a ray is a direction, not an end point: (1, 1, 1) plus (0, 0, 4)
    // gives (1, 1, 5).
    EXPECT_EQ(lines[1].end, glm::vec3(1, 1, 5));
    EXPECT_TRUE(lines[1].depthTest);
    engine::DebugDraw::Clear();
}

}  // namespace
