#pragma once
// The client's production links: each call of the device services reaches the real
// class it names. A target that this build does not have yet (see the README) is
// reported once per run with its name rather than passed over. Tests may stand in for such a target by overriding its call.
#include <string>
#include <vector>

#include "core/GameLinks.h"

class ClientLinks : public GameLinks {
public:
    int32_t GameNowUt() override;
    int32_t Stamina() override;
    int32_t StaminaCap() override;
    void ResetDayContent() override;
    void UnlockNextDailyGifts() override;
    void InitLobbyScene() override;
    void InitBattleScene() override;
    std::string LoadPlayerBodyFromCSV(int32_t companionId) override;

    int32_t LastSentUt() override;
    void SetWaitResponse(std::function<void(bool)> hook) override;
    void ShowConnectingScreen(bool show) override;
    bool SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer) override;

    bool HasHub() override;
    bool HubIsLobby() override;
    void ShowReturnTitleConfirm() override;
    void ShowLobbyAdsButton(bool show) override;
    void UpdateSteminaAmount(int32_t cap, int32_t baseUt) override;
    void UpdateHarvestInfo(int32_t nowUt) override;
    void SetResultLock() override;
    void RunRescan(bool ad) override;
    void ShowLobbyRoulette() override;
    void InitSoundSlider() override;
    bool CurrentShopRow(ShopPurchaseRow& row) override;
    WWWAnswerCallback ShopGoogleHandler() override;

    void StopBattleUnit() override;
    bool HasScreenFader() override;
    void ReturnToTile() override;

    // The missing targets reported so far, in the order they were first asked for.
    const std::vector<std::string>& MissingReported() const { return missingReported; }

private:
    // Logs once per target that the call has nothing to reach in this build.
    void Missing(const char* target);

    std::vector<std::string> missingReported;
};

// The production links installed for the life of the process (the client's boot).
void InstallClientLinks();
