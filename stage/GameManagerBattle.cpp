// The battle counters, the five clear rules and the stars of the world manager.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "screens/ScanPannel.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "stage/Spawner.h"
#include "stage/UnitSpawner.h"
#include "stage/ZoneManager.h"
#include "ui/StageClearStar.h"
#include "ui/UIManager.h"
#include "units/CharacterParams.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"
#include "units/UnitFSM.h"

namespace {

// Without a data manager the answer is None, so tests for PlotStorm or Adventure fail and callers
// take their general branch.
ZonePlayType PlayType() {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->CurrentPlayType() : ZonePlayType::None;
}

// In PlotStorm the scan panel decides the stars; otherwise they come from the share of removed
// enemies. A missing hub or panel counts as 0 stars.
int8_t CurrentStars(const GameManager& gm) {
    if (PlayType() != ZonePlayType::PlotStorm) return gm.GetClearStar();
    const UIManager* hub = UIManager::instance.Get();
    return hub && hub->scanManager ? hub->scanManager->GetClearStarRush() : 0;
}

// The registered objects as they stand now: stopping a unit may kill it, and its
// death may unregister it while the walk goes on.
std::vector<engine::SceneObject*> Snapshot(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    std::vector<engine::SceneObject*> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        // Empty references are dropped here, so the walks in StopEveryUnit can use each pointer
        // without a null check.
        if (r) out.push_back(r.Get());
    }
    return out;
}

}  // namespace

// Raises both counters by the same amount; spawns later lower allSpawnNum and deaths lower
// aliveUnitNum. The product is taken in 64 bits before clamping: 100000 units in 100000 groups
// would overflow 32 bits, but here the counters stop at INT32_MAX.
void GameManager::AddAliveUnitNum(int32_t spawnNum, int32_t groupNum) {
    const int64_t added = static_cast<int64_t>(spawnNum) * groupNum;
    allSpawnNum = static_cast<int32_t>(std::clamp<int64_t>(allSpawnNum + added, INT32_MIN, INT32_MAX));
    aliveUnitNum = static_cast<int32_t>(std::clamp<int64_t>(aliveUnitNum + added, INT32_MIN, INT32_MAX));
}

void GameManager::SetSpawnUnitNum() {
    --allSpawnNum;
    // Once nothing is left to spawn, the count of fighting units can start. The handler is named
    // by a string, so a rename of the method must reach this literal too.
    if (allSpawnNum <= 0) Invoke("SetCheckBattleStoped", 1.0f);
}

void GameManager::SetDeadUnitNum() {
    if (uType == UseType::Test) return;
    --aliveUnitNum;
    // With two units alive the first death leaves 1 and the battle goes on; the second reaches 0
    // and ends it as a failure.
    if (aliveUnitNum <= 0) SetBattleComplete(2);
}

// Puts each active, living unit under the container into stop step 1 and adds it to
// allBattleStopNum, which SetBattleStopNum then moves up and down. The end check is switched on
// even when there is no container.
void GameManager::SetCheckBattleStoped() {
    if (unitContainer) {
        for (CharacterParams* unit : unitContainer->GetComponentsInChildren<CharacterParams>()) {
            if (!unit->IsActiveAndEnabled() || unit->isDead) continue;
            unit->isBattleStopStep = 1;
            ++allBattleStopNum;
        }
    }
    isCheckEndCount = true;
    SetDebugActiveUnit();
}

void GameManager::SetBattleStopNum(bool add) {
    allBattleStopNum += add ? 1 : -1;
    if (allBattleStopNum <= 0) Invoke("WaitBattleStopByNoBattleUnit", 1.0f);
    SetDebugActiveUnit();
}

// Type 5 sets neither isClear nor IsLastFailed, so the units are stopped with whatever isClear
// already held.
void GameManager::WaitBattleStopByNoBattleUnit() { SetBattleComplete(5); }

void GameManager::SetRemoveEnemyNum() {
    if (uType == UseType::Test) return;
    // The count must rise before the stars are worked out, since GetClearStar reads it.
    ++removeEnemyNum;
    LightEarnedStars();
}

void GameManager::LightEarnedStars() {
    const int8_t stars = CurrentStars(*this);
    // Stars only go up: a lower or equal result changes nothing.
    if (stars <= curClearStarNum) return;
    // The PlotStorm stars start at slot 3 of the shared list. Going from 1 star to 3 there lights
    // slots 4 and 5; in other play types it lights slots 1 and 2.
    const int offset = PlayType() == ZonePlayType::PlotStorm ? 3 : 0;
    if (UIManager* hub = UIManager::instance.Get()) {
        for (int i = offset + curClearStarNum; i <= offset + stars - 1; ++i) {
            if (i < static_cast<int>(hub->clearStars.size()) && hub->clearStars[static_cast<size_t>(i)]) {
                hub->clearStars[static_cast<size_t>(i)]->SetOnStar();
            }
        }
    }
    curClearStarNum = stars;
}

// The counter, not the length of coreTargets, decides the win in RemoveDeadCore; the list serves
// the search for the next core.
void GameManager::AddCoreSum(engine::SceneObject* core) {
    ++allCoreNum;
    coreTargets.emplace_back(core);
    if (uType == UseType::Test || PlayType() != ZonePlayType::Adventure || !UIManager::instance || !core) return;
    if (const MonsterParams* params = core->GetComponent<MonsterParams>()) {
        UIManager::instance->InitCoreHp(params->maxHp, params->face);
    }
}

