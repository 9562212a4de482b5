/*
 * Remembers which spawner asked for the introduction and hands control back to it when the clip
 * ends.
 */
#include "units/UnitDeco.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"

void UnitDeco::Init(UnitSpawner* spn) {
    curAni = Owner()->GetComponentInChildren<engine::Animation>(true);
    spawner = spn;
}

void UnitDeco::InitMonster(Spawner* spn) {
    curAni = Owner()->GetComponentInChildren<engine::Animation>(true);
    monSpawner = spn;
}

void UnitDeco::SpawnEnd() {
    if (spawner) {
        // The spawner is given this object, so the destroy must come after.
        spawner->SpawnUnit(Owner(), glm::vec3(0.0f));
    } else if (monSpawner) {
        monSpawner->SpawnAddMonster();
    }
    engine::Destroy(Owner());
}
