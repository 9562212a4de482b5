#pragma once
// A unit's servant summoner: the servant it calls, how many it may keep and at what
// radius. For now the set-up the summoning skill slot gives it; the summoning itself
// belongs to the summoner's own code.
#include <cstdint>

#include "engine/object/Component.h"

class SpawnServant : public engine::Behaviour {
public:
    void Init(int32_t id, int32_t cap, int32_t rank, int32_t num, float radius, bool isMon, bool enemy) {
        servantId = id;
        maxCount = cap;
        servantRank = rank;
        spawnNum = num;
        spawnRadius = radius;
        isMonster = isMon;
        isEnemy = enemy;
    }

    int32_t servantId = 0;
    int32_t maxCount = 0;
    int32_t servantRank = 0;
    int32_t spawnNum = 0;
    float spawnRadius = 0.0f;
    bool isMonster = false;
    bool isEnemy = false;
};
