#pragma once
// A monster spawner. It makes its pool of monsters once, hidden, when it first becomes
// active; a release step puts a pooled monster into the field, and a monster that dies
// goes back into the pool and may be released again. A per-frame timer paces the
// releases. The kinds differ in where their ids and counts come from (`InitType`) and
// in how they make their pool (`InitSpawner`); a wave spawner also brings tides of
// freshly made monsters on a clock.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

struct ZoneContent;
class MonsterControl;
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
    enum class CycleType : int32_t { Default = 0, Circle = 1 };

    // Set-up, once, before the first per-frame step.
    void Start() override;
    // The respawn timer.
    void Update() override;

    virtual void InitType() {}
    virtual void InitSpawner();
    // Every monster id the spawner would make in this zone (pool, base, boss, tides),
    // as its kind reads them; the content check holds them against the monster table.
    virtual std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const;

    void MakeMonsters(float radius);
    void SpawnBase();
    void SpawnMonster();
    void SpawnServantMonster() { SpawnMonster(); }
    // A spawn decoration plays first; its end makes the pool.
    void SpawnAddReady(float radius, const std::string& deco);
    virtual void SpawnAddMonster();
    void SetJumpStartPos(float distance);
    void SetServantInit(int32_t unitId, int32_t number, int32_t cap, int32_t level, int8_t rank, float radius);
    void SetBaseIndex(int32_t id) { baseIndex = id; }
    void SetNamedIndex(int32_t id) { nIndex = id; }
    // A monster of the spawner is down: a slot id, or -1 for the spawner's base.
    virtual void RemoveMonster(int32_t spawnId);
    // The base is down: no more releases.
    virtual void LockSpawn() { isLocked = true; }
    virtual void StopSpawn();
    // Every living guard of the base turns violent.
    virtual void CheckBaseAttack();
    void SetBaseHide();
    void SetBaseShow();
    void ResetServantDelays();
    void RushSpawnCheck();
    void TypeCheck();
    void RefreshCastBar();

    // Waves.
    void SetTideIndex(int32_t namedId, int32_t tideId, int32_t seconds, int32_t perTide, int32_t tides,
                      int32_t skipped, int32_t namedStep, bool core);
    void WaveSpawnCheck();
    void SpawnWave();
    void SpawnWaveNamed();

    SpawnType spawnType = SpawnType::Point;
    CycleType cycleType = CycleType::Default;
    float aRadius = 0.0f;
    std::vector<int32_t> reSpawnID;
    int32_t baseIndex = 0;
    int32_t waveNameIdx = 0;
    int32_t waveIdx = 0;
    float tDelay = 30.0f;
    float waveTimer = 0.0f;
    int32_t waveNum = 3;
    std::vector<int32_t> waveDropStep;
    int32_t waveCount = 1;
    int32_t waveCountOg = 0;
    bool isWaveReady = false;
    int32_t waveStep = 0;
    bool isWaveCore = false;
    bool isWave = false;
    bool isWaveWarn = false;
    bool endPreview = false;
    bool isLateSpawn = false;
    int32_t nIndex = 0;
    std::vector<glm::vec3> fixPos;
    std::vector<glm::vec3> gmkPos;
    int32_t fixNum = 0;
    int32_t gmkNum = 0;
    std::vector<int32_t> monsterIndexs;
    engine::Ref<engine::SceneObject> baseObject;
    int32_t baseDropStep = 0;
    std::vector<engine::Ref<MonsterControl>> baseMons;
    engine::Ref<engine::SceneObject> waveTemplate;
    engine::Ref<engine::SceneObject> waveNamedTemplate;
    std::vector<engine::Ref<engine::SceneObject>> monsterTemplates;
    std::vector<engine::Ref<engine::SceneObject>> gimmickTemplates;
    bool isLocked = false;
    bool isDestroy = false;
    int32_t spawnNumber = 5;
    int32_t gmkNumber = 0;
    std::vector<glm::vec3> jumpStartPos;
    float jumpStartDist = 0.0f;
    float respawnDelay = 0.1f;
    float simpleRadius = 0.0f;
    bool isDecoLock = false;
    float waitTimer = 1.0f;
    int32_t readyMonNum = 0;
    bool isPointSpawnerReady = false;
    std::vector<engine::Ref<engine::SceneObject>> monsters;
    std::vector<float> delays;
    bool isWaitRespawn = false;
    bool isRushOn = false;
    engine::Ref<engine::SceneObject> monContainer;
    std::vector<engine::Ref<engine::SceneObject>> finders;

    // The battle has stopped (the world manager's stop).
    bool isStop = false;

protected:
    // Where the kind releases from, fixed before the pool is made.
    virtual void PrepareByKind();
    // The template of a monster id with its `index` set; null (logged) without one.
    engine::SceneObject* LoadMonsterTemplate(int32_t id) const;
    // A box gimmick's template by its monster-table row, with its `gIndex` set.
    engine::SceneObject* LoadGimmickTemplate(int32_t id) const;
    bool IsKind(SpawnType type) const { return spawnType == type; }
    // The base set-up, then the pool released within `radius`.
    void InitPool(float radius) {
        Spawner::InitSpawner();
        MakeMonsters(radius);
    }

private:
    void LoadBaseTemplates();
    engine::SceneObject* MakeMonster(engine::SceneObject* original, const glm::vec3& at, bool turn);
    void MakeSlot(int32_t slot, engine::SceneObject* original);
    void MakeBaseOrBoss();
    void MakeGimmicks();
    bool PlaceSlot(MonsterControl& mon, engine::SceneObject& obj);
    void RestartTimer();
    void ReturnSlot(int32_t spawnId);
    float BaseRadius() const;
    void CountRelease();
};

// The field list of a spawner kind: the stored fields of every spawner, then the kind's.
#define SPAWNER_KIND_FIELDS(...)                                                                             \
    FIELDS(cycleType, baseIndex, tDelay, waveNum, waveCount, waveStep, endPreview, isLateSpawn, nIndex,      \
           monsterIndexs, spawnNumber, jumpStartDist, respawnDelay, waitTimer, finders, __VA_ARGS__)
