#include "core/GameLinks.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/TimeDefine.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/ConnectWait.h"
#include "server/HttpManager.h"
#include "server/ReturnTitlePopup.h"
#include "server/WWWPacketRequester.h"
#include "ui/UIManager.h"

namespace {

GameLinks& Defaults() {
    static GameLinks links;
    return links;
}

GameLinks* current = nullptr;

}  // namespace

GameLinks& GameLinks::Current() { return current ? *current : Defaults(); }
void GameLinks::Set(GameLinks* links) { current = links; }

int32_t GameLinks::GameNowUt() {
    ::DataManager* data = GameInstance::DataManager();
    return data ? data->GetTimeNowUt() : CommonUtil::NowUt();
}

int32_t GameLinks::Stamina() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    return user && user->userData ? user->Stamina() : 0;
}

int32_t GameLinks::StaminaCap() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    return user && user->userData ? user->GetStaminaCap(user->UserLevel()) : 0;
}

void GameLinks::ResetDayContent() {
    if (::DataManager* data = GameInstance::DataManager()) data->ResetDayContent();
}
void GameLinks::UnlockNextDailyGifts() {
    if (::DataManager* data = GameInstance::DataManager()) data->UnlockNextDailyGifts();
}
void GameLinks::InitLobbyScene() {
    if (::DataManager* data = GameInstance::DataManager()) data->InitLobbyScene();
}

void GameLinks::InitBattleScene() {
    if (::DataManager* data = GameInstance::DataManager()) data->InitBattleScene();
}

std::string GameLinks::LoadPlayerBodyFromCSV(int32_t companionId) {
    ::DataManager* data = GameInstance::DataManager();
    return data ? data->LoadPlayerBodyFromCSV(companionId) : std::string();
}

int32_t GameLinks::LastSentUt() { return HttpManager::LastSentUt(); }
void GameLinks::SetWaitResponse(std::function<void(bool)> hook) { HttpManager::WaitResponse = std::move(hook); }

void GameLinks::ShowConnectingScreen(bool show) {
    ConnectWait* cover = ConnectWait::OnMainCamera();
    if (!cover) return;
    if (show) {
        cover->ShowScreen();
    } else {
        cover->HideScreen();
    }
}

bool GameLinks::SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer) {
    // Without a base address the request cannot leave; the purchase stays open.
    if (HttpManager::GetServerAddress(false).empty()) {
        DebugUtil::LogError(DebugUtil::Format("shop-google {0}: no server address yet", shopId));
        return false;
    }
    WWWPacketRequester::ShopGoogle(shopId, token, std::move(answer));
    return true;
}

bool GameLinks::HasHub() { return static_cast<bool>(UIManager::instance); }

bool GameLinks::HubIsLobby() {
    UIManager* hub = UIManager::instance.Get();
    return hub && hub->uType == UIManager::UseType::Lobby;
}

void GameLinks::ShowReturnTitleConfirm() { OpenReturnTitlePopup(); }
void GameLinks::ShowLobbyAdsButton(bool) {}
void GameLinks::UpdateSteminaAmount(int32_t, int32_t) {}
void GameLinks::UpdateHarvestInfo(int32_t) {}
void GameLinks::SetResultLock() {}
void GameLinks::RunRescan(bool) {}
void GameLinks::ShowLobbyRoulette() {}
void GameLinks::InitSoundSlider() {}
bool GameLinks::CurrentShopRow(ShopPurchaseRow&) { return false; }
WWWAnswerCallback GameLinks::ShopGoogleHandler() { return nullptr; }
void GameLinks::StopBattleUnit() {}
bool GameLinks::HasScreenFader() { return false; }
void GameLinks::ReturnToTile() {}
