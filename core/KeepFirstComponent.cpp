/*
 * The first to awake claims the slot; later owners are destroyed.
 */
#include "core/KeepFirstComponent.h"

#include "engine/object/World.h"

void KeepFirstComponent::Awake() {
    Owner()->SetSurvivesSceneLoad(true);
    if (!_instance) {
        _instance = this;
        return;
    }
    engine::Destroy(Owner());
}
