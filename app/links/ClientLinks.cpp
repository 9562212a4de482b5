/*
 * Forwards calls made through the GameLinks interface to the live game objects: managers reached
 * from GameInstance, the UI hub, the battle world, the main camera's components and the HTTP
 * classes. Targets are looked up again on every call rather than kept, since they can be absent at
 * any moment. An absent target usually means a quiet no-op or a neutral value such as 0, false or
 * an empty string; a few calls log instead. The one lasting state is the list of targets already
 * reported missing, and InstallClientLinks must run before callers can reach any of this.
 */
#include "app/links/ClientLinks.h"

#include <algorithm>
#include <utility>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/render/Camera.h"
#include "flow/FadeInOut.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/ConnectWait.h"
#include "server/HttpManager.h"
#include "server/ReturnTitlePopup.h"
#include "server/WWWPacketRequester.h"
#include "stage/GameManager.h"
#include "screens/RoulettePanel.h"
#include "screens/ShopPanel.h"
#include "ui/UIManager.h"

namespace {

// Null both when there is no main camera and when its owner carries no fader, so callers need only
// one test.
FadeInOut* MainCameraFader() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Owner()->GetComponent<FadeInOut>() : nullptr;
}

// The scene's shop screen once it has been built (first opened).
ShopPanel* OpenShop() {
    // Each link of the chain may be absent: the hub, its panel object, then the component on it. A
    // panel that exists but is not loaded yet counts as no shop.
    UIManager* hub = UIManager::instance.Get();
    ShopPanel* shop = hub && hub->shopPanel ? hub->shopPanel->GetComponent<ShopPanel>() : nullptr;
    return shop && shop->isLoaded ? shop : nullptr;
}

// Null until the manager exists and its userData is set, so the stamina getters never read a
// player who has not been loaded.
const UserDataManager* LoadedUser() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    return user && user->userData ? user : nullptr;
}

}  // namespace

void ClientLinks::Missing(const char* target) {
    // The search compares text, not pointers, so two literals with the same spelling count as one
    // target.
    if (std::find(missingReported.begin(), missingReported.end(), target) != missingReported.end()) return;
    missingReported.emplace_back(target);
    DebugUtil::LogError(std::string(target) + " is not in this build yet: the call reaches nothing");
}

int32_t ClientLinks::GameNowUt() {
    // The root is gone only while the application quits; the device clock serves then.
    ::DataManager* data = GameInstance::DataManager();
    return data ? data->GetTimeNowUt() : CommonUtil::NowUt();
}

// Gives 0 while no player is loaded, which a caller cannot tell from a player who has run out.
int32_t ClientLinks::Stamina() {
    const ::UserDataManager* user = LoadedUser();
    return user ? user->Stamina() : 0;
}

int32_t ClientLinks::StaminaCap() {
    const ::UserDataManager* user = LoadedUser();
    // The cap follows the player's current level, so it is asked for afresh instead of being
    // stored.
    return user ? user->GetStaminaCap(user->UserLevel()) : 0;
}

// Like the three forwards after it, this does nothing and logs nothing when there is no data
// manager.
void ClientLinks::ResetDayContent() {
    if (::DataManager* data = GameInstance::DataManager()) data->ResetDayContent();
}

void ClientLinks::UnlockNextDailyGifts() {
    if (::DataManager* data = GameInstance::DataManager()) data->UnlockNextDailyGifts();
}

void ClientLinks::InitLobbyScene() {
    if (::DataManager* data = GameInstance::DataManager()) data->InitLobbyScene();
}

void ClientLinks::InitBattleScene() {
    if (::DataManager* data = GameInstance::DataManager()) data->InitBattleScene();
}

std::string ClientLinks::LoadPlayerBodyFromCSV(int32_t companionId) {
    ::DataManager* data = GameInstance::DataManager();
    return data ? data->LoadPlayerBodyFromCSV(companionId) : std::string();
}

int32_t ClientLinks::LastSentUt() { return HttpManager::LastSentUt(); }

// The hook is a single static slot: setting one replaces whatever was there before.
void ClientLinks::SetWaitResponse(std::function<void(bool)> hook) { HttpManager::WaitResponse = std::move(hook); }

// Without a cover on the main camera both showing and hiding are skipped silently.
void ClientLinks::ShowConnectingScreen(bool show) {
    ConnectWait* cover = ConnectWait::OnMainCamera();
    if (!cover) return;
    if (show) {
        cover->ShowScreen();
    } else {
        cover->HideScreen();
    }
}

