/*
 * Runs the account requests and takes the player from registration or login into the lobby. The
 * answer handlers drive the chain: OnRegister calls Login, OnLogin calls LoadUser, OnLoadUser
 * calls LoadLeague, and OnLoadLeague loads the lobby scene. Fail reports FailLogin through
 * `onDel`, while the Google link reports its outcome through `onAccountLink`. What one step leaves
 * for the next lives in DataManager, UserDataManager and HttpManager.
 */
#include "server/LoginManager.h"

#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/prefs/Prefs.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "player/UserDataManager.h"
#include "server/AccountPackets.h"
#include "server/HttpManager.h"
#include "server/NetUtil.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kLobbyScene = "Lobby";

// The zone scene of the current farm; empty (logged) when the table has no such row.
std::string LobbyZoneScene(UserDataManager& user) {
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones ? zones->GetContent(user.CurrentLobbyBase()) : nullptr;
    return row ? row->scene : std::string();
}

void Fail() {
    if (LoginManager::onDel) LoginManager::onDel(LoginManager::FailLogin);
}

// A request that cannot leave fails its step, so the scene hands the player its buttons back.
template <class TPacket>
void Send(const TPacket& packet, WWWResponseDelegate del, bool isDev = false) {
    // False means nothing left, so `del` will never run and Fail is the only signal. A request
    // lost after leaving returns true here and is handled by HttpManager instead.
    if (HttpManager::RequestPost(packet, std::move(del), true, isDev)) return;
    DebugUtil::LogError("LoginManager: \"" + packet.ApiPath() + "\" was not sent: no server address");
    Fail();
}

}  // namespace

bool LoginManager::HasBaseAddress() { return !HttpManager::GetServerAddress(false).empty(); }

void LoginManager::EnterAgain(std::function<void()> then) {
    if (RefuseOffline()) return;
    WWWPacketEnter packet;
    packet.version = GameInstance::Version;
    HttpManager::PreRequestPost(packet, [then = std::move(then)](const std::string& text) {
        auto res = NetUtil::GetPacket<WWWPacketEnterRes>(text, true);
        // During a maintenance window the base address is not taken.
        if (res.IsValid() && res.maintenance == 0) HttpManager::SetURL(res.url);
        // Asks for a usable base, not for a good answer: an address set earlier or an override
        // lets `then` run even if this answer was invalid or came during maintenance.
        if (HasBaseAddress()) {
            then();
        } else {
            Fail();
        }
    });
}

bool LoginManager::RefuseOffline() {
    // True tells the caller to stop. Offline, neither the caller's delegate nor `onDel` is run;
    // the assert marks the call itself as the mistake.
    if (!GameInstance::IsOffline()) return false;
    DebugUtil::Assert(false, "LoginManager: no account request in offline mode");
    return true;
}

// Unlike EnterAgain, this does not take the base address from the answer; reading it is left to
// `del`.
void LoginManager::Enter(int32_t version, WWWResponseDelegate del) {
    if (RefuseOffline()) return;
    WWWPacketEnter packet;
    packet.version = version;
    HttpManager::PreRequestPost(packet, std::move(del));
}

void LoginManager::Register(std::string nick, uint8_t os, std::string currency, std::string email, std::string token) {
    if (RefuseOffline()) return;
    WWWPacketRegister packet;
    packet.email = std::move(email);
    packet.currency = std::move(currency);
    packet.nick = std::move(nick);
    packet.os = os;
    packet.token = std::move(token);
    Send(packet, &LoginManager::OnRegister);
}

void LoginManager::Login(std::string account, std::string password) {
    if (RefuseOffline()) return;
    WWWPacketLogin packet;
    packet.account = std::move(account);
    packet.password = std::move(password);
    Send(packet, &LoginManager::OnLogin);
}

void LoginManager::LoadUser() {
    if (RefuseOffline()) return;
    Send(WWWPacketLoadUser{}, &LoginManager::OnLoadUser);
}

void LoginManager::LoadLeague() { Send(WWWPacketLoadLeague{}, &LoginManager::OnLoadLeague); }

// The address OnRegisterGoogle saves is the one in DataManager, not this argument, so the two must
// agree.
void LoginManager::RegisterGoogle(std::string email, std::string token) {
    if (RefuseOffline()) return;
    WWWPacketRegisterGoogle packet;
    packet.email = std::move(email);
    packet.token = std::move(token);
    Send(packet, &LoginManager::OnRegisterGoogle);
}

// The answer goes to the caller's delegate, so the login chain does not go on by itself from here.
void LoginManager::LoginGoogle(std::string email, WWWResponseDelegate del) {
    if (RefuseOffline()) return;
    WWWPacketLoginGoogle packet;
    packet.email = std::move(email);
    Send(packet, std::move(del));
}

void LoginManager::ChangeGoogle(std::string email, std::string guest, int32_t type) {
    if (RefuseOffline()) return;
    WWWPacketChangeGoogle packet;
    packet.email = std::move(email);
    packet.guest = std::move(guest);
    packet.type = type;
    Send(packet, &LoginManager::OnChangeGoogle);
}

