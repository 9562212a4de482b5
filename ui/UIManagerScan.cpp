// The raid start: the stamina check, the "scan" request and its answer, which becomes
// the raid opponent before the battle scene loads.
#include <optional>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameDefine.h"
#include "engine/object/WhileAlive.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/BattlePackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "stage/GimmickControl.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

// Takes the player from the raid button, or from a rescan, to a stored opponent and the raid
// scene. StartPlotStorm and RunRescan clear the current revenge and then call Server_Scan, whose
// uid is 0 for a first scan and one of these negative codes for a rescan. The answer arrives in
// Server_OnScan, which fills the opponent data before changing the scene. Offline, a raid starts
// directly without a request.
constexpr int kScanPaidWithGold = -1;
constexpr int kScanAfterAd = -2;

// The slot is passed separately because it belongs to the grid entry, not to the unit: two entries
// may name the same unit and give two defenders.
DefenseUnit ToDefender(const NetScanUnit& unit, uint8_t slot) {
    DefenseUnit defender;
    defender.id = unit.id;
    defender.exp = unit.exp;
    defender.rank = unit.rank;
    defender.buff = unit.buff;
    defender.slot = slot;
    return defender;
}

void MoveToRaid() {
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->MoveToPlotStorm(0);
}

}  // namespace

void UIManager::StartPlotStorm() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->userData) return;
    // Having exactly the default amount is enough. This is a check only; nothing in this method
    // takes the stamina away.
    if (user->GetCurrentStamina() < GameDefine::DEFAULT_STAMINA_AMOUNT) {
        if (msgPanel) msgPanel->ShowMessagePanel(MessagePanel::State::NotEnoughStamina);
        return;
    }
    // This has to come before the request, since Server_Scan asserts when called offline. The
    // stored opponent is left as it was.
    if (GameInstance::IsOffline()) {
        MoveToRaid();
        return;
    }
    if (::DataManager* data = GameInstance::DataManager()) data->ResetCurrentRevenge();
    Server_Scan(0);
}

void UIManager::RunRescan(bool ad) {
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    // Every battle ad pays out here. Outside a raid a rescan would throw the player out
    // of the stage into a raid: there the ad was the lucky box's, which pays its drop.
    if (data->CurrentPlayType() != ZonePlayType::PlotStorm) {
        // A rescan paid with gold skips the lucky box, and an ad with no box reward to give falls
        // through to the warning; neither starts a scan.
        if (ad && GimmickControl::GiveLuckyBoxReward()) return;
        DebugUtil::LogWarning("RunRescan: no rescan outside a raid");
        return;
    }
    data->ResetCurrentRevenge();
    Server_Scan(ad ? kScanAfterAd : kScanPaidWithGold);
}

void UIManager::Server_Scan(int uid) {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "Server_Scan: no scan in offline mode");
        return;
    }
    WWWPacketRequester::Scan(uid, engine::WhileAlive(this, &UIManager::Server_OnScan));
}

void UIManager::Server_OnScan(const std::string& json) {
    const std::optional<WWWPacketScanRes> answer = ReadOnlineAnswer<WWWPacketScanRes>(json, false);
    // Without a readable answer the player stays where they are and the stored opponent is
    // unchanged.
    if (!answer) return;
    const WWWPacketScanRes& res = *answer;
    ::DataManager* data = GameInstance::DataManager();
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!data || !user || !user->userData) return;
    // -1 means the answer carries no gold figure. Any other value is the new balance and replaces
    // the old one, not an amount to add.
    if (res.gold != -1) user->SetGold(res.gold);

    // The opponent is built in a local and stored in one step at the end, so the early returns
    // above cannot leave a half-filled one.
    ScanEnemyInfo enemy;
    enemy.exp = res.exp;
    enemy.face = res.face;
    enemy.farm = res.farm;
    enemy.league = res.league;
    enemy.lootEl = res.lootEl;
    enemy.lootGold = res.lootGold;
    enemy.nick = res.nick;
    enemy.score = res.score;
    enemy.uid = res.uid;
    for (const NetGrid& grid : res.grids) {
        // The index comes from the answer and must be checked before use: with 5 units, index 5 is
        // already out of range. The bad entry is skipped and the others still count.
        if (grid.idx >= res.units.size()) {
            DebugUtil::LogError(DebugUtil::Format("scan: grid slot {0} names unit {1} of {2}", grid.slot, grid.idx,
                                                  res.units.size()));
            continue;
        }
        enemy.units.push_back(ToDefender(res.units[grid.idx], grid.slot));
    }
    // Avatars have no grid entry, so their slot is set to 0.
    for (const NetScanUnit& avatar : res.avatars) enemy.avatars.push_back(ToDefender(avatar, 0));
    // This must happen before MoveToRaid, so that the raid does not start with the previous
    // opponent.
    data->GetScanEnemyData() = std::move(enemy);
    MoveToRaid();
}
