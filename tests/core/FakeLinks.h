/*
 * Replaces the game's links for as long as the object lives: the constructor installs it and the
 * destructor puts the former one back. Commands are written to one list as text, in the order they
 * came, while queries answer from public fields that a test sets. Calls meant for the hub are
 * written only while the hub is marked present. The wait hook and the answers to shop requests are
 * stored, not run, so the test decides when they fire.
 */
#pragma once
// The play state, server client and scene as the device services reach them, recorded
// so tests can read what the services asked for and set what they will find.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameLinks.h"
#include "engine/loop/Clock.h"

class FakeLinks : public GameLinks {
public:
    // Keeps the answer callback along with the request, so a test can play the server's reply
    // later.
    struct SentShopGoogle {
        int32_t shopId = 0;
        std::string token;
        WWWAnswerCallback answer;
    };

    // Set returns the links that were current before. Nested fakes must be destroyed in reverse
    // order of creation, or the wrong links would be put back.
    FakeLinks() : previous(GameLinks::Set(this)) {}
    ~FakeLinks() override { GameLinks::Set(previous); }
    // A copy would never have been installed, yet its destructor would still replace the current
    // links.
    FakeLinks(const FakeLinks&) = delete;
    FakeLinks& operator=(const FakeLinks&) = delete;

    // Game clock = device clock + offset.
    int32_t gameOffset = 0;
    int32_t stamina = 0;
    int32_t staminaCap = 10;
    int32_t lastSentUt = 0;
    bool hub = false;
    // Counts only while hub is set as well.
    bool lobbyHub = false;
    bool fader = false;
    // While false, there is neither a shop row nor a shop handler, whatever the two fields hold.
    bool shopRowOpen = false;
    ShopPurchaseRow shopRow;
    // When false, SendShopGoogle reports failure, records nothing and drops the answer.
    bool sendWorks = true;
    WWWAnswerCallback shopHandler;

    std::vector<std::string> calls;
    std::vector<SentShopGoogle> sent;
    std::function<void(bool)> waitHook;

    // Compares the whole text including arguments, so "LoadPlayerBodyFromCSV 101" does not count a
    // load of 102.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    int32_t GameNowUt() override;
    int32_t Stamina() override { return stamina; }
    int32_t StaminaCap() override { return staminaCap; }
    void ResetDayContent() override { calls.push_back("ResetDayContent"); }
    void UnlockNextDailyGifts() override { calls.push_back("UnlockNextDailyGifts"); }
    void InitLobbyScene() override { calls.push_back("InitLobbyScene"); }
    void InitBattleScene() override { calls.push_back("InitBattleScene"); }
    // Three outcomes for loading tests: 101 gives "Leaf", 102 gives "Missing", and other ids give
    // no name. The request is recorded in each case, so a test can tell a repeated lookup from a
    // cached result.
    std::string LoadPlayerBodyFromCSV(int32_t id) override {
        calls.push_back("LoadPlayerBodyFromCSV " + std::to_string(id));
        return id == 101 ? "Leaf" : id == 102 ? "Missing" : "";
    }
    int32_t LastSentUt() override { return lastSentUt; }
    void SetWaitResponse(std::function<void(bool)> hook) override { waitHook = std::move(hook); }
    void ShowConnectingScreen(bool show) override { calls.push_back(show ? "Cover on" : "Cover off"); }
    bool SendShopGoogle(int32_t shopId, const std::string& token, WWWAnswerCallback answer) override {
        if (!sendWorks) return false;
        sent.push_back({shopId, token, std::move(answer)});
        return true;
    }
    bool HasHub() override { return hub; }
    bool HubIsLobby() override { return hub && lobbyHub; }
    void ShowReturnTitleConfirm() override { Hub("ShowReturnTitleConfirm"); }
    void ShowLobbyAdsButton(bool show) override { Hub(show ? "ShowLobbyAdsButton true" : "ShowLobbyAdsButton false"); }
    void UpdateSteminaAmount(int32_t cap, int32_t ut) override {
        Hub("UpdateSteminaAmount " + std::to_string(cap) + " " + std::to_string(ut));
    }
    void UpdateHarvestInfo(int32_t now) override { Hub("UpdateHarvestInfo " + std::to_string(now)); }
    void SetResultLock() override { Hub("SetResultLock"); }
    void RunRescan(bool ad) override { Hub(ad ? "RunRescan true" : "RunRescan false"); }
    void ShowLobbyRoulette() override { Hub("ShowLobbyRoulette"); }
    void InitSoundSlider() override { Hub("InitSoundSlider"); }
    // The caller's row is left untouched when no row is open.
    bool CurrentShopRow(ShopPurchaseRow& row) override {
        if (!shopRowOpen) return false;
        row = shopRow;
        return true;
    }
    WWWAnswerCallback ShopGoogleHandler() override { return shopRowOpen ? shopHandler : nullptr; }
    void StopBattleUnit() override { calls.push_back("StopBattleUnit"); }
    bool HasScreenFader() override { return fader; }
    void ReturnToTile() override { calls.push_back("ReturnToTile"); }

private:
    // Declared after the other fields, so those are already built when the constructor installs
    // this object.
    GameLinks* previous = nullptr;

    // Like the scene: without a hub these calls reach nothing.
    void Hub(std::string call) {
        if (hub) calls.push_back(std::move(call));
    }
};

inline int32_t FakeLinks::GameNowUt() {
    // The time is cut to 32 bits before the offset is added; an offset of 60 makes the game clock
    // read 60 ahead of the device clock.
    return static_cast<int32_t>(engine::NowUt()) + gameOffset;
}
