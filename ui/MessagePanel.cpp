/*
 * Switches the modal popup between its layouts, dresses its buttons and carries a press through to
 * the handler installed in a slot. Opening a layout clears the close flags, so an opener has to
 * set them afterwards. A confirm press plays a short scale pump and runs its handler when the pump
 * ends; cancel, next and notice run theirs at once. These paths share isPump, which blocks further
 * presses until the pump ends or the panel is hidden. Apart from the friend request pair, the
 * handlers hide the panel before they act, so whatever popup they lead to is not hidden again.
 */
#include "ui/MessagePanel.h"

#include <utility>

#include "core/AdsManager.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/object/SceneObject.h"
#include "flow/FadeInOut.h"
#include "player/DataManager.h"
#include "screens/RoulettePanel.h"
#include "server/LoginManager.h"
#include "ui/OptionPanel.h"
#include "ui/UIManager.h"

namespace {

constexpr float kPumpScale = 1.2f;
// Has to stay below 1, or the pump loop would not end.
constexpr float kPumpShrink = 0.97f;
constexpr int32_t kTextOk = 1001;
constexpr int32_t kTextCancel = 1002;

UIManager* Hub() { return UIManager::instance.Get(); }

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

// Without a text table the result is an empty string, so callers need no check of their own.
std::string PopupText(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

// Item 31, for example, is named by text 500031.
std::string ItemNameText(int32_t itemId) { return PopupText(500000 + itemId); }

void MessagePanel::Awake() {
    // The panel starts hidden: this runs at its first show.
    platformDefine = PopupText(11);
}

void MessagePanel::OnDisable() {
    // A pump stopped by hiding never reaches its end: without this every later press
    // would be ignored.
    if (!isPump) return;
    isPump = false;
    // The pump's target is not remembered, so each layout is set back to full size.
    for (engine::SceneObject* layout : {messageBase.Get(), dialogBase.Get(), nickBase.Get(), noticeBase.Get()}) {
        if (layout) layout->SetLocalScale(glm::vec3(1.0f));
    }
}

void MessagePanel::OpenMessageLayout() {
    curResult = Result::None;
    SetShown(curTip.Get(), false);
    OpenLayout(messageBase.Get());
}

// A null layout leaves none of the four shown, yet the panel itself still opens.
void MessagePanel::OpenLayout(engine::SceneObject* layout) {
    isCloseConfirm = false;
    isMatchCancel = false;
    curNotice.reset();
    for (engine::SceneObject* each : {messageBase.Get(), dialogBase.Get(), nickBase.Get(), noticeBase.Get()}) {
        SetShown(each, each == layout);
    }
    // Comes last, so the panel appears with its layouts already switched.
    Owner()->SetActive(true);
}

void MessagePanel::SetNotice(std::string text) {
    // The control gets the text first, because the move below empties it.
    if (notice) notice->SetText(text);
    msgText = std::move(text);
}

void MessagePanel::SetLabel(engine::Button* button, int32_t textId) {
    if (!button) return;
    if (engine::Text* label = button->Owner()->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(PopupText(textId));
    }
}

void MessagePanel::ShowControl(engine::Button* button, bool show) {
    if (button) button->Owner()->SetActive(show);
}

// ShowButtons hides the face, so a popup that uses both has to call this one second.
void MessagePanel::SetFace(const engine::Sprite& face, std::string caption) {
    if (requestFace) {
        requestFace->Owner()->SetActive(true);
        requestFace->sprite = face;
    }
    if (requestLvT) requestLvT->SetText(std::move(caption));
}

// Lights the first `lit` stars: 2 enables indices 0 and 1 and turns the others off, and 0 turns
// off the whole row.
void MessagePanel::ShowStars(int32_t lit) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->SetEnabled(static_cast<int32_t>(i) < lit);
    }
}

// A label id of 0 or less falls back to the default: diffOk 0 gives text 1001, while a positive id
// is used as it is. The close button keeps the label it already had.
void MessagePanel::ShowButtons(bool select, int32_t diffOk, int32_t diffNo) {
    ShowControl(nextBtn.Get(), false);
    ShowControl(confirmBtn.Get(), select);
    SetLabel(confirmBtn.Get(), diffOk > 0 ? diffOk : kTextOk);
    ShowControl(cancleBtn.Get(), select);
    if (select) SetLabel(cancleBtn.Get(), diffNo > 0 ? diffNo : kTextCancel);
    ShowControl(closeBtn.Get(), !select);
    if (requestFace) requestFace->Owner()->SetActive(false);
}

