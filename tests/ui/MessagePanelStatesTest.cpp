// Every popup state through the opener that presents it: its text, the buttons shown
// with their labels, and what OK and Cancel run.
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;
using P = MessagePanel;
using Action = MessagePanel::ConfirmAction;

// Selects the opener that Open calls. None and Plain both go to ShowMessagePanel; they differ in
// the expected text, since a None state writes none of its own.
enum class By { None, Plain, Number, Confirm, Delegate, Double, Tuto };
// The expected button layout. Ok means the single close button, while OkCancel and Rescan show the
// same pair under different labels. Tuto is the close button together with the requestFace block.
// Kept expects whatever the popup opened before it had, which in this test is the single close
// button.
enum class Set { Kept, Ok, OkCancel, Rescan, Tuto };

// One row of the table: which state to open, through which opener, and what the popup must hold
// afterwards. A nullptr action means the slot must still be empty after opening, not that the slot
// goes unchecked.
struct StateCase {
    int32_t value;
    By by;
    std::string text;  // "" with By::None: the previous popup's text stays
    Set buttons;
    Action confirm;
    Action cancel;
};

// The number handed to the Number and Delegate openers. The expected texts contain its results as
// literals: "3" in states 20, 58 and 71, "2" and "3" in state 10, "20" and "30" in state 9.
// Changing it means rewriting those rows.
constexpr int32_t kA = 3;
// The text with its placeholders left unfilled: Raw(1010505) gives "#1010505 {0}|{1}|{2}|{3}". A
// row that uses it therefore also checks that no value was put in; rows whose text takes values
// use Fmt. State 20 is a mixture, with the number standing in front of the raw text.
std::string Raw(int32_t id) { return "#" + std::to_string(id) + " {0}|{1}|{2}|{3}"; }

