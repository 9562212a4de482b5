#pragma once
// The deploy-block covers of the battlefield. For now the calls the world manager makes.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"

class GridMainControl : public engine::Behaviour {
public:
    virtual void InitBlockManager(const std::vector<glm::vec3>& pos) { (void)pos; }
    virtual void SetCoverVisible() {}
    virtual void SetCoverToggle(bool set) { (void)set; }
};