// Unlike ShowButtons, this labels the close button as well and shows the face; `rank` is the
// number of stars lit.
void MessagePanel::ShowSpriteButtons(bool select, int32_t rank) {
    ShowControl(nextBtn.Get(), false);
    ShowControl(confirmBtn.Get(), select);
    ShowControl(cancleBtn.Get(), select);
    ShowControl(closeBtn.Get(), !select);
    if (select) {
        SetLabel(confirmBtn.Get(), kTextOk);
        SetLabel(cancleBtn.Get(), kTextCancel);
    } else {
        SetLabel(closeBtn.Get(), kTextOk);
    }
    if (requestFace) requestFace->Owner()->SetActive(true);
    ShowStars(rank);
}

// Has the same effect as ShowSpriteButtons with `select` false and rank 0.
void MessagePanel::ShowTutoGuideButtons() {
    ShowControl(nextBtn.Get(), false);
    ShowControl(confirmBtn.Get(), false);
    ShowControl(cancleBtn.Get(), false);
    ShowControl(closeBtn.Get(), true);
    SetLabel(closeBtn.Get(), kTextOk);
    if (requestFace) requestFace->Owner()->SetActive(true);
    ShowStars(0);
}

// An empty slot makes the press do nothing, and the popup stays open.
void MessagePanel::RunSlot(ConfirmAction action) {
    if (action) (this->*action)();
}

void MessagePanel::RunConfirm() {
    if (isPump) return;
    // The dialogue layout is the fallback. It is also picked while the panel is hidden, which does
    // no harm because Pump then skips the animation.
    engine::SceneObject* target = messageBase && messageBase->ActiveInHierarchy() ? messageBase.Get() : dialogBase.Get();
    Pump(target, true);
}

void MessagePanel::SimplePumping() {
    if (isPump) return;
    Pump(messageBase.Get(), false);
}

void MessagePanel::Pump(engine::SceneObject* target, bool withAction) {
    if (!Owner()->ActiveInHierarchy()) {
        // Nothing can animate on a hidden panel; the press still confirms.
        if (withAction) RunSlot(confirmAction);
        return;
    }
    // Set before the routine starts: with a null target the routine finishes in its first step,
    // and setting the flag afterwards would leave it on.
    isPump = true;
    StartRoutine(PumpRoutine(engine::Ref<engine::SceneObject>(target), withAction));
}

// Counts frames, not time: the first shrink runs at the press and the action on the
// sixth frame after it.
engine::Routine MessagePanel::PumpRoutine(engine::Ref<engine::SceneObject> target, bool withAction) {
    // The scale runs 1.2, 1.164, 1.129, 1.095, 1.062, 1.030 and 0.9996, so six shrinks end the
    // loop and the line after it restores exactly 1.
    if (target) target->SetLocalScale(glm::vec3(kPumpScale));
    while (target && target->LocalScale().x > 1.0f) {
        target->SetLocalScale(target->LocalScale() * kPumpShrink);
        co_await engine::NextFrame();
    }
    if (target) target->SetLocalScale(glm::vec3(1.0f));
    // Cleared before the action, so that a popup the action opens takes presses at once. The slot
    // is read here and not at the press, so the handler installed by now is the one that runs.
    isPump = false;
    if (withAction) RunSlot(confirmAction);
}

void MessagePanel::RunCancle() {
    if (!isPump) RunSlot(cancelAction);
}

void MessagePanel::RunNext() {
    if (!isPump) RunSlot(nextAction);
}

void MessagePanel::RunNotice() {
    if (!isPump) RunSlot(noticeAction);
}

// The close button can stand in for confirm or cancel. The lock is checked first, then the confirm
// flag, then the cancel flag, and a plain close comes last.
void MessagePanel::HideMessagePanel() {
    if (closeLock) return;
    if (isCloseConfirm) {
        // Used up by this press: a later close on the same popup is a plain one, ignored while the
        // pump runs.
        isCloseConfirm = false;
        RunConfirm();
        return;
    }
    if (isMatchCancel) {
        isMatchCancel = false;
        RunCancle();
        return;
    }
    if (isPump) return;
    Owner()->SetActive(false);
    if (RoulettePanel* roulette = curRoulette.Get()) {
        // Dropped before the call, so a second close does not hide the same roulette again.
        curRoulette = nullptr;
        roulette->HideRoulette();
    }
}

