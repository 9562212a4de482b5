#pragma once
// A unit's servant summoner: the servant it calls, how many it may keep and at what
// radius. Its servant spawner is made at the first summon, as a child of the summoner,
// and reused by every later one, so the servants keep the level and rank of that first
// summon.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class SpawnServant : public engine::Behaviour {
public:
    static constexpr const char* kMonsterSpawner = "System/ServantSpawner";
    static constexpr const char* kUnitSpawner = "System/ServantUnitSpawner";

    void Init(int32_t id, int32_t cap, int8_t rank, int32_t num, float radius, bool isMon, bool enemy) {
        spawnId = id;
        spawnCap = cap;
        spawnRank = rank;
        spawnNum = num;
        unitRadius = radius;
        isMonster = isMon;
        isEnemy = enemy;
    }
    // One group of servants around the summoner.
    void RunSpawn(int32_t lv, int8_t rank);

    int32_t spawnId = 0;
    int32_t spawnNum = 0;
    int32_t spawnCap = 0;
    int32_t spawnLv = 0;
    int8_t spawnRank = 0;
    float unitRadius = 0.0f;
    engine::Ref<engine::SceneObject> spawner;
    bool isMonster = false;
    bool isEnemy = false;
    bool isLoaded = false;

private:
    void LoadMonsterSpawner();
    void LoadUnitSpawner();
};
