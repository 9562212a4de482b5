#pragma once
// Keeps one pool of ready bodies per companion id.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/SceneObjectPool.h"

class SceneHandler {
public:
    void Start() {}
    void Clear();
    // Also lets the engine drop the templates nothing holds any more.
    void Destroy();

    int32_t ID = 0;
    std::unordered_map<int32_t, std::unique_ptr<SceneObjectPool>> companionPoolDic;
};