void GameManager::RemoveDeadCore(engine::SceneObject* core) {
    --allCoreNum;
    auto it = std::find_if(coreTargets.begin(), coreTargets.end(),
                           [core](const engine::Ref<engine::SceneObject>& r) { return r.Get() == core; });
    if (it != coreTargets.end()) coreTargets.erase(it);
    if (uType != UseType::Test && PlayType() == ZonePlayType::Adventure && UIManager::instance) {
        UIManager::instance->RemoveCoreCount();
    }
    // With two cores the first death returns here, and only the second goes on to the win.
    if (allCoreNum > 0) return;
    if (uType == UseType::Test) {
        DebugUtil::Log("Test Win!");
        BalanceReport::OwnSideWon();
        return;
    }
    SetBattleComplete(3);
}

void GameManager::AddTowerSum(PlayerParams* tw) {
    // Must run before the increment: only a tower registered while the counter is still 0 becomes
    // coreTower. Towers and cores share allCoreNum.
    if (allCoreNum == 0 && tw) coreTower = tw->Owner();
    ++allCoreNum;
}

// Losing a tower lowers the count that GetTowerStarNum reads, but does not end the battle here.
void GameManager::RemoveDeadTower(engine::SceneObject* go) {
    (void)go;
    --allCoreNum;
}

void GameManager::SetBattleComplete(int32_t type) {
    if (uType == UseType::Test) return;
    ::DataManager* data = GameInstance::DataManager();
    // In tutorial mode each type except 4 leads to plot storm 0 and returns, so no flag is set and
    // no unit is stopped.
    if (type != 4 && data && data->isTutoMode) {
        if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->MoveToPlotStorm(0);
        return;
    }
    switch (type) {
        case 1: DebugUtil::Log("clearType: time end"); break;
        case 2:
            DebugUtil::Log("clearType: no allies");
            if (data) data->IsLastFailed = true;
            break;
        case 3:
            DebugUtil::Log("clearType: no cores");
            isClear = true;
            break;
        case 4:
            DebugUtil::Log("clearType: no enemy player");
            isClear = true;
            break;
        case 5: DebugUtil::Log("clearType: no battle unit"); break;
        default: DebugUtil::Assert(false, "invalid clear type"); return;
    }
    // The switch has to come first, because StopAllUnit hands isClear on to the units.
    StopAllUnit();
    StartRoutine(DelayClearStage());
}

void GameManager::StopAllUnit() { StopEveryUnit(isClear); }

// Stops the units as on a clear, but leaves isClear alone and starts no result routine.
void GameManager::StopBattleUnit() { StopEveryUnit(true); }

void GameManager::StopEveryUnit(bool clear) {
    for (engine::SceneObject* o : Snapshot(companions)) {
        if (UnitFSM* unit = o->GetComponent<UnitFSM>()) unit->StopUnit(clear);
    }
    for (engine::SceneObject* o : Snapshot(monsters)) {
        if (UnitFSM* unit = o->GetComponent<UnitFSM>()) unit->StopUnit(clear);
    }
    // Walks a copy, so a spawner list that changes during StopSpawn cannot invalidate the loop.
    for (const auto& sp : std::vector<engine::Ref<Spawner>>(spawners)) {
        if (sp) sp->StopSpawn();
    }
    for (const auto& sp : std::vector<engine::Ref<UnitSpawner>>(uSpawners)) {
        if (sp) sp->StopSpawn(clear);
    }
}

// Forces a clear directly, without the test mode and tutorial checks of SetBattleComplete.
void GameManager::ClearStage() {
    isClear = true;
    StopAllUnit();
    StartRoutine(DelayClearStage());
}

// Polls until the item drops have ended, then shows the result once. The first check comes before
// any wait, so with no drops pending, or no item manager, the result appears without delay.
engine::Routine GameManager::DelayClearStage() {
    for (;;) {
        const ItemManager* drops = ItemManager::instance.Get();
        if (!drops || drops->CheckItemDropEnd()) {
            if (UIManager::instance) UIManager::instance->ShowResult();
            co_return;
        }
        engine::Seconds wait(clearDelay);
        co_await wait;
    }
}

int8_t GameManager::GetClearStar() const {
    // No enemies to remove: the share is undefined, and no star is earned.
    if (allEnemyNum == 0) return 0;
    // The casts avoid an integer division, which would give 0 until the last enemy. Removing 7 of
    // 9 gives 77.7, floored to 77, hence 1 star; 5 of 6 gives 83 and 2 stars.
    const float percent =
        std::floor(static_cast<float>(removeEnemyNum) / static_cast<float>(allEnemyNum) * 100.0f);
    if (percent >= 100.0f) return 3;
    if (percent >= 80.0f) return 2;
    if (percent >= 50.0f) return 1;
    return 0;
}

// Rates the towers still standing: 4 of 4 gives 4 stars, 3 of 4 (0.75) gives 3, 2 of 4 (0.5) gives
// 2 and 1 of 4 gives 1. The result is never below 1, even with no towers.
int32_t GameManager::GetTowerStarNum() const {
    if (allTower == 0) return 1;
    const float ratio = static_cast<float>(allCoreNum) / static_cast<float>(allTower);
    if (ratio == 1.0f) return 4;
    if (ratio > 0.7f) return 3;
    if (ratio > 0.4f) return 2;
    return 1;
}

void GameManager::SetDebugActiveUnit() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->activeUnitNumT) hub->activeUnitNumT->SetText("A: " + std::to_string(allBattleStopNum));
}
