#include <gtest/gtest.h>

#include "core/content/LocalizationContents.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/log/Log.h"
#include "tests/core/content/TableFixture.h"

namespace {

using engine::LogLevel;
using tablefixture::Parse;

std::unique_ptr<LocalizationTextContents> Texts() {
    return Parse<LocalizationTextContents>(R"({"textList":[
        {"id":7,"value":["A\\nB"]},
        {"id":8,"value":[]},
        {"id":9,"value":["first","second"]},
        {"id":10,"value":["a\\\\nb \\t c\\n"]},
        {"id":10003,"value":["Level"]},
        {"id":20015,"value":["Start\\nnow"]},
        {"id":20016,"type":1,"value":["System"]}]})");
}

TEST(LocalizationTextContentsTest, SingleTextTurnsBackslashNIntoLineBreaks) {
    auto texts = Texts();
    ASSERT_TRUE(texts);
    struct Case { int32_t id; const char* text; };
    for (Case c : {Case{7, "A\nB"}, Case{8, ""}, Case{9, "first"}, Case{10, "a\\\nb \\t c\n"}, Case{404, ""}}) {
        EXPECT_EQ(texts->LoadSingleText(c.id), c.text) << c.id;
    }
    engine::LogCapture log;
    EXPECT_EQ(texts->LoadArrayText(404), nullptr);
    ASSERT_NE(texts->LoadArrayText(9), nullptr);
    EXPECT_EQ(texts->LoadArrayText(9)->size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // probing an unknown id is no error
}

TEST(LocalizationTextManagerTest, LabelCases) {
    auto texts = Texts();
    struct Case { int32_t group; const char* label; const char* result; bool errorLogged; };
    const Case cases[] = {
        {2, "$15", "Start\nnow", false},
        {2, "$15$ tail", "Start\nnow", false},
        {0, "$15", "$15", false},
        {2, "$abc", "$abc", true},
        {2, "$", "$", true},
        {2, "$16", "$16", false},       // a system text never fills a label
        {1, "Lv $3", "Level", false},   // the part before "$" is not kept
        {2, "$99", "$99", true},        // no row
        {2, "no marker", "no marker", false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        LocalizationTextManager manager;
        manager.groupIndex = c.group;
        std::string label = c.label;
        manager.Init({&label}, texts.get());
        EXPECT_EQ(label, c.result) << c.label;
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.errorLogged) << c.label << "\n" << log.Joined();
    }
}

TEST(LocalizationTextManagerTest, UnparsableLabelLogsTextAndPiece) {
    auto texts = Texts();
    engine::LogCapture log;
    std::string label = "$abc";
    LocalizationTextManager::FillLabel(label, 1, texts.get());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "$abc abc"));
}

TEST(LocalizationTextManagerTest, StandAloneFillsOnItsFirstFrameOnly) {
    auto texts = Texts();
    LocalizationTextManager manager;
    manager.groupIndex = 1;
    std::string label = "$3";
    manager.Start({&label});
    EXPECT_EQ(label, "$3");  // waits for its panel
    manager.isStandAlone = true;
    manager.Init({&label}, texts.get());
    EXPECT_EQ(label, "Level");
    manager.Init({&label}, texts.get());  // filled labels hold no "$" any more
    EXPECT_EQ(label, "Level");
}

TEST(LocalizationDialogContentsTest, VisitorDialoguesAreAbove1000) {
    auto dialogs = Parse<LocalizationDialogContents>(
        R"({"dialogs":[{"id":1,"comments":["hi"]},{"id":1000},{"id":1001},{"id":1002,"comments":["a","b"]}]})");
    ASSERT_TRUE(dialogs);
    EXPECT_EQ(dialogs->GetVisitorDialogueCount(), 2);
    EXPECT_EQ(dialogs->GetContent(1002)->comments.size(), 2u);
}

}  // namespace
