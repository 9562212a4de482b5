// The presentation of every popup state as one table of data, and the state-driven
// openers that read it.
#include <array>
#include <string>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "ui/MessagePanel.h"
#include "ui/MessagePanelStates.h"

namespace {

using S = MessagePanel::State;
using P = MessagePanel;
using O = StateOpener;
using B = StateButtons;
using F = StateFormat;

// Turns a popup state into its text, buttons and actions. An opener calls SetState, which records
// the state and number and either closes the popup or opens the message layout. It then finds the
// state's row in kLooks and uses the row's text if the row names that kind of opener. StateText
// fills in the numbers or names. Present sets up the buttons for the plain and numbered openers;
// the others set their own and keep the caller's callbacks in the panel.
constexpr int32_t kGuideFace = 101;
constexpr int32_t kGuideCaption = 1010611;
// A text id, not an item id: StateText looks it up and puts it into another text.
constexpr int32_t kPeriodItemsName = 1000157;

// The row's position is the state's integer value, as the number at its end shows. Inserting or
// removing a row in the middle would give every later state its neighbour's look. The columns are
// opener, text id, buttons, confirm action, cancel action and format; rows that omit the format
// take the default of StateLook. Too many rows would not compile, but too few would leave
// value-initialised ones at the end, so StateCount and the table must change together.
constexpr std::array<StateLook, MessagePanel::StateCount> kLooks{{
    {O::None, 0, B::None, nullptr, nullptr},                                                  // 0 Close
    {O::Plain, 1010505, B::OkCancel, &P::ConfirmBuyGold, &P::HideMessagePanel},               // 1
    {O::Plain, 1010506, B::OkCancel, &P::ConfirmBuyGold, &P::HideMessagePanel},               // 2
    {O::Plain, 1010509, B::Ok, nullptr, nullptr},                                             // 3
    {O::Plain, 1010513, B::OkCancel, &P::ConfirmBuyMagic, &P::HideMessagePanel},              // 4
    {O::Plain, 1010515, B::Ok, nullptr, nullptr},                                             // 5
    {O::Plain, 1010517, B::Ok, nullptr, nullptr},                                             // 6
    {O::Plain, 1010520, B::Ok, nullptr, nullptr},                                             // 7
    {O::WithNumber, 1010555, B::Ok, nullptr, nullptr},                                        // 8
    {O::WithNumber, 1010556, B::Ok, nullptr, nullptr, F::GrowCap},                            // 9
    {O::WithNumber, 1010557, B::Ok, nullptr, nullptr, F::RankUp},                             // 10
    {O::Plain, 1010521, B::OkCancel, &P::ConfirmBuyGold, &P::HideMessagePanel},               // 11
    {O::Plain, 1010525, B::Ok, nullptr, nullptr},                                             // 12
    {O::Plain, 1010526, B::Ok, nullptr, nullptr},                                             // 13
    {O::Plain, 1010528, B::OkCancel, &P::ConfirmShowAD, &P::HideMessagePanel},                // 14
    {O::Plain, 1010529, B::Ok, nullptr, nullptr},                                             // 15
    {O::Plain, 1010518, B::Ok, nullptr, nullptr},                                             // 16
    {O::Plain, 1010533, B::OkCancel, &P::ConfirmBuyGarden, &P::HideMessagePanel},             // 17
    {O::Plain, 1010534, B::Ok, nullptr, nullptr},                                             // 18
    {O::Delegate, 1010853, B::Caller, nullptr, nullptr},                                      // 19
    {O::WithNumber, 1010558, B::OkCancel, &P::ConfirmBuyGarden, &P::HideMessagePanel, F::Portal},  // 20
    {O::Plain, 1010524, B::OkCancel, &P::ConfirmBuyBlack, &P::HideMessagePanel},              // 21
    {O::Confirm, 1010553, B::Ok, &P::ConfirmReturnTitle, nullptr},                            // 22
    {O::None, 0, B::None, nullptr, nullptr},                                                  // 23
    {O::Plain, 1010544, B::OkCancel, &P::ConfirmQuitGame, &P::HideMessagePanel},              // 24
    {O::Plain, 1010551, B::Ok, nullptr, nullptr},                                             // 25
    {O::Plain, 1010552, B::Ok, nullptr, nullptr},                                             // 26
    {O::Plain, 1010835, B::OkCancel, &P::ConfirmChangeLanguigeEng, &P::HideMessagePanel},     // 27
    {O::Plain, 1010836, B::OkCancel, &P::ConfirmChangeLanguigeKor, &P::HideMessagePanel},     // 28
    {O::Plain, 1010837, B::OkCancel, &P::ConfirmChangeLanguigeJpn, &P::HideMessagePanel},     // 29
    {O::Plain, 1010844, B::Ok, nullptr, nullptr},                                             // 30
    {O::Plain, 1010845, B::Ok, nullptr, nullptr},                                             // 31
    {O::Plain, 1010571, B::Ok, nullptr, nullptr},                                             // 32
    {O::Plain, 1010795, B::Ok, nullptr, nullptr},                                             // 33
    {O::Plain, 1010637, B::Ok, nullptr, nullptr},                                             // 34
    {O::Plain, 1010848, B::Ok, nullptr, nullptr, F::PeriodItems},                             // 35
    {O::Plain, 1010849, B::Ok, nullptr, nullptr},                                             // 36
    {O::Plain, 1010577, B::Ok, nullptr, nullptr},                                             // 37
    {O::Plain, 1010850, B::Ok, nullptr, nullptr},                                             // 38
    {O::Plain, 1010580, B::Ok, nullptr, nullptr},                                             // 39
    {O::Plain, 1010851, B::Ok, nullptr, nullptr},                                             // 40
    {O::Plain, 1010852, B::Ok, nullptr, nullptr},                                             // 41
    {O::Plain, 1010854, B::OkCancel, &P::ConfirmRunLinkAccount, &P::HideMessagePanel},        // 42
    {O::None, 0, B::None, nullptr, nullptr},                                                  // 43
    {O::Plain, 1010855, B::Ok, nullptr, nullptr},                                             // 44
    {O::Plain, 1010857, B::OkCancel, &P::ConfirmLinkAccountPlatform, &P::HideMessagePanel, F::Platform},  // 45
    {O::Plain, 1010858, B::OkCancel, &P::ConfirmLinkAccountGuest, &P::HideMessagePanel, F::Platform},     // 46
    {O::Plain, 1010863, B::Ok, nullptr, nullptr},                                             // 47
    {O::Plain, 1010864, B::Ok, nullptr, nullptr},                                             // 48
    {O::Plain, 1010865, B::Ok, nullptr, nullptr},                                             // 49
    {O::Plain, 1010866, B::Ok, nullptr, nullptr},                                             // 50
    {O::None, 0, B::None, nullptr, nullptr},                                                  // 51
    {O::Delegate, 1010607, B::Caller, nullptr, nullptr},                                      // 52
    {O::Delegate, 1010608, B::Caller, nullptr, nullptr},                                      // 53
    {O::Plain, 1010601, B::Ok, nullptr, nullptr},                                             // 54
    {O::Plain, 1010602, B::Ok, nullptr, nullptr},                                             // 55
    {O::Plain, 1010603, B::Ok, nullptr, nullptr},                                             // 56
    {O::Plain, 1010604, B::Ok, nullptr, nullptr},                                             // 57
    {O::Delegate, 1010609, B::Caller, nullptr, nullptr, F::Number},                           // 58
    {O::Plain, 1010605, B::Ok, nullptr, nullptr},                                             // 59
    {O::Plain, 1010606, B::Ok, nullptr, nullptr},                                             // 60
    {O::DoubleDelegate, 1010614, B::OkCancel, nullptr, nullptr},                              // 61
    {O::TutoGuide, 1010612, B::Tuto, nullptr, nullptr},                                       // 62
    {O::TutoGuide, 1010613, B::Tuto, nullptr, nullptr},                                       // 63
    {O::Plain, 1010501, B::Ok, nullptr, nullptr},                                             // 64
    {O::Plain, 1010502, B::Ok, nullptr, nullptr},                                             // 65
    {O::Plain, 1010504, B::Ok, nullptr, nullptr},                                             // 66
    {O::Plain, 1010510, B::Rescan, &P::ConfirmRescanGold, &P::ConfirmRescanAd, F::RescanGold},  // 67
    {O::Plain, 1010610, B::Ok, nullptr, nullptr},                                             // 68
    {O::Delegate, 1010619, B::Caller, nullptr, nullptr},                                      // 69
    {O::Plain, 1010620, B::Ok, nullptr, nullptr},                                             // 70
    {O::Delegate, 1010514, B::Caller, nullptr, nullptr, F::Number},                           // 71
    {O::Plain, 1010621, B::Ok, nullptr, nullptr},                                             // 72
}};

}  // namespace

