/*
 * Carries a press on a title button through to the next scene. An online press first makes sure of
 * the server's base address, then signs in; the Google and developer answers may store an account
 * in the DataManager and then join the guest path in BeginOnlinePlay. That step logs in with a
 * stored account, or sets up the store and opens the prologue. Offline play skips the server and
 * chooses between prologue and lobby. Answers arrive in callbacks that hold a Ref to this
 * component and do nothing once it is gone.
 */
#include <charconv>
#include <ctime>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/AccountPackets.h"
#include "server/GoogleAuth.h"
#include "server/HttpManager.h"
#include "server/LoginManager.h"
#include "server/NetUtil.h"

namespace {

// Guards steps that make sense only with a server: offline it raises an assertion naming the
// handler and tells the caller to stop.
bool RefuseOffline(const char* handler) {
    if (!GameInstance::IsOffline()) return false;
    DebugUtil::Assert(false, std::string(handler) + " in offline mode");
    return true;
}

}  // namespace

void BundleAssetPatchDev::Server_OnEnter(const std::string& text) { ApplyEnter(text); }

// Returns false for offline mode, an error in the answer or an address SetURL refuses. An update
// notice does not stop the address from being set, while a maintenance answer returns true without
// setting one, so callers must still ask HasBaseAddress.
bool BundleAssetPatchDev::ApplyEnter(const std::string& text) {
    if (RefuseOffline("Server_OnEnter")) return false;
    WWWPacketEnterRes res = NetUtil::GetPacket<WWWPacketEnterRes>(text, true);
    if (res.err != 0) return false;
    if (res.maintenance != 0) {
        // Without the base address no other request can be sent during the window.
        const int64_t start = res.startUt;
        if (titleMsgBox) {
            // The window's end is start plus duration: a start of 1000 and a duration of 600 show
            // the local times of 1000 and 1600.
            titleMsgBox->ShowMaintenanceMessageBox(TitleMessageBox::Maintenance, engine::Device::LocalTime(start),
                                                   engine::Device::LocalTime(start + res.duration));
        }
        return true;
    }
    if (!res.market.empty() && titleMsgBox) titleMsgBox->ShowTitleMessageBox(TitleMessageBox::Update, res.market);
    return HttpManager::SetURL(res.url);
}

void BundleAssetPatchDev::RunWithServer(void (BundleAssetPatchDev::*press)()) {
    // Offline the step runs at once too, so a step that needs the server has to refuse offline
    // mode before coming here.
    if (GameInstance::IsOffline() || LoginManager::HasBaseAddress()) {
        (this->*press)();
        return;
    }
    engine::Ref<BundleAssetPatchDev> self(this);
    LoginManager::Enter(GameInstance::Version, [self, press](const std::string& text) {
        if (!self) return;
        // A maintenance window shows its own box; only a useless answer fails the press.
        if (!self->ApplyEnter(text)) {
            self->ShowTitleMessagePanel(LoginManager::FailLogin);
        } else if (LoginManager::HasBaseAddress()) {
            (self.Get()->*press)();
        }
    });
}

// The buttons go first, so that a step failing at once hands them back rather than
// being followed by their disabling.
void BundleAssetPatchDev::GuestAuthInit() {
    ActiveLoginButtons(false);
    RunWithServer(&BundleAssetPatchDev::BeginOnlinePlay);
}

// Where the guest, Google and developer paths meet. Init runs before the account is looked at, and
// a stored account goes to Login; without one the prologue follows, after the store has settled.
void BundleAssetPatchDev::BeginOnlinePlay() {
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    data->Init();
    if (data->IsAccountCreated()) {
        LoginManager::Login(data->Account(), data->Password());
        return;
    }
    if (!StoreManager::Instance) {
        StartRoutine(StoreRoutine());
        return;
    }
    // A purchase manager made on an earlier visit is already set up: no need to wait.
    StartTuto();
}

engine::Routine BundleAssetPatchDev::StoreRoutine() {
    StoreManager* store = StoreManager::Create();
    // A store that cannot be set up fails the purchases, never the start.
    engine::Until ready([store] { return store->IsSettled(); });
    // Looks at the store again until it has settled, and the prologue opens only then.
    co_await ready;
    StartTuto();
}

void BundleAssetPatchDev::GoogleAuthInit() {
    ActiveLoginButtons(false);
    RunWithServer(&BundleAssetPatchDev::SignInWithGoogle);
}

void BundleAssetPatchDev::SignInWithGoogle() {
    ::GoogleAuth* google = GameInstance::GoogleAuth();
    if (!google) return;
    google->Init();
    engine::Ref<BundleAssetPatchDev> self(this);
    google->TryGoogleLogin([self](int32_t result) {
        if (self) self->OnGoogleAuth(result);
    });
}