// Holds one row for each value from 0 to 72, so 73 rows, which the test compares with
// MessagePanel::StateCount. A state added to the panel needs a row here before the test can pass.
std::vector<StateCase> Cases() {
    // The usual Cancel action of a two-button popup. Two rows differ: state 61 runs its second
    // callback, and state 67 uses Cancel for a second way to rescan.
    const Action hide = &P::HideMessagePanel;
    // Popups opened with a callback put this shared member in the confirm slot, not the callback
    // itself, so the rows can name it whatever lambda Open passes.
    const Action cb = &P::ConfirmCallbackAction;
    // States 0, 23, 43 and 51 carry no text. State 0 hides the popup, while the other three show
    // it with the previous notice still in place.
    return {
        {0, By::None, "", Set::Kept, nullptr, nullptr},
        {1, By::Plain, Raw(1010505), Set::OkCancel, &P::ConfirmBuyGold, hide},
        {2, By::Plain, Raw(1010506), Set::OkCancel, &P::ConfirmBuyGold, hide},
        {3, By::Plain, Raw(1010509), Set::Ok, nullptr, nullptr},
        {4, By::Plain, Raw(1010513), Set::OkCancel, &P::ConfirmBuyMagic, hide},
        {5, By::Plain, Raw(1010515), Set::Ok, nullptr, nullptr},
        {6, By::Plain, Raw(1010517), Set::Ok, nullptr, nullptr},
        {7, By::Plain, Raw(1010520), Set::Ok, nullptr, nullptr},
        {8, By::Number, Raw(1010555), Set::Ok, nullptr, nullptr},
        {9, By::Number, Fmt(1010556, "20", "30"), Set::Ok, nullptr, nullptr},
        {10, By::Number, Fmt(1010557, "2", "3"), Set::Ok, nullptr, nullptr},
        {11, By::Plain, Raw(1010521), Set::OkCancel, &P::ConfirmBuyGold, hide},
        {12, By::Plain, Raw(1010525), Set::Ok, nullptr, nullptr},
        {13, By::Plain, Raw(1010526), Set::Ok, nullptr, nullptr},
        {14, By::Plain, Raw(1010528), Set::OkCancel, &P::ConfirmShowAD, hide},
        {15, By::Plain, Raw(1010529), Set::Ok, nullptr, nullptr},
        {16, By::Plain, Raw(1010518), Set::Ok, nullptr, nullptr},
        {17, By::Plain, Raw(1010533), Set::OkCancel, &P::ConfirmBuyGarden, hide},
        {18, By::Plain, Raw(1010534), Set::Ok, nullptr, nullptr},
        {19, By::Delegate, Raw(1010853), Set::OkCancel, cb, hide},
        {20, By::Number, "3" + Raw(1010558), Set::OkCancel, &P::ConfirmBuyGarden, hide},
        {21, By::Plain, Raw(1010524), Set::OkCancel, &P::ConfirmBuyBlack, hide},
        {22, By::Confirm, Raw(1010553), Set::Ok, &P::ConfirmReturnTitle, nullptr},
        {23, By::None, "", Set::Kept, nullptr, nullptr},
        {24, By::Plain, Raw(1010544), Set::OkCancel, &P::ConfirmQuitGame, hide},
        {25, By::Plain, Raw(1010551), Set::Ok, nullptr, nullptr},
        {26, By::Plain, Raw(1010552), Set::Ok, nullptr, nullptr},
        {27, By::Plain, Raw(1010835), Set::OkCancel, &P::ConfirmChangeLanguigeEng, hide},
        {28, By::Plain, Raw(1010836), Set::OkCancel, &P::ConfirmChangeLanguigeKor, hide},
        {29, By::Plain, Raw(1010837), Set::OkCancel, &P::ConfirmChangeLanguigeJpn, hide},
        {30, By::Plain, Raw(1010844), Set::Ok, nullptr, nullptr},
        {31, By::Plain, Raw(1010845), Set::Ok, nullptr, nullptr},
        {32, By::Plain, Raw(1010571), Set::Ok, nullptr, nullptr},
        {33, By::Plain, Raw(1010795), Set::Ok, nullptr, nullptr},
        {34, By::Plain, Raw(1010637), Set::Ok, nullptr, nullptr},
        {35, By::Plain, Fmt(1010848, Label(1000157)), Set::Ok, nullptr, nullptr},
        {36, By::Plain, Raw(1010849), Set::Ok, nullptr, nullptr},
        {37, By::Plain, Raw(1010577), Set::Ok, nullptr, nullptr},
        {38, By::Plain, Raw(1010850), Set::Ok, nullptr, nullptr},
        {39, By::Plain, Raw(1010580), Set::Ok, nullptr, nullptr},
        {40, By::Plain, Raw(1010851), Set::Ok, nullptr, nullptr},
        {41, By::Plain, Raw(1010852), Set::Ok, nullptr, nullptr},
        {42, By::Plain, Raw(1010854), Set::OkCancel, &P::ConfirmRunLinkAccount, hide},
        {43, By::None, "", Set::Kept, nullptr, nullptr},
        {44, By::Plain, Raw(1010855), Set::Ok, nullptr, nullptr},
        {45, By::Plain, Fmt(1010857, Label(11)), Set::OkCancel, &P::ConfirmLinkAccountPlatform, hide},
        {46, By::Plain, Fmt(1010858, Label(11)), Set::OkCancel, &P::ConfirmLinkAccountGuest, hide},
        {47, By::Plain, Raw(1010863), Set::Ok, nullptr, nullptr},
        {48, By::Plain, Raw(1010864), Set::Ok, nullptr, nullptr},
        {49, By::Plain, Raw(1010865), Set::Ok, nullptr, nullptr},
        {50, By::Plain, Raw(1010866), Set::Ok, nullptr, nullptr},
        {51, By::None, "", Set::Kept, nullptr, nullptr},
        {52, By::Delegate, Raw(1010607), Set::OkCancel, cb, hide},
        {53, By::Delegate, Raw(1010608), Set::OkCancel, cb, hide},
        {54, By::Plain, Raw(1010601), Set::Ok, nullptr, nullptr},
        {55, By::Plain, Raw(1010602), Set::Ok, nullptr, nullptr},
        {56, By::Plain, Raw(1010603), Set::Ok, nullptr, nullptr},
        {57, By::Plain, Raw(1010604), Set::Ok, nullptr, nullptr},
        {58, By::Delegate, Fmt(1010609, "3"), Set::OkCancel, cb, hide},
        {59, By::Plain, Raw(1010605), Set::Ok, nullptr, nullptr},
        {60, By::Plain, Raw(1010606), Set::Ok, nullptr, nullptr},
        {61, By::Double, Raw(1010614), Set::OkCancel, cb, &P::ConfirmCallbackAction2},
        {62, By::Tuto, Raw(1010612), Set::Tuto, cb, nullptr},
        {63, By::Tuto, Raw(1010613), Set::Tuto, cb, nullptr},
        {64, By::Plain, Raw(1010501), Set::Ok, nullptr, nullptr},
        {65, By::Plain, Raw(1010502), Set::Ok, nullptr, nullptr},
        {66, By::Plain, Raw(1010504), Set::Ok, nullptr, nullptr},
        // A level-1 player's rescan costs floor(0 x 1.85) x 10 + 100 gold.
        {67, By::Plain, Fmt(1010510, "100"), Set::Rescan, &P::ConfirmRescanGold, &P::ConfirmRescanAd},
        {68, By::Plain, Raw(1010610), Set::Ok, nullptr, nullptr},
        {69, By::Delegate, Raw(1010619), Set::OkCancel, cb, hide},
        {70, By::Plain, Raw(1010620), Set::Ok, nullptr, nullptr},
        {71, By::Delegate, Fmt(1010514, "3"), Set::OkCancel, cb, hide},
        {72, By::Plain, Raw(1010621), Set::Ok, nullptr, nullptr},
    };
}

