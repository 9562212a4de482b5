#include "core/ResourceManager.h"

engine::SceneObject* ResourceManager::GetCompanionResource(int32_t id) const {
    if (id == 0) return nullptr;
    auto it = companionTemplateDic.find(id);
    return it == companionTemplateDic.end() ? nullptr : it->second.Get();
}
