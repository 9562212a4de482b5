#pragma once
// The calls the device services make into the play state, the server client and the
// current scene (its UI hub, world manager, screen fader and shop screen). Core sees
// only this interface: the client's production links (app/links) reach the real
// classes, and the services' tests put in fakes of their own.
#include <cstdint>
#include <functional>
#include <string>

using WWWAnswerCallback = std::function<void(const std::string&)>;

// The shop row being bought on the current scene's shop screen (id 0 while none is).
struct ShopPurchaseRow {
    int32_t id = 0;
    std::string productId;
};

class GameLinks {
public:
    virtual ~GameLinks() = default;

    // The links installed; with none, every call logs an error and reaches nothing.
    static GameLinks& Current();
    // Installs links (nullptr for none) and returns the ones they replace.
    static GameLinks* Set(GameLinks* links);

    // Play state.
    virtual int32_t GameNowUt() = 0;
    virtual int32_t Stamina() = 0;
    virtual int32_t StaminaCap() = 0;
    virtual void ResetDayContent() = 0;
    virtual void UnlockNextDailyGifts() = 0;
    virtual void InitLobbyScene() = 0;
    virtual void InitBattleScene() = 0;
    // The body template name of a companion's unit-table row (under "Companions/").
    virtual std::string LoadPlayerBodyFromCSV(int32_t companionId) = 0;

    // Server client: the idle deadline (0 while none is set) and the waiting cover hook.
    virtual int32_t LastSentUt() = 0;
    virtual void SetWaitResponse(std::function<void(bool)> hook) = 0;
    // The waiting cover on the scene's main camera; nothing when there is none.
    virtual void ShowConnectingScreen(bool show) = 0;
    // Sends "shop-google"; false when nothing could be sent.
    virtual bool SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer) = 0;

    // The scene's UI hub; every call below needs one and reaches nothing without it.
    virtual bool HasHub() = 0;
    virtual bool HubIsLobby() = 0;
    virtual void ShowReturnTitleConfirm() = 0;
    virtual void ShowLobbyAdsButton(bool show) = 0;
    virtual void UpdateSteminaAmount(int32_t cap, int32_t baseUt) = 0;
    virtual void UpdateHarvestInfo(int32_t nowUt) = 0;
    virtual void SetResultLock() = 0;
    virtual void RunRescan(bool ad) = 0;
    virtual void ShowLobbyRoulette() = 0;
    virtual void InitSoundSlider() = 0;
    // The shop screen's current row; false while the scene has no open shop screen.
    virtual bool CurrentShopRow(ShopPurchaseRow& row) = 0;
    // The shop screen's handler of the "shop-google" answer, bound now; none without a shop screen.
    virtual WWWAnswerCallback ShopGoogleHandler() = 0;

    // The scene's world manager and screen fader.
    virtual void StopBattleUnit() = 0;
    virtual bool HasScreenFader() = 0;
    // The main camera's screen fader takes the game back to the title.
    virtual void ReturnToTile() = 0;
};

// Installs links for a scope and puts back the ones it found.
class ScopedGameLinks {
public:
    explicit ScopedGameLinks(GameLinks& links) : previous(GameLinks::Set(&links)) {}
    ~ScopedGameLinks() { GameLinks::Set(previous); }
    ScopedGameLinks(const ScopedGameLinks&) = delete;
    ScopedGameLinks& operator=(const ScopedGameLinks&) = delete;

private:
    GameLinks* previous;
};