// 0 hands the buttons back, 2 goes on with the account already stored and sends no Google request,
// and other values ask the server for the account that belongs to the mail address.
void BundleAssetPatchDev::OnGoogleAuth(int result) {
    if (result == 0) {
        DebugUtil::Log("login google failed");
        ActiveLoginButtons(true);
        return;
    }
    if (result == 2) {
        BeginOnlinePlay();
        return;
    }
    DebugUtil::Log("login google success");
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    data->Init();
    engine::Ref<BundleAssetPatchDev> self(this);
    LoginManager::LoginGoogle(data->MailAddress(), [self](const std::string& text) {
        if (self) self->Server_OnLoginGoogle(text);
    });
}

void BundleAssetPatchDev::Server_OnLoginGoogle(const std::string& text) {
    if (RefuseOffline("Server_OnLoginGoogle")) return;
    WWWPacketLoginGoogleRes res = NetUtil::GetPacket<WWWPacketLoginGoogleRes>(text, true);
    if (res.err != 0) {
        DebugUtil::Log("google login stop loginGoogleRes is invalid");
        ShowTitleMessagePanel(LoginManager::FailLogin);
        return;
    }
    ::DataManager* data = GameInstance::DataManager();
    // An empty account in a good answer leaves the stored one alone; BeginOnlinePlay then logs in
    // with that, or starts the tutorial if there is none.
    if (data && !res.account.empty()) data->SetAccount(res.account, res.password);
    BeginOnlinePlay();
}

void BundleAssetPatchDev::OnClickDevLogin() {
    // Must come before RunWithServer, which would run the step offline as well.
    if (RefuseOffline("OnClickDevLogin")) return;
    RunWithServer(&BundleAssetPatchDev::SendDevLogin);
}

void BundleAssetPatchDev::SendDevLogin() {
    const std::string typed = nick ? nick->text : std::string();
    int32_t id = 0;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), id);
    // The whole text must be one number that fits 32 bits: "12" passes, while "12a" stops early
    // and "99999999999" is out of range. The test stands before DeleteAll, so a mistyped id costs
    // no settings.
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) return;
    engine::Prefs::DeleteAll();
    if (::DataManager* data = GameInstance::DataManager()) data->Init();
    engine::Ref<BundleAssetPatchDev> self(this);
    LoginManager::DevLogin(id, [self](const std::string& text) {
        if (self) self->Server_OnDevLogin(text);
    });
}

void BundleAssetPatchDev::Server_OnDevLogin(const std::string& text) {
    if (RefuseOffline("Server_OnDevLogin")) return;
    WWWPacketDevLoginRes res = NetUtil::GetPacket<WWWPacketDevLoginRes>(text, true);
    // An error ends the developer login without a message; the settings were already wiped when
    // the request was sent.
    if (res.err != 0) return;
    if (::DataManager* data = GameInstance::DataManager()) data->SetAccount(res.account, res.password);
    BeginOnlinePlay();
}

void BundleAssetPatchDev::OnClickSetServerAddress() {
    if (serverAddress) GameInstance::ServerAddress = serverAddress->text;
}

// Repaints the developer controls for the given state and stores no mode itself. The address
// controls also need debug mode, and the server label and the toggle's colour follow IsLocal,
// whatever enable is.
void BundleAssetPatchDev::EnableNetworkMode(bool enable) {
    ::DataManager* data = GameInstance::DataManager();
    if (uiCreateUser) uiCreateUser->SetActive(enable);
    if (uiSetServerAddress) uiSetServerAddress->SetActive(enable && data && data->IsDebugMode());
    if (serverT) {
        serverT->SetEnabled(enable);
        serverT->SetText(GameInstance::IsLocal() ? "Net: Local" : "Net: Global");
    }
    if (toggleLocal) {
        if (engine::Image* image = toggleLocal->Owner()->GetComponent<engine::Image>()) {
            image->color = GameInstance::IsLocal() ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
        }
    }
    if (!debugNetwork) return;
    // Only the alpha changes, so the image keeps its own colour.
    if (engine::Image* image = debugNetwork->GetComponent<engine::Image>()) image->color.a = enable ? 0.8f : 0.2f;
    if (engine::Text* label = debugNetwork->GetComponentInChildren<engine::Text>()) {
        label->SetText(enable ? "Network\nOn" : "Network\nOff");
    }
}

void BundleAssetPatchDev::BeginOfflinePlay() {
    ::DataManager* data = GameInstance::DataManager();
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!data || !user) return;
    // Init comes before the tutorial question is asked of the same DataManager.
    data->Init();
    // A named offline player is past the tutorial, as an account is online.
    if (!data->CanIgnoreTuto() && user->Nick().empty()) {
        StartTuto();
        return;
    }
    LoadingSceneManager::LoadLobbyBase();
}

// Opens the prologue directly, without the loading scene and its bar.
void BundleAssetPatchDev::StartTuto() { engine::SceneManager::LoadScene("Prologue"); }
