// The popup's input layout (nickname and coupon) and its notice layout.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/content/JsonHelper.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextMeasure.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "server/LoginManager.h"
#include "server/WWWPacketRequester.h"
#include "ui/MessagePanel.h"

namespace {

constexpr const char* kForbiddenPath = "tables/forbiddenNick";
constexpr int32_t kPlatformText = 11;
constexpr int32_t kTextOk = 1001;
constexpr int32_t kTextCancel = 1002;
constexpr int32_t kTextConflictButton = 1013;
constexpr int32_t kNickGuide = 1010831;
constexpr int32_t kCouponGuide = 1010832;
constexpr int32_t kNickEmpty = 1010833;
constexpr int32_t kCouponEmpty = 1010834;
constexpr int32_t kRegisterFailed = 1010846;
constexpr size_t kNickMinUnits = 2;
constexpr size_t kNickMaxUnits = 16;
constexpr uint8_t kOsAndroid = 1;
// Searched one by one, then the characters of one class; all are ASCII, so a byte
// search of the UTF-8 text finds exactly the characters.
constexpr std::string_view kSpecialSingles = "`.{},_-[]";
constexpr std::string_view kSpecialClass = "~!#$%^&*()=+|\\/:;?<>@'\"";

struct Refusal {
    int32_t textId = 0;
    bool clearsField = true;
};

// The first rule the name breaks, in the order the guide reports them; none when the
// name is allowed. Lengths are UTF-16 units, as the phone counts them.
std::optional<Refusal> CheckNick(const std::string& nick, const MessagePanel& panel) {
    if (nick.empty()) return Refusal{kNickEmpty, false};
    const size_t units = engine::Utf16Length(nick);
    if (units < kNickMinUnits) return Refusal{1010838};
    if (units > kNickMaxUnits) return Refusal{1010839};
    if (nick.find(' ') != std::string::npos) return Refusal{1010840};
    if (nick[0] >= '0' && nick[0] <= '9') return Refusal{1010841};
    if (MessagePanel::CheckingSpecialText(nick)) return Refusal{1010842};
    if (!panel.CheckContainForbiddenNick(nick)) return Refusal{1010843};
    return std::nullopt;
}

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

void MessagePanel::InitLoad() {
    isLoaded = true;
    platformDefine = PopupText(kPlatformText);
    if (nickConfirm) ogNickBtnPos = nickConfirm->Owner()->LocalPosition();
    MakeForbiddenPack();
}

void MessagePanel::MakeForbiddenPack() {
    std::unique_ptr<ForbiddenNicks> loaded = JsonHelper::LoadJsonFile<ForbiddenNicks>(kForbiddenPath);
    forbiddenPack = loaded ? std::move(*loaded) : ForbiddenNicks{};
    // An empty word is in every name: it would refuse them all.
    const size_t before = forbiddenPack.nicks.size();
    std::erase_if(forbiddenPack.nicks, [](const ForbiddenNick& word) { return word.nick.empty(); });
    if (forbiddenPack.nicks.size() != before) {
        DebugUtil::LogErrorFormat("{0}: {1} empty words skipped", kForbiddenPath, before - forbiddenPack.nicks.size());
    }
}

bool MessagePanel::CheckingSpecialText(std::string_view txt) {
    // Bytes that are not UTF-8, control characters and line breaks would go into the
    // player file and the request as they are.
    return !engine::IsSingleLineText(txt) || txt.find_first_of(kSpecialSingles) != std::string_view::npos ||
           txt.find_first_of(kSpecialClass) != std::string_view::npos;
}

bool MessagePanel::CheckContainForbiddenNick(std::string_view txt) const {
    return std::none_of(forbiddenPack.nicks.begin(), forbiddenPack.nicks.end(),
                        [txt](const ForbiddenNick& word) { return txt.find(word.nick) != std::string_view::npos; });
}

void MessagePanel::ShowInputMessagePanel(InputType type) {
    if (!isLoaded) InitLoad();
    const bool coupon = type == InputType::Coupon;
    if (nickGuideT) nickGuideT->SetText(PopupText(coupon ? kCouponGuide : kNickGuide));
    confirmAction = coupon ? &MessagePanel::ConfirmCoupon : &MessagePanel::ConfirmChangeNick;
    if (coupon) cancelAction = &MessagePanel::HideMessagePanel;
    SetInputButtons(!coupon);
    if (nickField) nickField->SetText("");
    OpenLayout(nickBase.Get());
    // Opened first: a routine cannot start on a hidden panel.
    if (!coupon && !StoreManager::Instance) StartRoutine(StoreWaitRoutine());
}

void MessagePanel::SetInputButtons(bool single) {
    SetLabel(nickConfirm.Get(), kTextOk);
    SetLabel(nickCancle.Get(), kTextCancel);
    if (nickConfirm) nickConfirm->SetInteractable(true);
    ShowControl(nickCancle.Get(), !single);
    if (!nickConfirm) return;
    if (single) {
        nickConfirm->Owner()->SetLocalPosition(ogNickBtnPos);
        return;
    }
    const engine::RectTransform* rect = nickConfirm->Owner()->GetComponent<engine::RectTransform>();
    const glm::vec3 half(rect ? rect->size.x / 2.0f : 0.0f, 0.0f, 0.0f);
    nickConfirm->Owner()->SetLocalPosition(ogNickBtnPos - half);
    if (nickCancle) nickCancle->Owner()->SetLocalPosition(ogNickBtnPos + half);
}

// The registration carries the store's currency: confirm waits for the store, until it
// is set up or has failed to (then the currency goes empty, logged, rather than the name).
engine::Routine MessagePanel::StoreWaitRoutine() {
    if (nickConfirm) nickConfirm->SetInteractable(false);
    StoreManager* store = StoreManager::Create();
    engine::Until ready([store] { return store->IsSettled(); });
    co_await ready;
    if (nickConfirm) nickConfirm->SetInteractable(true);
}

void MessagePanel::ConfirmChangeNick() {
    const std::string nick = nickField ? nickField->text : std::string();
    if (const std::optional<Refusal> refusal = CheckNick(nick, *this)) {
        if (nickGuideT) nickGuideT->SetText(PopupText(refusal->textId));
        if (refusal->clearsField && nickField) nickField->SetText("");
        return;
    }
    if (GameInstance::IsOffline()) {
        Owner()->SetActive(false);
        if (::DataManager* data = GameInstance::DataManager()) data->SetFarmName(nick);
        LoadingSceneManager::LoadLobbyBase();
        return;
    }
    // Off until the answer: one registration at a time.
    if (nickConfirm) nickConfirm->SetInteractable(false);
    if (LoginManager::HasBaseAddress()) {
        SendRegister(nick);
        return;
    }
    // The entry answer was missing: ask for it again rather than lose the name.
    engine::Ref<MessagePanel> self(this);
    LoginManager::EnterAgain([self, nick] {
        if (self) self->SendRegister(nick);
    });
}

void MessagePanel::SendRegister(const std::string& nick) {
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    const StoreManager* store = StoreManager::Instance;
    if (!store) DebugUtil::LogError("MessagePanel: no store for the registration's currency");
    LoginManager::Register(nick, kOsAndroid, store ? store->GetProductIsoCurrencyCode() : std::string(),
                           data->MailAddress(), data->GoogleToken());
}

void MessagePanel::SetLoginError() {
    if (nickGuideT) nickGuideT->SetText(PopupText(kRegisterFailed));
    if (nickField) nickField->SetText("");
    // The request took the button away; the player needs it back to try again.
    if (nickConfirm) nickConfirm->SetInteractable(true);
}

void MessagePanel::ConfirmCoupon() {
    const std::string code = nickField ? nickField->text : std::string();
    if (code.empty()) {
        if (!isPump) Pump(nickBase.Get(), false);
        if (nickGuideT) nickGuideT->SetText(PopupText(kCouponEmpty));
        return;
    }
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    switch (data->GetCouponItem(code)) {
    case 0:
        DebugUtil::Log("wait server coupon");
        // The server redeems it; its answer shows the gems or, through the error rule, the refusal.
        WWWPacketRequester::Coupon(code, [](const std::string& text) {
            if (::DataManager* answered = GameInstance::DataManager()) answered->Server_OnCoupon(text);
        });
        break;
    case 1: ShowMessagePanel(State::InvalidCoupon); break;
    case 2: ShowMessagePanel(State::UsedCoupon); break;
    case 3: DebugUtil::Log("success coupon"); break;
    default: break;
    }
}

void MessagePanel::ShowNoticeMessagePanel(NoticeType type, int32_t) {
    if (!isLoaded) InitLoad();
    for (engine::Ref<engine::SceneObject>& block : alarmSubTs) SetShown(block.Get(), false);
    size_t block = 0;
    int32_t title = 0;
    int32_t label = kTextOk;
    std::vector<std::string> texts;
    switch (type) {
    case NoticeType::EndFarmTuto:
        title = 1010547;
        texts = {PopupText(1010548), PopupText(1010549)};
        break;
    case NoticeType::AccountChange:
        block = 3;
        texts = {PopupText(1010579)};
        break;
    case NoticeType::AccountConflict:
        block = 4;
        title = 1010859;
        label = kTextConflictButton;
        texts = {DebugUtil::Format(PopupText(1010860), platformDefine),
                 DebugUtil::Format(PopupText(1010861), platformDefine), PopupText(1010862)};
        break;
    default:
        break;
    }
    msgText.clear();
    if (!texts.empty()) {
        msgText = title ? PopupText(title) : std::string();
        if (alarmT) alarmT->SetText(msgText);
        SetLabel(noticeBtn.Get(), label);
        noticeAction = &MessagePanel::HideMessagePanel;
        engine::SceneObject* sub = block < alarmSubTs.size() ? alarmSubTs[block].Get() : nullptr;
        if (!sub) DebugUtil::LogErrorFormat("MessagePanel: the notice layout has no block {0}", block);
        SetShown(sub, true);
        std::vector<engine::Text*> shown = sub ? sub->GetComponentsInChildren<engine::Text>(true) : std::vector<engine::Text*>{};
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i < shown.size()) shown[i]->SetText(texts[i]);
            msgText += "\n" + texts[i];
        }
    }
    OpenLayout(noticeBase.Get());
    // The notice takes the place of whatever the popup showed, with its confirmation.
    curState = State::Close;
    curNotice = type;
    if (!isPump) Pump(noticeBase.Get(), false);
}

void MessagePanel::AccountLinkGoogleFirst() {
    Owner()->SetActive(false);
    ShowMessagePanel(State::AccountLinkPlatform);
}

void MessagePanel::AccountLinkGusetFirst() {
    Owner()->SetActive(false);
    ShowMessagePanel(State::AccountLinkGuest);
}
