#pragma once
// The deploy-block covers of a battlefield: which blocks refuse a dropped unit in
// this stage, their covers held visible while a card is dragged, and the flash when
// a drop lands on one. The world manager holds it as its block manager.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

class GridMainBlock;

class GridMainControl : public engine::Behaviour {
public:
    // The entrance first, then the named spawner's and the point spawners' positions.
    virtual void InitBlockManager(const std::vector<glm::vec3>& pos);
    void Init();
    virtual void SetCoverToggle(bool set);
    virtual void SetCoverVisible();
    static bool CheckInside(const glm::vec3& center, const glm::vec3& target, float range);

    std::vector<engine::Ref<engine::SceneObject>> allLocs;
    std::vector<engine::Ref<engine::SceneObject>> outLocs;
    // The first four are in force in every stage.
    std::vector<engine::Ref<GridMainBlock>> addBlocks;
    // In force in raids only.
    std::vector<engine::Ref<GridMainBlock>> outBlocks;
    std::vector<bool> useAdds;
    bool isOutLoad = false;
    bool isLoaded = false;
    bool isToggle = false;

    FIELDS(allLocs, outLocs, addBlocks, outBlocks)

private:
    template <class F>
    void ForEachInForce(F&& f);
};
