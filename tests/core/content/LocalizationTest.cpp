/*
 * Checks how text rows reach the labels on screen. Rows are parsed from inline JSON, looked up by
 * id, and written into labels whose text carries a "$" number, first through FillLabel alone and
 * then through a manager component on a small object tree. The number is combined with the
 * manager's group to form the row id. A last test counts visitor dialogues.
 */
#include <gtest/gtest.h>

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/LocalizationText.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/Graphics.h"
#include "tests/core/content/TableFixture.h"

namespace {

using engine::LogLevel;
using tablefixture::Parse;

// JSON decoding leaves a backslash followed by n as two characters here; the line break is made
// only later, by LoadSingleText. Label rows have the id group * 10000 + number, so "$15" in group
// 2 reads row 20015 and "$3" in group 1 reads row 10003.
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

// Scene data pairing a label with a text id; the kind is written as its number.
TEST(LocalizationTextRecordTest, ReadsTheIdAndTheKind) {
    LocalizationText text;
    ASSERT_TRUE(engine::json::Read(R"({"Id":1011051,"type":2})", text).ok);
    EXPECT_EQ(text.Id, 1011051);
    EXPECT_EQ(text.type, ELocalizationTextType::Dialog);
    EXPECT_FALSE(text.Value);
}

TEST(LocalizationTextContentsTest, SingleTextTurnsBackslashNIntoLineBreaks) {
    auto texts = Texts();
    ASSERT_TRUE(texts);
    struct Case { int32_t id; const char* text; };
    // In row 10 two backslashes stand before the n: the second joins it to make the break and the
    // first stays. The backslash before t is left alone. A row with no values and an unknown id
    // both give an empty string.
    for (Case c : {Case{7, "A\nB"}, Case{8, ""}, Case{9, "first"}, Case{10, "a\\\nb \\t c\n"}, Case{404, ""}}) {
        EXPECT_EQ(texts->LoadSingleText(c.id), c.text) << c.id;
    }
    // Capture starts after the single-text lookups, so the count below covers the array lookups
    // only.
    engine::LogCapture log;
    EXPECT_EQ(texts->LoadArrayText(404), nullptr);
    ASSERT_NE(texts->LoadArrayText(9), nullptr);
    EXPECT_EQ(texts->LoadArrayText(9)->size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // probing an unknown id is no error
}

TEST(LocalizationTextManagerTest, LabelCases) {
    auto texts = Texts();
    struct Case { int32_t group; const char* label; const char* result; bool errorLogged; };
    // The piece between the first "$" and the next one, or the end, is read as the number. On
    // success the found text replaces the whole label, so " tail" is lost as well. On failure the
    // label stays as it was.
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
        // A fresh capture for each case keeps an error logged by one label from counting against
        // the next.
        engine::LogCapture log;
        std::string label = c.label;
        LocalizationTextManager::FillLabel(label, c.group, texts.get());
        EXPECT_EQ(label, c.result) << c.label;
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.errorLogged) << c.label << "\n" << log.Joined();
    }
}

TEST(LocalizationTextManagerTest, UnparsableLabelLogsTextAndPiece) {
    auto texts = Texts();
    engine::LogCapture log;
    std::string label = "$abc";
    LocalizationTextManager::FillLabel(label, 1, texts.get());
    // The message holds the full label and then the piece that would not parse.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "$abc abc"));
}

// A panel in group 2 with one label directly below it and one below an inactive child. The raw
// pointers refer to scene objects and components that the fixture does not delete itself.
class LabelPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        texts = Texts();
        panel = engine::SceneObject::Create("panel");
        manager = panel->AddComponent<LocalizationTextManager>();
        manager->groupIndex = 2;
        title = Label("title", panel, "$15");
        engine::SceneObject* hidden = engine::SceneObject::Create("hidden", panel);
        hidden->SetActive(false);
        caption = Label("caption", hidden, "Lv $3");
    }
    static engine::Text* Label(const char* name, engine::SceneObject* parent, const char* text) {
        engine::Text* label = engine::SceneObject::Create(name, parent)->AddComponent<engine::Text>();
        label->text = text;
        return label;
    }

    engine::Host host;
    std::unique_ptr<LocalizationTextContents> texts;
    engine::SceneObject* panel = nullptr;
    LocalizationTextManager* manager = nullptr;
    engine::Text* title = nullptr;
    engine::Text* caption = nullptr;
};

TEST_F(LabelPanelTest, InitFillsEveryLabelUnderThePanelInactiveOnesToo) {
    manager->Init(texts.get());
    EXPECT_EQ(title->text, "Start\nnow");
    EXPECT_EQ(caption->text, "Lv $3");  // group 2: id 20003 has no row, so it is left as it was
    // Group 1 turns the untouched "$3" into id 10003, which has a row.
    manager->groupIndex = 1;
    manager->Init(texts.get());
    EXPECT_EQ(caption->text, "Level");
    EXPECT_EQ(title->text, "Start\nnow");  // filled labels hold no "$" any more
}

TEST_F(LabelPanelTest, StandAloneFillsOnItsFirstFrameFromTheLoadedTexts) {
    // The loaded texts are a static pointer. It is restored at the end because the rows belong to
    // this fixture and are destroyed with it.
    const LocalizationTextContents* saved = ContentsManager::Texts;
    ContentsManager::Texts = texts.get();
    // The panel's manager is not stand-alone, so a frame passes without filling its labels; it
    // needs an explicit Init.
    host.RunFrame();
    EXPECT_EQ(title->text, "$15");  // waits for its panel
    engine::SceneObject* other = engine::SceneObject::Create("other");
    auto* standAlone = other->AddComponent<LocalizationTextManager>();
    standAlone->groupIndex = 2;
    // Set before the next frame, since that is when a stand-alone manager fills its labels.
    standAlone->isStandAlone = true;
    engine::Text* label = Label("label", other, "$15");
    host.RunFrame();
    EXPECT_EQ(label->text, "Start\nnow");
    ContentsManager::Texts = saved;
}

TEST_F(LabelPanelTest, GroupZeroDoesNothing) {
    manager->groupIndex = 0;
    manager->Init(texts.get());
    EXPECT_EQ(title->text, "$15");
}

TEST(LocalizationDialogContentsTest, VisitorDialoguesAreAbove1000) {
    auto dialogs = Parse<LocalizationDialogContents>(
        R"({"dialogs":[{"id":1,"comments":["hi"]},{"id":1000},{"id":1001},{"id":1002,"comments":["a","b"]}]})");
    ASSERT_TRUE(dialogs);
    EXPECT_EQ(dialogs->GetVisitorDialogueCount(), 2);
    EXPECT_EQ(dialogs->GetContent(1002)->comments.size(), 2u);
}

}  // namespace
