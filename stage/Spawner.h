#pragma once
// A monster spawner. For now the stop that ends a battle.
#include "engine/object/Component.h"

class Spawner : public engine::Behaviour {
public:
    virtual void StopSpawn() { isStop = true; }

    bool isStop = false;
};
