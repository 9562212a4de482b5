/*
 * Splits a fuzz input into answer records, finds the route for a record's path and calls the
 * client's own handler with the body. One route table is searched by HandleRecord and listed by
 * AnswerPaths, so the two agree on which paths exist. A handler may be a static function, a method
 * of the title or of a manager, or a method of a component that FuzzRoot looks up in a shipped
 * scene. FuzzRoot is reset once per input and not between records, so player state builds up from
 * one answer to the next.
 */
#include "fuzz/AnswerHarness.h"

#include <algorithm>

#include "core/GameInstance.h"
#include "flow/TitleManager.h"
#include "fuzz/FuzzRoot.h"
#include "garden/CraftPanel.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/AdventureReadyPannel.h"
#include "screens/CalendarPanel.h"
#include "screens/PostPanel.h"
#include "screens/RankingPanel.h"
#include "screens/RoulettePanel.h"
#include "screens/ScanPannel.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPassControl.h"
#include "screens/UnitUpgradePannel.h"
#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/LoginManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "stage/Inventory.h"
#include "ui/ButtonRepresent.h"
#include "ui/InformationPanel.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/UIManager.h"

namespace fuzzing {
namespace {

using Handler = void (*)(FuzzRoot& root, const std::string& body);

struct AnswerRoute {
    const char* path;
    Handler handle;
};

// Runs the parsing of packet T and drops the result. The root goes unused; it is a parameter so
// that the function fits the Handler type of the table.
template <class T>
void ReaderOnly(FuzzRoot&, const std::string& body) {
    NetUtil::GetPacket<T>(body, false);
}

// The handler of component T in the shipped scene it lives in; an answer for a scene
// without one goes through the reader alone.
template <class T, FuzzScene S, void (T::*Handle)(const std::string&)>
void OnScene(FuzzRoot& root, const std::string& body) {
    // Find may load the scene and run frames of its own before the handler sees the body. When it
    // gives null, nothing is called.
    if (T* component = root.Find<T>(S)) (component->*Handle)(body);
}

// The table is built on the first call and kept for the process. It holds plain function pointers,
// so the lambdas must stay without captures and work from the root and the body they are given.
// The first matching path wins, so a second entry for the same path would not be reached.
const std::vector<AnswerRoute>& Routes() {
    using enum FuzzScene;
    static const std::vector<AnswerRoute> routes = {
        {"enter2", [](FuzzRoot& r, const std::string& b) { r.Title().Server_OnEnter(b); }},
        {"register", [](FuzzRoot&, const std::string& b) { LoginManager::OnRegister(b); }},
        {"login", [](FuzzRoot&, const std::string& b) { LoginManager::OnLogin(b); }},
        {"load-user", [](FuzzRoot&, const std::string& b) { LoginManager::OnLoadUser(b); }},
        {"load-league", [](FuzzRoot&, const std::string& b) { LoginManager::OnLoadLeague(b); }},
        {"register-google", [](FuzzRoot&, const std::string& b) { LoginManager::OnRegisterGoogle(b); }},
        {"login-google", [](FuzzRoot& r, const std::string& b) { r.Title().Server_OnLoginGoogle(b); }},
        {"change-google", [](FuzzRoot&, const std::string& b) { LoginManager::OnChangeGoogle(b); }},
        {"dev-login", [](FuzzRoot& r, const std::string& b) { r.Title().Server_OnDevLogin(b); }},
        {"adventure", &OnScene<ScanPannel, Battle, &ScanPannel::Server_OnAdventure>},
        {"adventure-clear", &OnScene<Inventory, Battle, &Inventory::Server_OnAdventureClear>},
        {"adventure-pass", &OnScene<AdventureReadyPannel, Lobby, &AdventureReadyPannel::Server_OnAdventurePass>},
        {"battle", &OnScene<ScanPannel, Battle, &ScanPannel::Server_OnBattle>},
        {"battle-clear", &OnScene<Inventory, Battle, &Inventory::Server_OnBattleClear>},
        {"scan", &OnScene<UIManager, Lobby, &UIManager::Server_OnScan>},
        {"rank", &OnScene<RankingPanel, Lobby, &RankingPanel::Server_OnRank>},
        {"harvest", &OnScene<GridEditPanel, Lobby, &GridEditPanel::Server_OnHarvest>},
        {"defense", [](FuzzRoot&, const std::string& b) { WWWPacketRequester::OnDefense(b); }},
        {"deck", [](FuzzRoot&, const std::string& b) { WWWPacketRequester::OnDeck(b); }},
        {"farm-level", &OnScene<GridEditPanel, Lobby, &GridEditPanel::Server_OnFarmLevel>},
        {"first-gift", &OnScene<MeshButton, Lobby, &MeshButton::Server_OnFirstGift>},
        {"level-up", &OnScene<UnitUpgradePannel, Lobby, &UnitUpgradePannel::Server_OnLevelUp>},
        {"rank-up", &OnScene<UnitUpgradePannel, Lobby, &UnitUpgradePannel::Server_OnRankUp>},
        {"unit-hold", &OnScene<InformationPanel, Lobby, &InformationPanel::Server_OnUnitHold>},
        {"face", &OnScene<ButtonRepresent, Lobby, &ButtonRepresent::Server_OnFace>},
        {"avatar-change", &OnScene<PlayerInfoPanel, Lobby, &PlayerInfoPanel::Server_OnAvatarChange>},
        {"seed-open", &ReaderOnly<WWWPacketSeedOpenRes>},
        {"seed-sell", &ReaderOnly<WWWPacketSeedSellRes>},
        {"revolutionize-seed", &ReaderOnly<WWWPacketRevolutionizeSeedRes>},
        {"craft", &OnScene<CraftCard, Lobby, &CraftCard::Server_OnCraft>},
        {"summon", &OnScene<CraftCard, Lobby, &CraftCard::Server_OnSummon>},
        {"shop", &OnScene<ShopPanel, Lobby, &ShopPanel::Server_OnShop>},
        {"shop-check", &OnScene<ShopPanel, Lobby, &ShopPanel::Server_OnShopCheck>},
        {"shop-google", &OnScene<ShopPanel, Lobby, &ShopPanel::Server_OnShopGoogle>},
        {"shop-delivery", &OnScene<ShopPassControl, Lobby, &ShopPassControl::Server_OnShopDelivery>},
        {"daily-gift", &OnScene<CalendarPanel, Lobby, &CalendarPanel::Server_OnDailyGift>},
        {"roulette-ads", &OnScene<RoulettePanel, Lobby, &RoulettePanel::Server_OnRouletteAds>},
        {"post-reward", &OnScene<PostPanel, Lobby, &PostPanel::Server_OnPostReward>},
        {"coupon",
         [](FuzzRoot&, const std::string& b) {
             // Reset makes a new DataManager for each input, so it is looked up at the time of the
             // call and not kept in the table.
             if (DataManager* data = GameInstance::DataManager()) data->Server_OnCoupon(b);
         }},
    };
    return routes;
}

// Cuts at the first newline, so a body may hold more of them: "login\n{\n}" gives the path "login"
// and the body "{\n}". A record without a newline, or with a path not in the table, calls no
// handler, yet FuzzAnswers still runs its frames and counts it.
void HandleRecord(FuzzRoot& root, std::string_view record) {
    size_t newline = record.find('\n');
    if (newline == std::string_view::npos) return;
    std::string_view path = record.substr(0, newline);
    for (const AnswerRoute& route : Routes()) {
        // The whole path must match, so "login" does not also take "login-google".
        if (path == route.path) return route.handle(root, std::string(record.substr(newline + 1)));
    }
}

}  // namespace

const std::vector<std::string>& AnswerPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const AnswerRoute& route : Routes()) out.emplace_back(route.path);
        return out;
    }();
    return paths;
}

