#include "core/ResourceManager.h"

#include "engine/scene/Templates.h"

engine::SceneObject* ResourceManager::GetCompanionResource(int32_t id) const {
    if (id == 0) return nullptr;
    auto it = companionTemplateDic.find(id);
    return it == companionTemplateDic.end() ? nullptr : it->second.Get();
}

void ResourceManager::Destroy() {
    Clear();
    engine::Templates::UnloadUnused();
}
