#include "flow/PrologueControl.h"

#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Graphics.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/LoginManager.h"
#include "stage/ZoneManager.h"

namespace {

constexpr uint8_t kOsAndroid = 1;

}  // namespace

void PrologueControl::Start() {
    ::DataManager* data = GameInstance::DataManager();
    if (nickInput) nickInput->SetActive(false);
    if (data && !GameInstance::IsOffline() && !data->IsAccountCreated()) {
        if (data->CanIgnoreTuto()) {
            OpenNickInput();
        } else if (data->isTutoMode) {
            data->SetCurrentPlayType(ZonePlayType::None);
            data->isTutoMode = false;
            OpenNickInput();
        } else {
            data->isTutoMode = true;
            if (::UserDataManager* user = GameInstance::UserDataManager()) {
                for (int32_t unit : StarterUnits) user->AddNewPlant(static_cast<int64_t>(unit) * 100, unit, 1);
            }
            data->SetTutoUnits({StarterUnits.begin(), StarterUnits.end()});
            engine::Ref<PrologueControl> guide(this);
            if (msgPanel) {
                msgPanel->ShowTutoGuideMessagePannel(MessagePanel::State::StartTutorial, [guide] {
                    if (guide) guide->MoveTutoLobby();
                });
            }
        }
    }
    engine::Ref<PrologueControl> self(this);
    LoginManager::onDel = [self](int32_t type) {
        if (self) self->ShowRegisterMessage(type);
    };
}

void PrologueControl::OpenNickInput() {
    if (nickInput) nickInput->SetActive(true);
}

void PrologueControl::MoveTutoLobby() {
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones ? zones->GetContent(TutoFarmZone) : nullptr;
    // Without the tutorial farm's row the lobby still opens, on no zone scene.
    LoadingSceneManager::LoadScene("Lobby", row ? row->scene : std::string());
}

void PrologueControl::ShowRegisterMessage(int type) {
    if (type != LoginManager::FailLogin) return;
    if (registerError) {
        registerError->SetText("Registration failed. Please try again.");
        registerError->SetEnabled(true);
    }
}

void PrologueControl::StartTuto() {
    ::DataManager* data = GameInstance::DataManager();
    if (!data || data->CanIgnoreTuto()) return;
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartBattleCheck();
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->MakeZoneDropCap(TutoBattleZone, 0, &tutoDropCap);
    data->SetCurrentPlayType(ZonePlayType::Adventure);
    LoadingSceneManager::LoadScene("Main", "tuto");
}

void PrologueControl::RegisterNick() {
    const std::string nick = nickField ? nickField->text : std::string();
    if (!GameInstance::DataManager() || nick.empty()) return;
    StartRoutine(RegisterRoutine(nick));
}

// The registration carries the store's currency, so the store must be set up first; a
// store that never initialises keeps the nickname waiting, as on the title.
engine::Routine PrologueControl::RegisterRoutine(std::string nick) {
    StoreManager* store = StoreManager::Create();
    engine::Until ready([store] { return store->IsReadyProduct(); });
    co_await ready;
    if (LoginManager::HasBaseAddress()) {
        Register(nick);
        co_return;
    }
    engine::Ref<PrologueControl> self(this);
    LoginManager::EnterAgain([self, nick] {
        if (self) self->Register(nick);
    });
}

void PrologueControl::Register(const std::string& nick) {
    ::DataManager* data = GameInstance::DataManager();
    const StoreManager* store = StoreManager::Instance;
    if (!data || !store) return;
    LoginManager::Register(nick, kOsAndroid, store->GetProductIsoCurrencyCode(), data->MailAddress(),
                           data->GoogleToken());
}
