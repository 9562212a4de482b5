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
