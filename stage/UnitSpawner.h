#pragma once
// An own-unit spawner. For now its kinds, the calls the world manager makes and the
// hand-over from a spawn decoration.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"

namespace engine {
class SceneObject;
}

class UnitSpawner : public engine::Behaviour {
public:
    enum class SpawnType : int32_t {
        Player = 0,
        Companion = 1,
        Dummy = 2,
        Simple = 3,
        Servant = 4,
        Tower = 5,
        NPC = 6,
    };

    virtual void StopSpawn(bool clear) {
        (void)clear;
        isStop = true;
    }
    virtual void Clear() {}
    virtual void SpawnNewNPC(int32_t newId) { (void)newId; }
    // Makes the spawner's unit at the transform (plus the offset) and puts it into
    // the world; the spawner kinds make it.
    virtual void SpawnUnit(engine::SceneObject* tr, glm::vec3 offset) {
        (void)tr;
        (void)offset;
    }

    // Removes the unit from the spawner and destroys it.
    virtual void RemoveCompanion(engine::SceneObject* unit);

    bool isStop = false;
};