// Returns a pointer into the constant table, valid for the whole run and not owned by the caller.
// A null result means the value is out of range. A state without a presentation, such as 0, still
// returns a row, so callers also check its opener.
const StateLook* FindStateLook(MessagePanel::State stt) {
    const int32_t value = static_cast<int32_t>(stt);
    // States travel as integers between subsystems: an unknown one has no look.
    if (value < 0 || value >= MessagePanel::StateCount) return nullptr;
    return &kLooks[static_cast<size_t>(value)];
}

// Builds the text from the row's format. The number a matters for Number, GrowCap, RankUp and
// Portal, and the other formats ignore it. The platform name is passed in because this is a free
// function and cannot reach the panel's own copy.
std::string StateText(const StateLook& look, int32_t a, const std::string& platformDefine) {
    const std::string text = PopupText(look.textId);
    switch (look.format) {
    case F::Plain: return text;
    case F::Number: return DebugUtil::Format(text, a);
    // Turns a step into its range of ten: a = 3 gives 20 and 30, a = 1 gives 0 and 10.
    case F::GrowCap: return DebugUtil::Format(text, a * 10 - 10, a * 10);
    // Takes the new rank and derives the old one: a = 4 gives 3 and 4.
    case F::RankUp: return DebugUtil::Format(text, a - 1, a);
    // The number is put in front of the text with nothing between them, so any space or unit has
    // to be in the text itself.
    case F::Portal: return std::to_string(a) + text;
    case F::PeriodItems: return DebugUtil::Format(text, PopupText(kPeriodItemsName));
    case F::Platform: return DebugUtil::Format(text, platformDefine);
    case F::RescanGold: {
        const ::UserDataManager* user = GameInstance::UserDataManager();
        // The price is read when the popup opens, not kept in the table, and shows as 0 without a
        // user manager.
        return DebugUtil::Format(text, user ? user->GetRescanGold() : 0);
    }
    }
    // Reached when the format matches no case. The switch has no default, so a compiler can warn
    // when a new format is added without a case.
    return text;
}

