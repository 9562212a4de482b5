/*
 * Parses script text into steps and turns steps back into text, without a scene or a host.
 * ParseScript gathers good lines as steps and bad lines as numbered errors in one pass, so one
 * result can hold both. DescribeStep writes a step in a form that parses to an equal step, and the
 * tests hold the two functions against each other.
 */
#include <gtest/gtest.h>

#include "engine/ui/script/ScriptSteps.h"

using namespace engine;

namespace {

TEST(ScriptSteps, ParsesEveryStepKind) {
    // The text mixes a CR LF line end, a comment and an empty line into plain steps; none of these
    // may become a step or an error.
    ScriptParse parse = ParseScript(
        "# journey\r\n"
        "wait 3 frames\n"
        "\n"
        "wait 1.5 seconds\n"
        "click Canvas/Login/Guest\n"
        "drag 10 20.5 300 -4\n"
        "type Canvas/Input \"Farmer \\\"Joe\\\"\"\n"
        "expect \"Canvas/Top Bar/Gold\" \"1\\n200\"\n"
        "tap \"Field/Units/Slime 2\"\n");
    // The message is built when the assertion fails and not otherwise, so errors[0] is not read
    // from an empty list.
    ASSERT_TRUE(parse.Ok()) << parse.errors[0];
    ASSERT_EQ(parse.steps.size(), 7u);
    EXPECT_EQ(parse.steps[0].kind, ScriptStepKind::WaitFrames);
    EXPECT_EQ(parse.steps[0].frames, 3);
    EXPECT_EQ(parse.steps[0].line, 2);
    EXPECT_EQ(parse.steps[1].kind, ScriptStepKind::WaitSeconds);
    EXPECT_FLOAT_EQ(parse.steps[1].seconds, 1.5f);
    EXPECT_EQ(parse.steps[2].kind, ScriptStepKind::Click);
    EXPECT_EQ(parse.steps[2].path, "Canvas/Login/Guest");
    EXPECT_EQ(parse.steps[3].kind, ScriptStepKind::Drag);
    EXPECT_FLOAT_EQ(parse.steps[3].fromY, 20.5f);
    EXPECT_FLOAT_EQ(parse.steps[3].toY, -4.0f);
    // Inside quotes a backslash escapes a quote, and backslash n becomes a real line break, as the
    // text of the next step shows.
    EXPECT_EQ(parse.steps[4].text, "Farmer \"Joe\"");
    EXPECT_EQ(parse.steps[5].path, "Canvas/Top Bar/Gold");
    EXPECT_EQ(parse.steps[5].text, "1\n200");
    // Writing a step back restores the escapes. A path gets quotes when it has a space in it,
    // while the text to type or expect is quoted even without one.
    EXPECT_EQ(DescribeStep(parse.steps[5]), "expect \"Canvas/Top Bar/Gold\" \"1\\n200\"");
    EXPECT_EQ(DescribeStep(parse.steps[4]), "type Canvas/Input \"Farmer \\\"Joe\\\"\"");
    EXPECT_EQ(parse.steps[6].kind, ScriptStepKind::Tap);
    EXPECT_EQ(parse.steps[6].path, "Field/Units/Slime 2");
    EXPECT_EQ(DescribeStep(parse.steps[6]), "tap \"Field/Units/Slime 2\"");
}

TEST(ScriptSteps, SpriteExpectationTakesAPathAndASpriteName) {
    // The second line lacks the sprite name. It becomes an error and leaves the step from the
    // first line in place.
    ScriptParse parse = ParseScript("expect-sprite Canvas/Face \"Icon/unit:1103\"\nexpect-sprite Canvas/Face\n");
    ASSERT_EQ(parse.steps.size(), 1u);
    EXPECT_EQ(parse.steps[0].kind, ScriptStepKind::ExpectSprite);
    EXPECT_EQ(parse.steps[0].text, "Icon/unit:1103");
    EXPECT_EQ(DescribeStep(parse.steps[0]), "expect-sprite Canvas/Face \"Icon/unit:1103\"");
    ASSERT_EQ(parse.errors.size(), 1u);
    // Calling rfind with position 0 looks at the start of the string alone, so this checks that
    // the error begins with the line and the step name.
    EXPECT_EQ(parse.errors[0].rfind("line 2: expect-sprite:", 0), 0u) << parse.errors[0];
}

TEST(ScriptSteps, TintExpectationTakesFourNumbers) {
    // One good line, one with three numbers and one with a word in place of a number.
    ScriptParse parse = ParseScript("expect-tint Canvas/Damage \"0.5 0.25 1 1\"\n"
                                    "expect-tint Canvas/Damage \"0.5 0.25 1\"\n"
                                    "expect-tint Canvas/Damage \"red 0 0 1\"\n");
    ASSERT_EQ(parse.steps.size(), 1u);
    EXPECT_EQ(parse.steps[0].kind, ScriptStepKind::ExpectTint);
    // Compared exactly, which is sound here because 0.25 has an exact float value.
    EXPECT_EQ(parse.steps[0].tint[1], 0.25f);
    EXPECT_EQ(DescribeStep(parse.steps[0]), "expect-tint Canvas/Damage \"0.5 0.25 1 1\"");
    ASSERT_EQ(parse.errors.size(), 2u);
    EXPECT_EQ(parse.errors[0].rfind("line 2: expect-tint:", 0), 0u) << parse.errors[0];
    EXPECT_EQ(parse.errors[1].rfind("line 3: expect-tint:", 0), 0u) << parse.errors[1];
}

// The kind names the check itself, and until tells whether it is waited for: "wait until shown X"
// is a Shown step with until set. Where a step takes two objects, path holds the first and text
// the second.
TEST(ScriptSteps, ChecksAndTheirWaitsReadBackAsWritten) {
    struct Case {
        const char* line;
        ScriptStepKind kind;
        bool until;
        const char* path;
        const char* text;
        const char* described;
    } cases[] = {
        {"shown Canvas/Ok", ScriptStepKind::Shown, false, "Canvas/Ok", "", "shown Canvas/Ok"},
        {"hidden \"Canvas/Top Bar\"", ScriptStepKind::Hidden, false, "Canvas/Top Bar", "", "hidden \"Canvas/Top Bar\""},
        {"wait until Canvas/Name Lobby", ScriptStepKind::Expect, true, "Canvas/Name", "Lobby",
         "wait until Canvas/Name \"Lobby\""},
        {"wait until shown Canvas/Ok", ScriptStepKind::Shown, true, "Canvas/Ok", "", "wait until shown Canvas/Ok"},
        {"wait until hidden Canvas/Ok", ScriptStepKind::Hidden, true, "Canvas/Ok", "", "wait until hidden Canvas/Ok"},
        {"drag Canvas/Bag/Card \"Field/Block 4\"", ScriptStepKind::DragObjects, false, "Canvas/Bag/Card",
         "Field/Block 4", "drag Canvas/Bag/Card \"Field/Block 4\""},
        {"near Field/Avatar Field/Block4", ScriptStepKind::Near, false, "Field/Avatar", "Field/Block4",
         "near Field/Avatar Field/Block4"},
        {"far Field/Avatar \"Field/Block 4\"", ScriptStepKind::Far, false, "Field/Avatar", "Field/Block 4",
         "far Field/Avatar \"Field/Block 4\""},
        {"wait until near Field/Avatar Field/Block4", ScriptStepKind::Near, true, "Field/Avatar", "Field/Block4",
         "wait until near Field/Avatar Field/Block4"},
    };
    for (const Case& c : cases) {
        ScriptParse parse = ParseScript(c.line);
        // Stops at the first line that fails to parse, since the checks below read steps[0].
        ASSERT_TRUE(parse.Ok()) << c.line << ": " << parse.errors[0];
        ASSERT_EQ(parse.steps.size(), 1u) << c.line;
        const ScriptStep& step = parse.steps[0];
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.until, c.until) << c.line;
        EXPECT_EQ(step.path, c.path) << c.line;
        EXPECT_EQ(step.text, c.text) << c.line;
        EXPECT_EQ(DescribeStep(step), c.described) << c.line;
    }
    // Refused for a missing argument, one too many, or a wait on an action: until takes checks
    // such as shown or near, but not click, type or drag. "wait until Canvas/Ok" names an object
    // but no text to wait for.
    for (const char* bad : {"wait until", "wait until click A B", "wait until Canvas/Ok", "shown",
                            "hidden A B", "drag A", "wait until type A b", "wait until drag A B", "near A",
                            "far A B C"}) {
        EXPECT_FALSE(ParseScript(bad).Ok()) << bad;
    }
}

