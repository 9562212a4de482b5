#pragma once
// Caches the body templates of player-side units by companion id.
#include <cstdint>
#include <unordered_map>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class ResourceManager {
public:
    static constexpr int CompanionPoolSize = 5;

    void Start() {}
    // Null for id 0 and for an id without a cached template.
    engine::SceneObject* GetCompanionResource(int32_t id) const;
    // The cached template, else loaded from "Companions/" and the unit's body name, with
    // a pool of bodies made for it; null when the template is missing. The parent is
    // not used: pool bodies start without one.
    engine::SceneObject* LoadCompanionResource(int32_t id, engine::SceneObject* parent = nullptr);
    void Clear() { companionTemplateDic.clear(); }
    // Also lets the engine drop the templates nothing holds any more.
    void Destroy();

    std::unordered_map<int32_t, engine::Ref<engine::SceneObject>> companionTemplateDic;
};
