#pragma once
// The visitor spawner of the lobby: bodies of the stored visitors, hidden until the
// world manager sends them wandering between the spawner's points.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "stage/UnitSpawner.h"

class NPCSpawner : public UnitSpawner {
public:
    struct VisitParam {
        bool isVisit = false;
        std::string nick;
        engine::Ref<engine::SceneObject> body;
    };

    void GetSpawnType() override;
    void InitSpawner() override;
    const std::vector<glm::vec3>& GetNpcPosition() const { return npcPos; }
    virtual void RemoveVisitor(const std::string& nick);

    std::vector<glm::vec3> npcPos;
    std::vector<VisitParam> visitors;
};
