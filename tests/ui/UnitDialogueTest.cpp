// Lobby units' lines in the popup's dialogue layout.
#include <string>

#include "engine/loop/Random.h"
#include "tests/ui/UiFixture.h"
#include "ui/DialogManager.h"

namespace uitest {
namespace {

// The trailing slash lets child names such as dialogName be appended directly.
const std::string kDialog = kPopup + "dialogBase/";

class UnitDialogueTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeHub(UIManager::UseType::Lobby);
        Frames(1);
        // Set after the base set-up and its frame, so the scripted draws are left for the test
        // body.
        engine::Random::SetSource(&draws);
    }
    void TearDown() override {
        // The source is a pointer to a member of this fixture, so it is cleared before that member
        // is destroyed.
        engine::Random::SetSource(nullptr);
        UiFixture::TearDown();
    }

    engine::ScriptedRandom draws;
};

// Over 10 rows, 25 and 35 both leave 5 and show a v1006 line, while 3 leaves 3 and shows v1004.
// The scripted draw picks the variant, 1 for b and 0 for a. The shown name is cut at the #, but
// curVisitorNick keeps the whole nickname.
TEST_F(UnitDialogueTest, VisitorsSpeakFromTheRowOfTheirIdModuloTheVisitorRows) {
    ASSERT_EQ(GameInstance::DialogManager()->visitCount, 10);
    for (int32_t unit : {25, 35}) {
        SCOPED_TRACE(unit);
        draws.PushInt(1);
        Popup().ShowDialog(unit, "Guest#42", false);
        EXPECT_TRUE(driver.IsShown(kDialog));
        EXPECT_FALSE(driver.IsShown(kBase));
        EXPECT_EQ(Shown(kDialog + "dialogComment"), "v1006b");
        EXPECT_EQ(Shown(kDialog + "dialogName"), Fmt(106, "Guest"));
        EXPECT_FALSE(driver.IsShown(kDialog + "changeDialog"));
        EXPECT_TRUE(Popup().confirmAction == &MessagePanel::HideMessagePanel);
        EXPECT_TRUE(Popup().cancelAction == &MessagePanel::ShowVisitorInfomation);
        EXPECT_EQ(Popup().curVisitorNick, "Guest#42");
    }
    // A nickname without a tag is used whole.
    draws.PushInt(0);
    Popup().ShowDialog(3, "Wanderer", false);
    EXPECT_EQ(Shown(kDialog + "dialogName"), Fmt(106, "Wanderer"));
    EXPECT_EQ(Shown(kDialog + "dialogComment"), "v1004a");
}

// At the maximum level the line is fixed, so no draw is scripted for that call.
TEST_F(UnitDialogueTest, OwnUnitsKeepTheirFirstLineForTheMaximumLevel) {
    Popup().ShowDialog(101, "", true);
    EXPECT_EQ(Shown(kDialog + "dialogComment"), "at max");
    EXPECT_TRUE(driver.IsShown(kDialog + "changeDialog"));
    EXPECT_EQ(LabelOf(kDialog + "changeDialog"), "#1010578 {0}|{1}|{2}|{3}");
    EXPECT_EQ(Popup().curNpc, 101);

    // Below the maximum a line is drawn from the second to the last.
    for (int drawn : {1, 3}) {
        draws.PushInt(drawn);
        Popup().ShowDialog(101, "", false);
        EXPECT_FALSE(driver.IsShown(kDialog + "changeDialog"));
        // Nothing left pending means the scripted draw was used up by this call.
        EXPECT_EQ(draws.PendingInts(), 0u);
        EXPECT_NE(Shown(kDialog + "dialogComment"), "at max");
    }
    EXPECT_EQ(Shown(kDialog + "dialogComment"), "line three");
}

// Unit 101 goes first to put a known text in the label, which 4444 then leaves alone although the
// panel still opens.
TEST_F(UnitDialogueTest, AUnitWithoutARowKeepsThePreviousLine) {
    Popup().ShowDialog(101, "", true);
    Popup().ShowDialog(4444, "", false);
    EXPECT_TRUE(driver.IsShown(kDialog));
    EXPECT_EQ(Shown(kDialog + "dialogComment"), "at max");
}

}  // namespace
}  // namespace uitest