// The popup closes even when there is no hub to open the shop.
void MessagePanel::OpenShop(int page) {
    Owner()->SetActive(false);
    if (UIManager* hub = Hub()) hub->ShowShopPanel(page);
}

void MessagePanel::ConfirmBuyGarden() { OpenShop(0); }

void MessagePanel::ConfirmBuyGold() { OpenShop(1); }

void MessagePanel::ConfirmBuyMagic() { OpenShop(2); }

void MessagePanel::ConfirmBuyBlack() { OpenShop(3); }

void MessagePanel::ConfirmShowAD() {
    Owner()->SetActive(false);
    if (::AdsManager* ads = GameInstance::AdsManager()) ads->ShowAD(true);
}

// The ad's reward in a battle is the rescan.
void MessagePanel::ConfirmRescanAd() { ConfirmShowAD(); }

void MessagePanel::ConfirmRescanGold() {
    Owner()->SetActive(false);
    if (UIManager* hub = Hub()) hub->RunRescan(false);
}

void MessagePanel::ConfirmQuitGame() {
    Owner()->SetActive(false);
    if (GameInstance* root = GameInstance::Instance()) root->Shutdown();
}

void MessagePanel::ConfirmReturnTitle() {
    Owner()->SetActive(false);
    FadeInOut::ReturnToTitleFromScene();
}

namespace {

// The language is set before the return to the title starts, and the return happens even without a
// game instance.
void ChangeLanguage(LocalizationType type) {
    if (GameInstance* root = GameInstance::Instance()) root->SetLocalizationType(type);
    FadeInOut::ReturnToTitleFromScene();
}

}  // namespace

void MessagePanel::ConfirmChangeLanguigeEng() {
    Owner()->SetActive(false);
    ChangeLanguage(LocalizationType::EN);
}

void MessagePanel::ConfirmChangeLanguigeKor() {
    Owner()->SetActive(false);
    ChangeLanguage(LocalizationType::KR);
}

void MessagePanel::ConfirmChangeLanguigeJpn() {
    Owner()->SetActive(false);
    ChangeLanguage(LocalizationType::JP);
}

void MessagePanel::ConfirmRunLinkAccount() {
    Owner()->SetActive(false);
    UIManager* hub = Hub();
    if (hub && hub->optionPanel) hub->optionPanel->RunAccountLink();
}

// Differs from the guest choice only in the last argument, 1 here and 2 there.
void MessagePanel::ConfirmLinkAccountPlatform() {
    Owner()->SetActive(false);
    if (::DataManager* data = GameInstance::DataManager()) LoginManager::ChangeGoogle(data->MailAddress(), data->Account(), 1);
}

void MessagePanel::ConfirmLinkAccountGuest() {
    Owner()->SetActive(false);
    if (::DataManager* data = GameInstance::DataManager()) LoginManager::ChangeGoogle(data->MailAddress(), data->Account(), 2);
}

// Hiding comes before the callback: the other way round, a popup opened by the callback would be
// closed straight away.
void MessagePanel::ConfirmCallbackAction() {
    Owner()->SetActive(false);
    // A copy: the callback may open another popup that replaces the slot.
    CallbackAction action = callbackAction;
    if (action) action();
}

void MessagePanel::ConfirmCallbackAction2() {
    Owner()->SetActive(false);
    // Copied for the same reason as in ConfirmCallbackAction: the slot may be replaced while the
    // callback runs.
    CallbackAction2 action = callbackAction2;
    if (action) action();
}

// Confirm and cancel of a friend request both return through ReturnFarm, and neither hides the
// panel itself.
void MessagePanel::ConfirmRequestFriend() {
    if (UIManager* hub = Hub()) hub->ReturnFarm(true);
}

void MessagePanel::CancleRequestFriend() {
    if (UIManager* hub = Hub()) hub->ReturnFarm(true);
}

void MessagePanel::ConfirmReturnLobby() {
    Owner()->SetActive(false);
    if (UIManager* hub = Hub()) hub->ReturnFarm(true);
}

// The battle-item choice these answered is gone: nothing sets the item they act on.
void MessagePanel::ConfirmSelectItem() { Owner()->SetActive(false); }
void MessagePanel::CancleSelectItem() { Owner()->SetActive(false); }
