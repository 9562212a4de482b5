/*
 * Summons servants for a unit through a spawner object that is built on the first RunSpawn and
 * kept for later ones. That first call stores level and rank, loads either the monster or the unit
 * spawner template, hands it the summoner's values and remembers the object. Each call then looks
 * up the spawner component on that object and asks it for servants.
 */
#include "skills/SpawnServant.h"

#include <glm/gtc/quaternion.hpp>

#include "core/DebugUtil.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "stage/SpawnerKinds.h"
#include "stage/UnitSpawnerKinds.h"

namespace {

// A copy of the template at the summoner, unrotated, as its child, and its spawner
// component; null (logged) when either is missing.
template <class Kind>
Kind* MakeSpawner(engine::SceneObject& summoner, const char* path, const char* kind) {
    const engine::SceneObject* original = engine::Templates::Load(path);
    if (!original) {
        DebugUtil::LogErrorFormat("{0}: no servant spawner {1}", summoner.Name(), path);
        return nullptr;
    }
    engine::SceneObject* copy =
        engine::Instantiate(original, summoner.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &summoner);
    Kind* spawner = copy->GetComponent<Kind>();
    if (!spawner) DebugUtil::LogErrorFormat("{0} has no {1}", path, kind);
    return spawner;
}

}  // namespace

void SpawnServant::LoadMonsterSpawner() {
    auto* kind = MakeSpawner<ServantSpawner>(*Owner(), kMonsterSpawner, "ServantSpawner");
    if (!kind) return;
    spawner = kind->Owner();
    kind->SetServantInit(spawnId, spawnNum, spawnCap, spawnLv, spawnRank, unitRadius);
    kind->SetJumpStartPos(2.0f * unitRadius);
    // Its pool is made now: the first summon releases a servant like every later one.
    kind->SetUpNow();
}

void SpawnServant::LoadUnitSpawner() {
    auto* kind = MakeSpawner<ServantUnitSpawner>(*Owner(), kUnitSpawner, "ServantUnitSpawner");
    if (!kind) return;
    spawner = kind->Owner();
    kind->bEnemy = isEnemy;
    kind->SetServantInit(spawnId, spawnNum, spawnCap, spawnLv, spawnRank, unitRadius);
}

void SpawnServant::RunSpawn(int32_t lv, int8_t rank) {
    if (!isLoaded) {
        // Set before loading, because the loaders pass both fields to SetServantInit; the rank
        // given here replaces the one from Init.
        spawnLv = lv;
        spawnRank = rank;
        // Marked before the attempt, so a missing template or component is logged once and not
        // tried again at later summons.
        isLoaded = true;
        if (isMonster) {
            LoadMonsterSpawner();
        } else {
            LoadUnitSpawner();
        }
    }
    // Null after a failed load, which makes this and later summons do nothing.
    engine::SceneObject* obj = spawner.Get();
    if (!obj) return;
    if (isMonster) {
        if (ServantSpawner* kind = obj->GetComponent<ServantSpawner>()) kind->SpawnMonster();
    } else if (ServantUnitSpawner* kind = obj->GetComponent<ServantUnitSpawner>()) {
        kind->MakeCompanions();
    }
}