TEST(ScriptSteps, ReportsEveryBadLineWithItsNumber) {
    ScriptParse parse = ParseScript(
        "wait 3\n"
        "wait -1 frames\n"
        "wait x seconds\n"
        "click\n"
        "drag 1 2 3\n"
        "type Canvas/Input \"open\n"
        "expect A b c\n"
        "jump A\n"
        "tap A B\n"
        "click Canvas/Ok\n");
    EXPECT_EQ(parse.steps.size(), 1u);
    ASSERT_EQ(parse.errors.size(), 9u);
    // Errors come in script order, one per bad line, so error i belongs to line i + 1.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(parse.errors[i].rfind("line " + std::to_string(i + 1) + ":", 0), 0u) << parse.errors[i];
    }
    EXPECT_NE(parse.errors[5].find("unclosed quote"), std::string::npos);
    EXPECT_NE(parse.errors[7].find("unknown step"), std::string::npos);
}

// A path must read back as it was parsed: one CR of a CR LF line end is dropped, any
// other control character refuses the line.
TEST(ScriptSteps, ControlCharactersInAPathRefuseTheLine) {
    // In the first line one CR goes with the line end and the other stays in the path. In the
    // second the line break appears once the escape is decoded, so the check has to look at the
    // decoded path. In C++ a hex escape runs on over following hex digits, so keep a letter beyond
    // f after \x7f and \x01.
    const char* refused[] = {
        "click Canvas/Ok\r\r\n",
        "click \"Canvas/\\nOk\"\n",
        "expect \"Canvas/\tName\" \"kim\"\n",
        "type Canvas/In\x7fput \"kim\"\n",
        "click Canvas/\x01Ok\n",
    };
    for (const char* line : refused) {
        ScriptParse parse = ParseScript(line);
        EXPECT_TRUE(parse.steps.empty()) << line;
        ASSERT_EQ(parse.errors.size(), 1u) << line;
        EXPECT_NE(parse.errors[0].find("control character in the object path"), std::string::npos) << parse.errors[0];
    }
    ScriptParse kept = ParseScript("click Canvas/Ok\r\ntype Canvas/Input \"two\\nlines\"\r\n");
    ASSERT_TRUE(kept.Ok());
    ASSERT_EQ(kept.steps.size(), 2u);
    EXPECT_EQ(kept.steps[0].path, "Canvas/Ok");
    // The rule covers paths alone: the text of a type step may contain a line break.
    EXPECT_EQ(kept.steps[1].text, "two\nlines");
    for (const ScriptStep& step : kept.steps) {
        // Parses the description and describes it again. Equal strings show that nothing is lost
        // on the way, the line break in the text included.
        ScriptParse again = ParseScript(DescribeStep(step));
        ASSERT_EQ(again.steps.size(), 1u);
        EXPECT_EQ(DescribeStep(again.steps[0]), DescribeStep(step));
    }
}

}  // namespace
