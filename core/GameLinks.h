#pragma once
// The calls the device services make into the play state, the server client and the
// current scene (its UI hub, world manager, screen fader and shop screen). They go
// through this one seam so that each service works, and is tested, before those
// subsystems are complete; a call whose target the scene lacks does nothing.
#include <cstdint>
#include <functional>
#include <string>

using WWWAnswerCallback = std::function<void(const std::string&)>;

// The shop row being bought on the current scene's shop screen.
struct ShopPurchaseRow {
    int32_t id = 0;
    std::string productId;
};

class GameLinks {
public:
    virtual ~GameLinks() = default;

    // The one in use; never null. Tests put their own in and restore with nullptr.
    static GameLinks& Current();
    static void Set(GameLinks* links);

    // Play state.
    virtual int32_t GameNowUt();
    virtual int32_t Stamina();
    virtual int32_t StaminaCap();
    virtual void ResetDayContent();
    virtual void UnlockNextDailyGifts();
    virtual void InitLobbyScene();
    virtual void InitBattleScene();
    // The body template name of a companion's unit-table row (under "Companions/").
    virtual std::string LoadPlayerBodyFromCSV(int32_t companionId);

    // Server client: the idle deadline (0 while none is set) and the waiting cover hook.
    virtual int32_t LastSentUt();
    virtual void SetWaitResponse(std::function<void(bool)> hook);
    // The waiting cover on the scene's main camera; nothing when there is none.
    virtual void ShowConnectingScreen(bool show);
    // Sends "shop-google"; false when nothing could be sent.
    virtual bool SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer);

    // The scene's UI hub; every call below needs one and does nothing without it.
    virtual bool HasHub();
    virtual bool HubIsLobby();
    virtual void ShowReturnTitleConfirm();
    virtual void ShowLobbyAdsButton(bool show);
    virtual void UpdateSteminaAmount(int32_t cap, int32_t baseUt);
    virtual void UpdateHarvestInfo(int32_t nowUt);
    virtual void SetResultLock();
    virtual void RunRescan(bool ad);
    virtual void ShowLobbyRoulette();
    virtual void InitSoundSlider();
    // The shop screen's current row; false when no shop screen with a row is open.
    virtual bool CurrentShopRow(ShopPurchaseRow& row);
    // The shop screen's handler of the "shop-google" answer, bound now; none without a shop screen.
    virtual WWWAnswerCallback ShopGoogleHandler();

    // The scene's world manager and screen fader.
    virtual void StopBattleUnit();
    virtual bool HasScreenFader();
    // The main camera's screen fader takes the game back to the title.
    virtual void ReturnToTile();
};
