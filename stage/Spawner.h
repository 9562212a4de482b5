#pragma once
// A monster spawner. For now its kinds, the stop that ends a battle and the hand-over
// from a spawn decoration.
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"

struct ZoneContent;
class ZoneParam;

class Spawner : public engine::Behaviour {
public:
    enum class SpawnType : int32_t {
        Point = 0,
        Spot = 1,
        Fixed = 2,
        Area = 3,
        Rush = 4,
        Guard = 5,
        Boss = 6,
        Simple = 7,
        Wave = 8,
        Boid = 9,
        Elite = 10,
        Servant = 11,
        Mimic = 12,
        Joker = 13,
    };

    virtual void StopSpawn() { isStop = true; }
    // The decoration's animation has ended: the pool is made and releases resume.
    virtual void SpawnAddMonster() { isDecoLock = false; }
    // A monster of the spawner is down: a slot id, or -1 for the spawner's base.
    virtual void RemoveMonster(int32_t spawnId) { (void)spawnId; }
    // The spawner makes no more monsters.
    virtual void LockSpawn() { isLock = true; }
    // Every living monster of the base group turns violent.
    virtual void CheckBaseAttack() {}
    // Every monster id the spawner would make in this zone (pool, base, boss, tides),
    // as its kind reads them; the content check holds them against the monster table.
    virtual std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const {
        (void)zone;
        (void)row;
        return {};
    }

    bool isStop = false;
    // A spawn decoration is playing: nothing is released until it ends.
    bool isDecoLock = false;
    bool isLock = false;
};