// Common first step of the state openers. False means the state was Close and the popup is now
// hidden, so the caller must stop before it writes text or actions. The state and number are
// stored in both cases, so curState also reads Close after closing.
bool MessagePanel::SetState(State stt, int32_t a) {
    curState = stt;
    curNumber = a;
    if (stt == State::Close) {
        Owner()->SetActive(false);
        return false;
    }
    OpenMessageLayout();
    return true;
}

// Writes the state's text and its buttons; two-button states install their actions.
static void Present(MessagePanel& panel, const StateLook& look) {
    // The two kinds with a second button. Rescan brings its own labels, 1024 for confirm and 1023
    // for cancel, while OkCancel passes 0 for both.
    if (look.buttons == B::OkCancel || look.buttons == B::Rescan) {
        panel.ShowButtons(true, look.buttons == B::Rescan ? 1024 : 0, look.buttons == B::Rescan ? 1023 : 0);
        panel.confirmAction = look.confirm;
        panel.cancelAction = look.cancel;
    } else {
        // The row's actions are not installed for a single button. A one-button row that needs its
        // confirm action, such as state 22, must go through ShowConfirmMessagePanel.
        panel.ShowButtons(false, 0, 0);
    }
}

// Opens the states that need neither a number nor a callback. The number is reset to 0, so none is
// left over from an earlier popup.
void MessagePanel::ShowMessagePanel(State stt) {
    if (!SetState(stt, 0)) return;
    const StateLook* look = FindStateLook(stt);
    // A state meant for another opener gets no text or buttons here: state 8, for example, needs
    // the overload with a number.
    if (look && look->opener == StateOpener::Plain) {
        Present(*this, *look);
        SetNotice(StateText(*look, 0, platformDefine));
    }
    // Checked after presenting, so that a state opened through the wrong method or missing from
    // the table shows up with its number.
    DebugUtil::Assert(!msgText.empty(), DebugUtil::Format("MessagePanel: no text for state {0}", static_cast<int32_t>(stt)));
}

