#pragma once
// Keeps one pool of ready bodies per companion id.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/SceneObjectPool.h"

namespace engine {
class Scene;
}

class SceneHandler {
public:
    void Start() {}
    // Nothing when the id already has a pool. New bodies are reset to the parent's origin.
    void CreateCompanionPool(int32_t id, int count, engine::SceneObject* parent);
    // A body switched on (the pool makes one more when empty); null without a pool.
    engine::SceneObject* AcquireCompanionObject(int32_t id);
    // Switched off and back in its pool; nothing without a pool.
    void ReleaseCompanionObject(int32_t id, engine::SceneObject* body);
    void Clear();
    // Also lets the engine drop the templates nothing holds any more.
    void Destroy();
    void Reset(int32_t id, engine::Scene* scene = nullptr);

    int32_t ID = 0;
    std::unordered_map<int32_t, std::unique_ptr<SceneObjectPool>> companionPoolDic;
};
