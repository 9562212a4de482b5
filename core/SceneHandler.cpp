/*
 * Maps each companion id to its pool and passes takes and returns on to it.
 */
#include "core/SceneHandler.h"

#include "engine/scene/Templates.h"

void SceneHandler::CreateCompanionPool(int32_t id, int count, engine::SceneObject* parent) {
    // The first pool wins: a later call's count and parent are ignored.
    if (companionPoolDic.contains(id)) return;
    auto pool = std::make_unique<SceneObjectPool>();
    pool->Init(count, id, parent, true);
    companionPoolDic.emplace(id, std::move(pool));
}

engine::SceneObject* SceneHandler::AcquireCompanionObject(int32_t id) {
    auto it = companionPoolDic.find(id);
    return it == companionPoolDic.end() ? nullptr : it->second->Pop().Get();
}

void SceneHandler::ReleaseCompanionObject(int32_t id, engine::SceneObject* body) {
    auto it = companionPoolDic.find(id);
    if (it != companionPoolDic.end()) it->second->Push(body);
}

void SceneHandler::Clear() {
    // Only idle bodies are destroyed; those handed out live on, and returning one afterwards does
    // nothing until its id has a pool again.
    for (auto& [id, pool] : companionPoolDic) pool->Destroy();
    companionPoolDic.clear();
}

void SceneHandler::Destroy() {
    Clear();
    engine::Templates::UnloadUnused();
}

void SceneHandler::Reset(int32_t id, engine::Scene* /*scene*/) {
    Clear();
    engine::Templates::UnloadUnused();
    ID = id;
}