// The number is stored in curNumber and also put into the text. Rows 8, 9, 10 and 20 are the ones
// marked for this opener; any other state leaves the layout open without a new text.
void MessagePanel::ShowMessagePanel(State stt, int32_t a) {
    if (!SetState(stt, a)) return;
    const StateLook* look = FindStateLook(stt);
    if (!look || look->opener != StateOpener::WithNumber) return;
    Present(*this, *look);
    SetNotice(StateText(*look, a, platformDefine));
}

void MessagePanel::ShowConfirmMessagePanel(State stt) {
    if (!SetState(stt, 0)) return;
    isCloseConfirm = true;
    const StateLook* look = FindStateLook(stt);
    if (!look || look->opener != StateOpener::Confirm) return;
    ShowButtons(false, 0, 0);
    // Installed here because Present takes actions from two-button rows alone. There is no cancel
    // to set: the row's cancel column is null.
    confirmAction = look->confirm;
    SetNotice(StateText(*look, 0, platformDefine));
}

void MessagePanel::ShowDelegateMessagePanel(State stt, int32_t a, CallbackAction del, bool isCanCancel) {
    // With Close the callback is dropped without being called.
    if (!SetState(stt, a)) return;
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    // With two buttons, cancel hides the popup and del is not run. With one there is no way to
    // decline, so isCloseConfirm is set instead. The choice comes from the caller, which is why
    // these rows say B::Caller.
    if (isCanCancel) {
        cancelAction = &MessagePanel::HideMessagePanel;
        ShowButtons(true, 0, 0);
    } else {
        isCloseConfirm = true;
        ShowButtons(false, 0, 0);
    }
    const StateLook* look = FindStateLook(stt);
    // Only the text depends on the row: the callback and buttons are already in place for any
    // state. Rows 58 and 71 put a into their text.
    if (look && look->opener == StateOpener::Delegate) SetNotice(StateText(*look, a, platformDefine));
}

void MessagePanel::ShowDoubleDelegateMessagePanel(State stt, CallbackAction del, CallbackAction2 del2) {
    if (!SetState(stt, 0)) return;
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    // Cancel is bound to the second callback, not to hiding, so both answers go back to the
    // caller.
    cancelAction = &MessagePanel::ConfirmCallbackAction2;
    callbackAction2 = std::move(del2);
    ShowButtons(true, 0, 0);
    const StateLook* look = FindStateLook(stt);
    if (look && look->opener == StateOpener::DoubleDelegate) SetNotice(StateText(*look, 0, platformDefine));
}

// Opens a tutorial step that goes on through the caller's callback. It offers no cancel and uses
// its own set of buttons in place of ShowButtons.
void MessagePanel::ShowTutoGuideMessagePannel(State stt, CallbackAction del) {
    if (!SetState(stt, 0)) return;
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    isCloseConfirm = true;
    ShowTutoGuideButtons();
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    // The guide's face and caption are the same for every step, so they are constants and not part
    // of the table. They are set before the row is checked.
    SetFace(items ? items->LoadUnitIcon(kGuideFace) : engine::Sprite{}, PopupText(kGuideCaption));
    const StateLook* look = FindStateLook(stt);
    if (!look || look->opener != StateOpener::TutoGuide) return;
    SetNotice(StateText(*look, 0, platformDefine));
    // Done for this state alone and last, so that nothing written earlier in this call remains in
    // the field. The field is optional.
    if (stt == State::CompleteTutorial && requestLvT) requestLvT->SetText("");
}
