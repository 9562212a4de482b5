/*
 * Prepares one box for the title scene and remembers what its button should do. Both show methods
 * load the blocks on first use, write the text, pick the visible block and store a member function
 * in confirmAction; RunConfirm later calls whatever was stored last. The update link is kept in
 * updateUrl between showing the box and pressing the button.
 */
#include "ui/TitleMessageBox.h"

#include <utility>

#include "core/DebugUtil.h"
#include "core/NumberText.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "flow/TitleManager.h"
#include "ui/MessagePanel.h"

namespace {

constexpr int32_t kTextOk = 1001;
constexpr int32_t kTextPlatform = 11;
constexpr int32_t kTextConstruction = 1010005;
constexpr int32_t kTextSignInError = 1010006;
constexpr int32_t kTextUpdate = 1010007;
constexpr int32_t kTextOtherError = 1010008;
constexpr int32_t kTextMaintenance = 1010018;

// The block to show or hide is the direct parent of its text.
engine::SceneObject* ParentOf(const engine::Ref<engine::Text>& text) {
    return text ? text->Owner()->Parent() : nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// Runs once, from whichever show method comes first. The construction and button texts do not
// vary, so they are set here; the error and update texts are written at each showing.
void TitleMessageBox::InitLoad() {
    isLoaded = true;
    construntMsg = ParentOf(constructCommentT);
    errorMsg = ParentOf(errorCommentT);
    updateMsg = ParentOf(updatedCommentT);
    SetText(constructCommentT, PopupText(kTextConstruction));
    SetText(btnT, PopupText(kTextOk));
}

// Kinds 0 and 4 match no block and would hide all three, so callers pass Update for maintenance
// and SignInError for the other error.
void TitleMessageBox::SetMessageBase(int32_t type) {
    SetShown(construntMsg, type == Construction);
    SetShown(errorMsg, type == SignInError);
    SetShown(updateMsg, type == Update);
}

void TitleMessageBox::ShowTitleMessageBox(int32_t type, const std::string& url) {
    if (!isLoaded) InitLoad();
    switch (type) {
    case Construction:
        confirmAction = &TitleMessageBox::QuitGame;
        break;
    case SignInError:
    case OtherError:
        SetText(errorCommentT, PopupText(type == SignInError ? kTextSignInError : kTextOtherError));
        confirmAction = &TitleMessageBox::HidePanel;
        break;
    case Update:
        // The platform text is itself looked up and then put into the update message.
        SetText(updatedCommentT, DebugUtil::Format(PopupText(kTextUpdate), PopupText(kTextPlatform)));
        updateUrl = url;
        confirmAction = &TitleMessageBox::MoveToUpdateLink;
        break;
    default:
        // An unknown kind shows the box as it was.
        Owner()->SetActive(true);
        return;
    }
    // The second error text shares the error block.
    SetMessageBase(type == OtherError ? SignInError : type);
    Owner()->SetActive(true);
}

void TitleMessageBox::ShowMaintenanceMessageBox(int32_t type, const std::tm& sTime, const std::tm& eTime) {
    if (!isLoaded) InitLoad();
    // Another kind leaves the texts, block and button action as they were and just shows the box.
    if (type == Maintenance) {
        SetMessageBase(Update);
        SetText(updatedCommentT, DebugUtil::Format(PopupText(kTextMaintenance), numbertext::Clock(sTime),
                                                   numbertext::Clock(eTime)));
        confirmAction = &TitleMessageBox::QuitGame;
    }
    Owner()->SetActive(true);
}

// Until a known kind has been shown there is no action, and a press does nothing.
void TitleMessageBox::RunConfirm() {
    if (confirmAction) (this->*confirmAction)();
}

void TitleMessageBox::QuitGame() { engine::Device::Quit(); }

void TitleMessageBox::HidePanel() {
    // The title may be unset; the box still closes then.
    if (BundleAssetPatchDev* title = titleManager.Get()) title->ActiveLoginButtons(true);
    Owner()->SetActive(false);
}

void TitleMessageBox::MoveToUpdateLink() {
    // Without a link the press is reported and the box stays open.
    if (updateUrl.empty()) {
        DebugUtil::Assert(false, "TitleMessageBox: no update link");
        return;
    }
    // The link comes from the server's answer: only a web page or the store opens.
    if (!BundleAssetPatchDev::IsOpenableMarket(updateUrl)) {
        DebugUtil::LogWarning("title: not opening the update address " + updateUrl);
        return;
    }
    engine::Device::OpenLink(updateUrl);
}

void TitleMessageBox::SetManager(BundleAssetPatchDev* manager) { titleManager = manager; }
