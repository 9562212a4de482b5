/*
 * Answers the buttons of the options board, mostly by asking the scene's popup to show a question,
 * while the damage switch is changed here directly. Start must run before the switch is redrawn,
 * since it records the colour that the off state returns to. An account link passes through three
 * steps: RunAccountLink locks the button and starts the Google sign-in, OnGoogleAuth sends the
 * link request, and the onAccountLink event brings the outcome to SetAccountLinkButton, which ends
 * the lock. The alarm board below pairs its visibility with stopped game time.
 */
#include "ui/OptionPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "server/GoogleAuth.h"
#include "server/LoginManager.h"
#include "stage/GameManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {
constexpr int32_t kLinkedLabel = 1000138;
constexpr int32_t kThanksTexts[] = {1010131, 1010132};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

void ShowState(MessagePanel::State state) {
    if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowMessagePanel(state);
}
}  // namespace

void OptionPanel::Awake() {
    // The event can outlive this panel, so the listener holds a Ref and checks it before use;
    // OnDestroy also removes it by the id kept here.
    engine::Ref<OptionPanel> self(this);
    linkListener = LoginManager::onAccountLink.AddListener([self](bool linked) {
        if (!self) return;
        self->SetAccountLinkButton(linked);
        if (!linked) self->ShowOption(false);
    });
}

void OptionPanel::OnDestroy() {
    if (linkListener != 0) LoginManager::onAccountLink.RemoveListener(linkListener);
    linkListener = 0;
}

void OptionPanel::Start() {
    DataManager* data = GameInstance::DataManager();
    // The setup below still runs on the hidden panel, so it is ready if something shows it later.
    if (data && !data->CanIgnoreTuto()) Owner()->SetActive(false);
    SetGodBodyToggle();
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    const GameInstance* root = GameInstance::Instance();
    curLanguage = root ? static_cast<int32_t>(root->GetLocalizationType()) : 0;
    if (curLanguage >= 0 && curLanguage < static_cast<int32_t>(languageBtns.size()) && languageBtns[curLanguage]) {
        languageBtns[curLanguage]->color = kGrey;
    }
    if (thanksBtn) {
        thanksBtn->SetActive(false);
        for (size_t i = 0; i < thanksT.size() && i < std::size(kThanksTexts); ++i) {
            if (thanksT[i]) thanksT[i]->SetText(PopupText(kThanksTexts[i]));
        }
    }
    if (linkBtn && data && data->CheckAccountLink()) SetAccountLinkButton(true);
    // The colour must be read before SetDamageButton paints over it; otherwise grey could be
    // stored as the off colour and the switch would look on in both states.
    if (damageBtn) ogMenuC = damageBtn->color;
    SetDamageButton(data && data->IsShowDamage());
}

void OptionPanel::SetGodBodyToggle() {
    const DataManager* data = GameInstance::DataManager();
    if (skipBattleButtons.size() < 3 || !skipBattleButtons[2]) return;
    skipBattleButtons[2]->color = data && data->IsGodBody ? kRed : kWhite;
}

void OptionPanel::SetDamageButton(bool show) {
    if (damageBtn) damageBtn->color = show ? kGrey : ogMenuC;
}

void OptionPanel::RunOptionMenu(int type) {
    switch (type) {
        case 1: return ShowState(MessagePanel::State::QuitGame);
        case 2:
            if (DataManager* data = GameInstance::DataManager()) {
                data->ToggleShowDamage();
                SetDamageButton(data->IsShowDamage());
            }
            return;
        case 3:
            if (MessagePanel* popup = UIManager::ScenePopup()) {
                popup->ShowInputMessagePanel(MessagePanel::InputType::Coupon);
            }
            return;
        case 4:
        case 5: return ShowState(MessagePanel::State::CheckAccountLink);
        default: return;
    }
}

void OptionPanel::ChangeLanguige(int type) {
    if (type == curLanguage) return;
    switch (type) {
        case 0: return ShowState(MessagePanel::State::LanguigeEng);
        case 1: return ShowState(MessagePanel::State::LanguigeKor);
        case 2: return ShowState(MessagePanel::State::LanguigeJpn);
        default: return;
    }
}

void OptionPanel::NoticeLinkAccount() { ShowState(MessagePanel::State::NoticeLinkAccount); }

void OptionPanel::ShowThanksBoard(bool show) {
    if (thanksBtn) thanksBtn->SetActive(show);
}

void OptionPanel::ShowOption(bool show) {
    if (optionBoard) optionBoard->SetActive(show);
}

void OptionPanel::RunAccountLink() {
    GoogleAuth* google = GameInstance::GoogleAuth();
    if (isLinking || !google) return;
    // The flag is set before the sign-in starts, so even a callback that answers at once finds the
    // lock in place and can release it.
    isLinking = true;
    google->Init();
    if (linkBtn) linkBtn->interactable = false;
    engine::Ref<OptionPanel> self(this);
    google->TryGoogleLogin([self](int32_t step) {
        if (self) self->OnGoogleAuth(step);
    });
}

void OptionPanel::OnGoogleAuth(int step) {
    DataManager* data = GameInstance::DataManager();
    // Steps other than 1 and 2, or a missing DataManager, end the attempt here and give the button
    // back, because no link request goes out whose outcome could do it.
    if ((step != 1 && step != 2) || !data) {
        isLinking = false;
        if (linkBtn) linkBtn->interactable = true;
        return;
    }
    if (step == 1 && accountLinkBtn) accountLinkBtn->SetActive(false);
    if (GameInstance::IsOffline()) {
        // No account request goes out offline, so no outcome would come.
        DebugUtil::LogWarning("OptionPanel: the account link needs the game server");
        // Clears isLinking and enables the button, so the player can try again.
        return SetAccountLinkButton(false);
    }
    // The button stays off until the link's outcome, so one link is sent at a time.
    LoginManager::RegisterGoogle(data->MailAddress(), data->GoogleToken());
}

void OptionPanel::SetAccountLinkButton(bool isComplete) {
    // Cleared before the button test, so a panel without linkBtn does not stay locked.
    isLinking = false;
    if (!linkBtn) return;
    linkBtn->interactable = !isComplete;
    if (!isComplete) return;
    if (engine::Text* label = linkBtn->Owner()->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(PopupText(kLinkedLabel));
    }
}

void OptionPanel::CheckAcountLink() {
    const DataManager* data = GameInstance::DataManager();
    // Without a DataManager the account counts as not linked, so the object is shown.
    if (accountLinkBtn) accountLinkBtn->SetActive(!(data && data->CheckAccountLink()));
}

void AlarmPanel::ShowAlarm(int /*aid*/) {
    isLoaded = true;
    // Without a GameManager the engine's time scale is set to 0 directly, and HideAlarm sets it
    // back to 1.
    if (GameManager* world = GameManager::instance.Get()) world->PauseTime(true);
    else engine::Time::SetTimeScale(0.0f);
    Owner()->SetActive(true);
}

void AlarmPanel::HideAlarm() {
    Owner()->SetActive(false);
    if (GameManager* world = GameManager::instance.Get()) world->PauseTime(false);
    else engine::Time::SetTimeScale(1.0f);
}
