/*
 * Holds the single pointer through which core code reaches the installed links, and the stand-by
 * object that answers while there are none. Current chooses between the two on each call, so
 * callers get a usable reference either way. In the stand-by object, each override passes its own
 * name and a neutral answer to Unlinked, which logs the call and hands the answer back. The
 * pointer has no lock and owns nothing: whoever installs links keeps them alive until they are
 * replaced.
 */
#include "core/GameLinks.h"

#include <string>

#include "core/DebugUtil.h"

namespace {

// What the services find when nothing was installed: a fault of the program's set-up,
// reported on every call so that it cannot pass unseen.
class UnlinkedGameLinks final : public GameLinks {
public:
    int32_t GameNowUt() override { return Unlinked("GameNowUt", 0); }
    int32_t Stamina() override { return Unlinked("Stamina", 0); }
    int32_t StaminaCap() override { return Unlinked("StaminaCap", 0); }
    void ResetDayContent() override { Unlinked("ResetDayContent"); }
    void UnlockNextDailyGifts() override { Unlinked("UnlockNextDailyGifts"); }
    void InitLobbyScene() override { Unlinked("InitLobbyScene"); }
    void InitBattleScene() override { Unlinked("InitBattleScene"); }
    std::string LoadPlayerBodyFromCSV(int32_t) override { return Unlinked("LoadPlayerBodyFromCSV", std::string()); }
    int32_t LastSentUt() override { return Unlinked("LastSentUt", 0); }
    void SetWaitResponse(std::function<void(bool)>) override { Unlinked("SetWaitResponse"); }
    void ShowConnectingScreen(bool) override { Unlinked("ShowConnectingScreen"); }
    bool SendShopGoogle(int32_t, const std::string&, WWWAnswerCallback) override {
        return Unlinked("SendShopGoogle", false);
    }
    bool HasHub() override { return Unlinked("HasHub", false); }
    bool HubIsLobby() override { return Unlinked("HubIsLobby", false); }
    void ShowReturnTitleConfirm() override { Unlinked("ShowReturnTitleConfirm"); }
    void ShowLobbyAdsButton(bool) override { Unlinked("ShowLobbyAdsButton"); }
    void UpdateSteminaAmount(int32_t, int32_t) override { Unlinked("UpdateSteminaAmount"); }
    void UpdateHarvestInfo(int32_t) override { Unlinked("UpdateHarvestInfo"); }
    void SetResultLock() override { Unlinked("SetResultLock"); }
    void RunRescan(bool) override { Unlinked("RunRescan"); }
    void ShowLobbyRoulette() override { Unlinked("ShowLobbyRoulette"); }
    void InitSoundSlider() override { Unlinked("InitSoundSlider"); }
    bool CurrentShopRow(ShopPurchaseRow&) override { return Unlinked("CurrentShopRow", false); }
    // An empty function tests false and throws std::bad_function_call if called, so the receiver
    // has to check it first.
    WWWAnswerCallback ShopGoogleHandler() override { return Unlinked("ShopGoogleHandler", WWWAnswerCallback()); }
    void StopBattleUnit() override { Unlinked("StopBattleUnit"); }
    bool HasScreenFader() override { return Unlinked("HasScreenFader", false); }
    void ReturnToTile() override { Unlinked("ReturnToTile"); }

private:
    // The answer's type sets T, so 0 gives int32_t and std::string() an empty string. The void
    // overrides pass no answer: T falls back to bool and the result is dropped.
    template <class T = bool>
    static T Unlinked(const char* call, T answer = T()) {
        DebugUtil::LogError(std::string("GameLinks::") + call + ": no links installed");
        return answer;
    }
};

GameLinks* current = nullptr;

}  // namespace

GameLinks& GameLinks::Current() {
    static UnlinkedGameLinks unlinked;
    return current ? *current : unlinked;
}

// Handing back the earlier pointer lets scopes nest, provided they end in reverse order.
GameLinks* GameLinks::Set(GameLinks* links) {
    GameLinks* previous = current;
    current = links;
    return previous;
}
