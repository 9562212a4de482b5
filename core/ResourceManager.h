#pragma once
// Caches the body templates of player-side units by companion id.
#include <cstdint>
#include <unordered_map>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class ResourceManager {
public:
    void Start() {}
    // Null for id 0 and for an id without a cached template.
    engine::SceneObject* GetCompanionResource(int32_t id) const;
    void Clear() { companionTemplateDic.clear(); }
    // Also lets the engine drop the templates nothing holds any more.
    void Destroy();

    std::unordered_map<int32_t, engine::Ref<engine::SceneObject>> companionTemplateDic;
};
