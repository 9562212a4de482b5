#include "stage/ItemManager.h"

#include "engine/object/SceneObject.h"

void ItemManager::Awake() {
    if (!instance) instance = this;
}

namespace {

bool AnyShown(const std::vector<engine::Ref<engine::SceneObject>>& items) {
    for (const auto& item : items) {
        if (item && item->ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace

bool ItemManager::CheckItemDropEnd() const { return !AnyShown(monItems) && !AnyShown(buffItems); }

// The prepared drop records and the raid's loot pool come with the battle's drop set-up;
// until then a dead enemy leaves nothing on the ground.
void ItemManager::DropRushItem(glm::vec3, int32_t) {}

void ItemManager::DropItemToPosition(glm::vec3, int32_t, int32_t) {}

void ItemManager::DropMimicItem(glm::vec3, int32_t) {}
