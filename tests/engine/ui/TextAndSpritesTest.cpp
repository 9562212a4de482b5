/*
 * Checks text measurement, the loading of sprite sheets, and the reading of sprites and vectors
 * from JSON fields. Text is counted in UTF-16 units, and its size is worked out from that count
 * and the font size. The sheet tests write small JSON files into a temporary folder and make it
 * the resource root. Loaded sheets are kept in a shared cache, so SetUp and TearDown unload them
 * around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiFields.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(TextMeasure, CountsUtf16Units) {
    // The literal "a\xFF" "b" is written in two parts because a hex escape takes in every hex
    // digit that follows, and b is one. In malformed text each bad byte counts as one unit, so the
    // three bytes of an encoded surrogate make 3.
    struct Case {
        const char* text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xEB\x86\x8D\xEB\xB6\x80", 2},          // two Hangul syllables (3 bytes each)
        {"\xC3\xA9t\xC3\xA9", 3},                  // two-byte sequences
        {"\xF0\x9F\x8C\xB1", 2},                   // a plant emoji: a surrogate pair
        {"a\xFF" "b", 3},                          // a stray byte is one replacement unit
        {"\xE3\x81", 2},                           // cut-off sequence: each byte one unit
        {"\xC0\xAF", 2},                           // overlong form is not a code point
        {"\xED\xA0\x80", 3},                       // an encoded surrogate is malformed
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(TextMeasure, PreferredSizeFollowsWidestLineAndLineCount) {
    TextSize one = MeasureText("Gold", 20.0f);
    // Four units at half the font size: 4 x 20 x 0.5 = 40.
    EXPECT_FLOAT_EQ(one.width, 40.0f);
    EXPECT_FLOAT_EQ(one.height, 20.0f);
    TextSize two = MeasureText("ab\nlonger\n", 10.0f);
    // The widest line decides: "longer" has 6 units, and 6 x 10 x 0.5 = 30.
    EXPECT_FLOAT_EQ(two.width, 30.0f);
    EXPECT_FLOAT_EQ(two.height, 30.0f);  // the trailing break opens a third, empty line
    TextSize none = MeasureText("", 30.0f);
    EXPECT_EQ(none.width, 0.0f);
    // Empty text has no line at all, unlike the empty line after a trailing break.
    EXPECT_EQ(none.height, 0.0f);
}

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // The process id keeps test processes running at the same time out of each other's files.
        root = fs::temp_directory_path() / ("sprites_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "Icons");
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete before a sheet is loaded. Entry 2 is a number, entry 3 repeats entry 0, and
        // entry 4 has no usable name.
        std::ofstream(root / "Icons" / "iconItem.json")
            << R"(["item_1", {"name": "title", "width": 1280, "height": 720}, 7, "item_1", {"name": ""}])";
        std::ofstream(root / "Icons" / "broken.json") << R"({"not": "a list"})";
        Resources::SetRoot(root.string());
        // A sheet cached under another root would otherwise be returned in place of the files just
        // written.
        SpriteSheet::UnloadAll();
    }
    void TearDown() override {
        SpriteSheet::UnloadAll();
        Resources::SetRoot("");
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(SpriteSheetTest, ListsSpritesWithSizesAndSkipsBadEntries) {
    LogCapture capture;
    const SpriteSheet& sheet = SpriteSheet::Load("Icons/iconItem");
    EXPECT_EQ(sheet.Names(), (std::vector<std::string>{"item_1", "title"}));
    Sprite title = sheet.Get("title");
    EXPECT_EQ(title.Name(), "title");
    EXPECT_FLOAT_EQ(title.Width(), 1280.0f);
    EXPECT_FLOAT_EQ(title.Height(), 720.0f);
    // An entry given as a plain string carries no size and gets the default.
    EXPECT_FLOAT_EQ(sheet.Get("item_1").Width(), SpriteSheet::kDefaultSize);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 2 is not a sprite"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "item_1 is listed twice"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "entry 4 is not a sprite"));
    // Equal addresses show that the second call returns the cached sheet and does not build
    // another.
    EXPECT_EQ(&SpriteSheet::Load("Icons/iconItem"), &sheet);  // read once
}

TEST_F(SpriteSheetTest, MissingSpriteOrSheetIsLoggedAndNone) {
    // Loaded before the capture starts, so the errors for the bad entries are not counted below.
    // Find then uses the cached sheet and logs nothing.
    SpriteSheet::Load("Icons/iconItem");
    LogCapture capture;
    EXPECT_EQ(SpriteSheet::Find("Icons/iconItem", "item_1").Name(), "item_1");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << capture.Joined();
    Sprite missing = SpriteSheet::Find("Icons/iconItem", "item_9");
    EXPECT_TRUE(missing.IsNone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Sprite item_9 is missing in sheet Icons/iconItem"));
    EXPECT_TRUE(SpriteSheet::Find("Icons/none", "x").IsNone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Sprite sheet Icons/none could not be loaded"));
    // The file is valid JSON but holds an object; the result is a usable sheet without sprites.
    EXPECT_TRUE(SpriteSheet::Load("Icons/broken").Names().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Sprite sheet Icons/broken is not a list"));
    EXPECT_TRUE(SpriteSheet::Find("../Icons/iconItem", "item_1").IsNone());
}

// FIELDS names the members that ReadInto can fill. A member the JSON leaves out keeps its default,
// so most rows below set one field.
struct Look {
    glm::vec4 color{1.0f};
    glm::vec2 size{0.0f};
    Sprite sprite;
    FIELDS(color, size, sprite)
};

TEST_F(SpriteSheetTest, FieldsReadSpritesByReferenceAndVectorsAsArrays) {
    // Two kinds of trouble are kept apart: a value of the wrong type or length fails the read,
    // while a string that leads to no sprite reads well, leaves the sprite none and logs an error.
    struct Case {
        const char* json;
        bool ok;
        const char* sprite;
        const char* logged;
    } cases[] = {
        {R"({"color": [0, 0, 0, 0.5], "size": [3, 4], "sprite": "Icons/iconItem:title"})", true, "title", nullptr},
        {R"({"sprite": ""})", true, "", nullptr},
        {R"({"sprite": "Icons/iconItem:nope"})", true, "", "Sprite nope is missing in sheet Icons/iconItem"},
        {R"({"sprite": "title"})", true, "", "is not sheet:name"},
        {R"({"sprite": 5})", false, "", nullptr},
        {R"({"color": [1, 1, 1]})", false, "", nullptr},
        {R"({"size": [1, "x"]})", false, "", nullptr},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        json::Document document;
        ASSERT_TRUE(document.Parse(c.json));
        Look look;
        json::ReadResult result = json::ReadInto(document.Root(), look);
        EXPECT_EQ(result.ok, c.ok) << c.json << " " << result.error;
        // After a failed read nothing is expected of the target's contents.
        if (!c.ok) continue;
        EXPECT_EQ(look.sprite.Name(), c.sprite) << c.json;
        if (c.logged) EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << capture.Joined();
    }
    json::Document document;
    ASSERT_TRUE(document.Parse(cases[0].json));
    Look look;
    ASSERT_TRUE(json::ReadInto(document.Root(), look));
    EXPECT_EQ(look.color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(look.size, glm::vec2(3.0f, 4.0f));
    // The sprite remembers its sheet, so it can be turned back into the reference it was read
    // from.
    EXPECT_EQ(SpriteReference(look.sprite), "Icons/iconItem:title");
    EXPECT_FLOAT_EQ(look.sprite.Width(), 1280.0f);
}

}  // namespace
