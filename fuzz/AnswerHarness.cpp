#include "fuzz/AnswerHarness.h"

#include "core/GameInstance.h"
#include "flow/TitleManager.h"
#include "fuzz/FuzzRoot.h"
#include "player/DataManager.h"
#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/LoginManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"

namespace fuzzing {
namespace {

using Handler = void (*)(FuzzRoot& root, const std::string& body);

struct AnswerRoute {
    const char* path;
    Handler handle;
};

template <class T>
void ReaderOnly(FuzzRoot&, const std::string& body) {
    NetUtil::GetPacket<T>(body, false);
}

const std::vector<AnswerRoute>& Routes() {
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
        {"adventure", &ReaderOnly<WWWPacketAdventureRes>},
        {"adventure-clear", &ReaderOnly<WWWPacketAdventureClearRes>},
        {"adventure-pass", &ReaderOnly<WWWPacketAdventurePassRes>},
        {"battle", &ReaderOnly<WWWPacketBattleRes>},
        {"battle-clear", &ReaderOnly<WWWPacketBattleClearRes>},
        {"scan", &ReaderOnly<WWWPacketScanRes>},
        {"rank", &ReaderOnly<WWWPacketRankRes>},
        {"harvest", &ReaderOnly<WWWPacketHarvestRes>},
        {"defense", [](FuzzRoot&, const std::string& b) { WWWPacketRequester::OnDefense(b); }},
        {"deck", [](FuzzRoot&, const std::string& b) { WWWPacketRequester::OnDeck(b); }},
        {"farm-level", &ReaderOnly<WWWPacketFarmLevelRes>},
        {"first-gift", &ReaderOnly<WWWPacketFirstGiftRes>},
        {"level-up", &ReaderOnly<WWWPacketLevelUpRes>},
        {"rank-up", &ReaderOnly<WWWPacketRankUpRes>},
        {"unit-hold", &ReaderOnly<WWWPacketUnitHoldRes>},
        {"face", &ReaderOnly<WWWPacketFaceRes>},
        {"avatar-change", &ReaderOnly<WWWPacketAvatarChangeRes>},
        {"seed-open", &ReaderOnly<WWWPacketSeedOpenRes>},
        {"seed-sell", &ReaderOnly<WWWPacketSeedSellRes>},
        {"revolutionize-seed", &ReaderOnly<WWWPacketRevolutionizeSeedRes>},
        {"craft", &ReaderOnly<WWWPacketCraftRes>},
        {"summon", &ReaderOnly<WWWPacketSummonRes>},
        {"shop", &ReaderOnly<WWWPacketShopRes>},
        {"shop-check", &ReaderOnly<WWWPacketShopCheckRes>},
        {"shop-google", &ReaderOnly<WWWPacketShopGoogleRes>},
        {"shop-delivery", &ReaderOnly<WWWPacketShopDeliveryRes>},
        {"daily-gift", &ReaderOnly<WWWPacketDailyGiftRes>},
        {"roulette-ads", &ReaderOnly<WWWPacketRouletteAdsRes>},
        {"post-reward", &ReaderOnly<WWWPacketPostRewardRes>},
        {"coupon",
         [](FuzzRoot&, const std::string& b) {
             if (DataManager* data = GameInstance::DataManager()) data->Server_OnCoupon(b);
         }},
    };
    return routes;
}

void HandleRecord(FuzzRoot& root, std::string_view record) {
    size_t newline = record.find('\n');
    if (newline == std::string_view::npos) return;
    std::string_view path = record.substr(0, newline);
    for (const AnswerRoute& route : Routes()) {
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

std::string AnswerRecord(std::string_view path, std::string_view body) {
    return std::string(path) + "\n" + std::string(body);
}

void FuzzAnswers(std::string_view input) {
    FuzzRoot& root = FuzzRoot::Get(false);
    root.Reset();
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        HandleRecord(root, input.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace fuzzing
