/*
 * Keeps a simple unit's spawner link, selection ring and attacker list, all changed from outside
 * through its methods.
 */
#include "units/UnitControl.h"

#include <algorithm>

#include "engine/object/World.h"

void UnitControl::Start() {
    // Runs before the player lookup, so an override of InitParams still finds originPlayer unset.
    InitParams();
    originPlayer = engine::World::Current()->FindWithTag("Player");
}

void UnitControl::SetRespawnObj(engine::SceneObject* spawner, int32_t id, Spawner::SpawnType type) {
    myRespawnObj = spawner;
    spawnID = id;
    spawnType = type;
}

void UnitControl::ShowSelection() {
    if (selectMark) selectMark->SetActive(true);
}

void UnitControl::HideSelection() {
    if (selectMark) selectMark->SetActive(false);
}

void UnitControl::AttackLinkControl(engine::SceneObject* attacker, bool add) {
    if (attacker == player.Get()) return;
    if (add) {
        curAttackers.emplace_back(attacker);
        return;
    }
    auto it = std::find_if(curAttackers.begin(), curAttackers.end(),
                           [attacker](const engine::Ref<engine::SceneObject>& r) { return r.Get() == attacker; });
    // An attacker that is not listed leaves the list as it is; erasing end() would be undefined.
    if (it != curAttackers.end()) curAttackers.erase(it);
}