// Gives each test a new hub in its lobby use, built after the base fixture is ready, so the tests
// can call Popup() straight away.
class MessagePanelStatesTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeHub(UIManager::UseType::Lobby);
    }

    // Sends a row to the opener it names. The callbacks are empty because the table test presses
    // no button: it only looks at what opening left in the panel.
    void Open(const StateCase& c) {
        MessagePanel& p = Popup();
        // The table keeps plain integers, so the trace can print the value and the row can be
        // matched by number; the cast happens only here.
        const S s = static_cast<S>(c.value);
        switch (c.by) {
        case By::None:
        case By::Plain: p.ShowMessagePanel(s); break;
        case By::Number: p.ShowMessagePanel(s, kA); break;
        case By::Confirm: p.ShowConfirmMessagePanel(s); break;
        // The last argument asks for a Cancel button, which is why each Delegate row expects
        // OkCancel. With false the popup has a single button, as MessagePanelTest shows.
        case By::Delegate: p.ShowDelegateMessagePanel(s, kA, [] {}, true); break;
        case By::Double: p.ShowDoubleDelegateMessagePanel(s, [] {}, [] {}); break;
        case By::Tuto: p.ShowTutoGuideMessagePannel(s, [] {}); break;
        }
    }
};

TEST_F(MessagePanelStatesTest, EveryStateShowsItsTextButtonsAndActions) {
    const std::vector<StateCase> cases = Cases();
    // Fatal on purpose: with a row missing or left over, the results below would not cover the
    // panel's states one for one.
    ASSERT_EQ(cases.size(), static_cast<size_t>(MessagePanel::StateCount));
    for (const StateCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.value));
        // A one-button popup before, with empty slots.
        Popup().ShowMessagePanel(S::NotEnoughTarget);
        // Without emptying both slots, an action left by an earlier row could satisfy or spoil
        // this one. Now a filled slot can only come from the opener under test.
        Popup().confirmAction = nullptr;
        Popup().cancelAction = nullptr;
        Open(c);
        // Value 0 closes the popup instead of presenting one, so there is no layout, label or
        // action to check and the loop moves on.
        if (c.value == 0) {
            EXPECT_FALSE(driver.IsShown(kPopup));
            continue;
        }
        EXPECT_TRUE(driver.IsShown(kBase));
        // For a None row the notice must still read 1010515, the text of the popup opened at the
        // top of this round. For state 23, for example, c.text is "" but the expected notice is
        // Raw(1010515).
        EXPECT_EQ(Shown(kBase + "notice"), c.by == By::None ? Raw(1010515) : c.text);
        // Decides between the two layouts: either OK and Cancel are shown and Close is hidden, or
        // the reverse. Kept, Ok and Tuto rows all fall on the single-button side.
        const bool two = c.buttons == Set::OkCancel || c.buttons == Set::Rescan;
        EXPECT_EQ(driver.IsShown(kOk), two);
        EXPECT_EQ(driver.IsShown(kCancel), two);
        EXPECT_EQ(driver.IsShown(kClose), !two);
        EXPECT_FALSE(driver.IsShown(kNext));
        if (two) {
            // State 67 expects labels 1024 and 1023 on the pair; the other two-button states
            // expect 1001 and 1002.
            EXPECT_EQ(LabelOf(kOk), Label(c.buttons == Set::Rescan ? 1024 : 1001));
            EXPECT_EQ(LabelOf(kCancel), Label(c.buttons == Set::Rescan ? 1023 : 1002));
        }
        if (c.buttons == Set::Tuto) {
            EXPECT_EQ(LabelOf(kClose), Label(1001));
            EXPECT_TRUE(driver.IsShown(kBase + "requestFace"));
            // Both guide states show the block, but only state 62 has a caption; in state 63 it
            // must be empty.
            EXPECT_EQ(Shown(kBase + "requestFace/requestLvT"), c.value == 63 ? "" : Label(1010611));
        } else {
            // Also guards against leftovers: state 64 runs right after the guides 62 and 63, and
            // the block they switched on must be gone by then.
            EXPECT_FALSE(driver.IsShown(kBase + "requestFace"));
        }
        EXPECT_TRUE(Popup().confirmAction == c.confirm);
        EXPECT_TRUE(Popup().cancelAction == c.cancel);
        // A single button that confirms: the return to the title and the guides.
        EXPECT_EQ(Popup().isCloseConfirm, c.by == By::Confirm || c.by == By::Tuto);
    }
}

