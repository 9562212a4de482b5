#pragma once
// The drop manager of a scene. For now the pieces on the ground, which the end of a
// battle waits for.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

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
    // One drop record per enemy ([gold, exp, chips, element, boxes...]) and the monster
    // indexes that carry them (none: in spawn order).
    void SetCurrentStageDrop(std::vector<std::vector<int32_t>> drops, std::vector<int32_t> monIndexes) {
        stageDrops = std::move(drops);
        stageDropIndexes = std::move(monIndexes);
    }

    // The drops of a dead enemy; the drop records are prepared when the battle starts.
    virtual void DropRushItem(glm::vec3 position, int32_t unitId);
    virtual void DropItemToPosition(glm::vec3 position, int32_t monsterIndex, int32_t dropStep);
    virtual void DropMimicItem(glm::vec3 position, int32_t monsterIndex);

    std::vector<engine::Ref<engine::SceneObject>> monItems;
    std::vector<engine::Ref<engine::SceneObject>> buffItems;
    std::vector<std::vector<int32_t>> stageDrops;
    std::vector<int32_t> stageDropIndexes;
};