// True means only that the request was handed over; its outcome comes through the answer callback.
// On false the callback is dropped without being called, so the caller must act on the return
// value.
bool ClientLinks::SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer) {
    // Without a base address the request cannot leave; the purchase stays open.
    if (HttpManager::GetServerAddress(false).empty()) {
        DebugUtil::LogError(DebugUtil::Format("shop-google {0}: no server address yet", shopId));
        return false;
    }
    WWWPacketRequester::ShopGoogle(shopId, token, std::move(answer));
    return true;
}

bool ClientLinks::HasHub() { return static_cast<bool>(UIManager::instance); }

// False also covers having no hub at all, so it does not prove that the scene is a battle.
bool ClientLinks::HubIsLobby() {
    UIManager* hub = UIManager::instance.Get();
    return hub && hub->uType == UIManager::UseType::Lobby;
}

void ClientLinks::ShowReturnTitleConfirm() {
    // The popup is tried only when a hub exists. No hub is passed over quietly; a hub that cannot
    // open the popup is logged.
    if (HasHub() && !OpenReturnTitlePopup()) DebugUtil::LogError("ReturnTitle: the scene's UI hub has no message panel");
}

void ClientLinks::UpdateSteminaAmount(int32_t cap, int32_t baseUt) {
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateSteminaAmount(cap, baseUt);
}

void ClientLinks::ShowLobbyAdsButton(bool show) {
    if (UIManager* hub = UIManager::instance.Get()) hub->ShowLobbyAdsButton(show);
}

void ClientLinks::UpdateHarvestInfo(int32_t nowUt) {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->gridPanel) hub->gridPanel->UpdateHarvestInfo(nowUt);
}

void ClientLinks::SetResultLock() {
    if (UIManager* hub = UIManager::instance.Get()) hub->SetResultLock();
}

void ClientLinks::RunRescan(bool ad) {
    if (UIManager* hub = UIManager::instance.Get()) hub->RunRescan(ad);
}

void ClientLinks::ShowLobbyRoulette() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    // Only a hub without the panel is reported as missing; a scene with no hub has already
    // returned above.
    if (RoulettePanel* roulette = hub->adLuckyPanel.Get()) {
        roulette->ShowRoulette(RoulettePanel::RouletteType::LuckyLobby);
    } else {
        Missing("UIManager::adLuckyPanel");
    }
}

void ClientLinks::InitSoundSlider() {
    if (UIManager* hub = UIManager::instance.Get()) hub->InitSoundSlider();
}

// False means no open shop and leaves the row untouched. True with a default row means the shop is
// open but nothing is selected in it, so callers have to check the row as well.
bool ClientLinks::CurrentShopRow(ShopPurchaseRow& row) {
    const ShopPanel* shop = OpenShop();
    if (!shop) return false;
    row = {};
    if (shop->curShopContent) row = {shop->curShopContent->id, shop->curShopContent->productId};
    return true;
}

// Returns an empty callback when no shop is open, so test it before invoking it.
WWWAnswerCallback ClientLinks::ShopGoogleHandler() {
    ShopPanel* shop = OpenShop();
    if (!shop) {
        DebugUtil::LogError("shop-google: the scene has no shop screen to take the answer");
        return nullptr;
    }
    // The answer may arrive after the scene has changed. Capturing the reference instead of the
    // raw pointer lets the callback find out then whether the panel still exists.
    engine::Ref<ShopPanel> target(shop);
    return [target](const std::string& json) {
        if (ShopPanel* panel = target.Get()) {
            panel->Server_OnShopGoogle(json);
        } else {
            DebugUtil::LogError("shop-google: the shop screen is gone; the purchase stays open");
        }
    };
}

void ClientLinks::StopBattleUnit() {
    if (GameManager* world = GameManager::instance.Get()) world->StopBattleUnit();
}

bool ClientLinks::HasScreenFader() { return MainCameraFader() != nullptr; }

void ClientLinks::ReturnToTile() {
    if (FadeInOut* fader = MainCameraFader()) {
        fader->ReturnToTile();
    } else {
        DebugUtil::LogError("ReturnToTile: the main camera has no screen fader");
    }
}

void InstallClientLinks() {
    // A function-local static is built on the first call and outlives every scene, so the
    // installed pointer stays valid and a repeated call installs the same object with its reported
    // list intact.
    static ClientLinks links;
    GameLinks::Set(&links);
}
