#include "stage/UnitSpawner.h"

#include "engine/object/World.h"

void UnitSpawner::RemoveCompanion(engine::SceneObject* unit) {
    if (unit) engine::Destroy(unit);
}
