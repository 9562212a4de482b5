/*
 * Looks templates up by companion id and, on a miss, loads one and has the scene handler make its
 * pool.
 */
#include "core/ResourceManager.h"

#include <string>

#include "core/GameInstance.h"
#include "core/GameLinks.h"
#include "core/SceneHandler.h"
#include "engine/scene/Templates.h"

engine::SceneObject* ResourceManager::GetCompanionResource(int32_t id) const {
    if (id == 0) return nullptr;
    auto it = companionTemplateDic.find(id);
    return it == companionTemplateDic.end() ? nullptr : it->second.Get();
}

engine::SceneObject* ResourceManager::LoadCompanionResource(int32_t id, engine::SceneObject* /*parent*/) {
    if (engine::SceneObject* cached = GetCompanionResource(id)) return cached;
    std::string body = GameLinks::Current().LoadPlayerBodyFromCSV(id);
    // A missing template stays missing under its id; the next call looks again.
    engine::SceneObject* loaded = body.empty() ? nullptr : engine::Templates::Load("Companions/" + body);
    // Stored before the pool is made, because the pool's CreateBody reads it back through
    // GetCompanionResource. With a null template the pool starts empty, and can make bodies once
    // one is cached.
    companionTemplateDic[id] = loaded;
    if (::SceneHandler* handler = GameInstance::SceneHandler()) {
        handler->CreateCompanionPool(id, CompanionPoolSize, nullptr);
    }
    return loaded;
}

void ResourceManager::Destroy() {
    Clear();
    engine::Templates::UnloadUnused();
}