// The counterpart of the split in HandleRecord. Nothing is escaped: a newline in the path would
// move the cut, and a NUL byte in either part would end the record early in FuzzAnswers.
std::string AnswerRecord(std::string_view path, std::string_view body) {
    return std::string(path) + "\n" + std::string(body);
}

AnswerOutcome FuzzAnswers(std::string_view input) {
    // Get sets the online mode, so it is already in force when Reset builds the new player
    // managers.
    FuzzRoot& root = FuzzRoot::Get(false);
    root.Reset();
    AnswerOutcome outcome;
    size_t start = 0;
    // The test is <= so that the piece after a last NUL is taken too. For the 3 bytes "a\0b" the
    // pieces are 0 to 1 and 2 to 3, then start becomes 4 and the loop ends with two answers. An
    // empty input still makes one pass, with an empty record.
    while (start <= input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        HandleRecord(root, input.substr(start, end - start));
        // What the handler started runs on a little, as it would on screen.
        root.RunFrames(kFramesPerAnswer);
        ++outcome.answers;
        // Counted after the frames, so objects already gone by then are left out. The peak is kept
        // because a later answer may load another scene and so hide an earlier pile of objects.
        outcome.mostBehaviours = std::max(outcome.mostBehaviours, root.World().BehaviourCount());
        start = end + 1;
    }
    // A missing manager or player is reported as false and is no failure: Bounded() looks at the
    // object count alone.
    const UserDataManager* user = GameInstance::UserDataManager();
    outcome.playerWhole = user != nullptr && user->IsCreatedPlayer();
    return outcome;
}

}  // namespace fuzzing