// Covers openers given a state they have no text for. The popup must still come up with its close
// button, and the notice must keep the text that was there before.
TEST_F(MessagePanelStatesTest, AStateGivenToAnotherOpenerShowsTheLayoutWithoutText) {
    struct Wrong {
        const char* name;
        std::function<void(MessagePanel&)> open;
    };
    // The first three entries pair a real state with the wrong opener. The last two, 99 and -5,
    // lie outside the table's range of 0 to 72, one through each form of ShowMessagePanel.
    const std::vector<Wrong> wrongs = {
        {"number state without its number", [](MessagePanel& p) { p.ShowMessagePanel(S::SuccessGrowCap); }},
        {"plain state with a number", [](MessagePanel& p) { p.ShowMessagePanel(S::NotEnoughGold, 4); }},
        {"plain state to the confirm opener", [](MessagePanel& p) { p.ShowConfirmMessagePanel(S::NotEnoughGem); }},
        {"value beyond the states", [](MessagePanel& p) { p.ShowMessagePanel(static_cast<S>(99)); }},
        {"negative value", [](MessagePanel& p) { p.ShowMessagePanel(static_cast<S>(-5), 2); }},
    };
    for (const Wrong& w : wrongs) {
        SCOPED_TRACE(w.name);
        // Reopened in each round so the old notice is known: it must still read 1010517 after the
        // wrong call.
        Popup().ShowMessagePanel(S::LevelTooLow);
        w.open(Popup());
        EXPECT_TRUE(driver.IsShown(kBase));
        EXPECT_EQ(Shown(kBase + "notice"), Raw(1010517));
        EXPECT_TRUE(driver.IsShown(kClose));
    }
}

}  // namespace
}  // namespace uitest