void LoginManager::DevLogin(int32_t id, WWWResponseDelegate del) {
    if (RefuseOffline()) return;
    WWWPacketDevLogin packet;
    packet.id = id;
    // The last argument picks the "dev/" path instead of "api/" on the base address.
    Send(packet, std::move(del), true);
}

void LoginManager::OnRegister(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketRegisterRes>(text, true);
    // Both credentials are needed for the login that follows, so an answer lacking either counts
    // as a failure.
    if (!res.IsValid() || res.account.empty() || res.password.empty()) {
        Fail();
        return;
    }
    DataManager* data = GameInstance::DataManager();
    if (!data) return;
    data->SetAccount(res.account, res.password);
    Login(res.account, res.password);
    DebugUtil::Log("User registered account: " + res.account);
}

void LoginManager::OnLogin(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketLoginRes>(text, true);
    if (!res.IsValid()) {
        DebugUtil::Log(std::to_string(res.err));
        Fail();
        return;
    }
    LoadUser();
    DebugUtil::Log("Login completed: " + std::to_string(res.loginTime));
}

void LoginManager::OnLoadUser(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketLoadUserRes>(text, true);
    DataManager* data = GameInstance::DataManager();
    UserDataManager* user = GameInstance::UserDataManager();
    // Checked before the first setter, so a failed load changes none of the player's data. On
    // success the whole answer is applied before the league is asked for.
    if (!res.IsValid() || !data || !user) {
        Fail();
        return;
    }
    data->SetServerTime(res.serverUt);
    user->SetPlayerData(res.player);
    user->SetAvatarData(res.avatars, true);
    user->SetCoupon(res.coupons);
    user->SetDecks(res.decks);
    user->SetFarms(res.farms);
    user->SetGrids(res.grids);
    user->SetPlants(res.plants, true);
    user->SetNetPost(res.posts, true);
    user->SetNetRelic(res.relics);
    user->SetShopData(res.shops);
    user->SetNetZone(res.zones);
    LoadLeague();
}

void LoginManager::OnLoadLeague(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketLoadLeagueRes>(text, true);
    UserDataManager* user = GameInstance::UserDataManager();
    if (!res.IsValid() || !user) {
        Fail();
        return;
    }
    user->SetLeague(res.score, res.battles);
    user->StolenHarvest(res.productUt, res.harvestGold, res.harvestEl);
    // Runs once the data of both loads has been handed over, and before the scene change, so the
    // lobby is not requested until this step is done.
    user->PostInit();
    LoadingSceneManager::LoadScene(kLobbyScene, LobbyZoneScene(*user));
}

void LoginManager::OnRegisterGoogle(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketRegisterGoogleRes>(text, false);
    MessagePanel* popup = UIManager::ScenePopup();
    if (!res.IsValid()) {
        DebugUtil::Log("Google account link refused");
        // Without a UI manager there is no panel to update, so neither the event nor the notice is
        // raised.
        if (!UIManager::instance) return;
        onAccountLink.Invoke(false);
        // Replaces the return-to-title popup the refusal opened.
        if (popup) popup->ShowNoticeMessagePanel(MessagePanel::NoticeType::AccountConflict, 0);
        return;
    }
    DebugUtil::Log("complete resister Google");
    // Saved only after the server accepted the link, and regardless of whether the scene has a UI
    // manager.
    if (DataManager* data = GameInstance::DataManager()) PrefsSave::SetString(SaveKey::MAILADDRESS, data->MailAddress());
    if (UIManager::instance) ShowLinked(popup);
    DebugUtil::Log("end resister Google");
}

// Shared by the success paths of OnRegisterGoogle and OnChangeGoogle. The event fires even if
// there is no popup.
void LoginManager::ShowLinked(MessagePanel* popup) {
    if (popup) popup->ShowMessagePanel(MessagePanel::State::SuccessLinkAccount);
    onAccountLink.Invoke(true);
}

void LoginManager::OnChangeGoogle(const std::string& text) {
    auto res = NetUtil::GetPacket<WWWPacketChangeGoogleRes>(text, true);
    DataManager* data = GameInstance::DataManager();
    if (!res.IsValid() || !data) return;
    // A filled account means the player switches to it; an empty one means the current account
    // stays and only the link is recorded.
    if (!res.account.empty()) {
        // The player continues on the linked account: nothing of the guest's may stay.
        engine::Prefs::DeleteAll();
        // Must follow DeleteAll, which would otherwise wipe any preferences written for the new
        // account.
        data->SetAccount(res.account, res.password);
        if (GameInstance* root = GameInstance::Instance()) root->Shutdown();
        return;
    }
    if (!UIManager::instance) return;
    PrefsSave::SetString(SaveKey::MAILADDRESS, data->MailAddress());
    ShowLinked(UIManager::ScenePopup());
}
