#pragma once
// An own-unit spawner. For now the calls the world manager makes.
#include <cstdint>

#include "engine/object/Component.h"

class UnitSpawner : public engine::Behaviour {
public:
    virtual void StopSpawn(bool clear) {
        (void)clear;
        isStop = true;
    }
    virtual void Clear() {}
    virtual void SpawnNewNPC(int32_t newId) { (void)newId; }

    bool isStop = false;
};
