#pragma once
// The drop manager of a scene. For now the pieces on the ground, which the end of a
// battle waits for.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class SceneObject;
}

class ItemManager : public engine::Behaviour {
public:
    static inline engine::Ref<ItemManager> instance;

    void Awake() override;

    void Init() {}
    void InitDropItems() {}
    // True when no pool piece and no buff piece is shown.
    bool CheckItemDropEnd() const;

    std::vector<engine::Ref<engine::SceneObject>> monItems;
    std::vector<engine::Ref<engine::SceneObject>> buffItems;
};
