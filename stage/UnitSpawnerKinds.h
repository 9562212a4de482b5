#pragma once
// The own-unit spawner kinds placed in scenes or made at run time: each names its
// kind, a few add a step to the set-up; the base does the work by kind.
#include <cstdint>
#include <vector>

#include "core/BalanceParam.h"
#include "engine/json/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "stage/UnitSpawner.h"

class SkillRepeat;

// The avatar of a scene, or the balance-test record of a test scene.
class PlayerSpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Player; }
    void SetDirectSkill(SkillRepeat* skill);
    void LaunchDirectSkill();

    static void DeclareMethods(engine::MethodTable& t);

    engine::Ref<BalanceParam> param;
    engine::Ref<SkillRepeat> skillSpawner;
    bool isOnlyControlSlot = false;
    int32_t autoIndex = 0;

    UNIT_SPAWNER_FIELDS(param, isOnlyControlSlot)
};

// Support units, one at each child point.
class DummySpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Dummy; }

    std::vector<int32_t> dummyIndexs;

    UNIT_SPAWNER_FIELDS(dummyIndexs)
};

// An ally made by a gimmick trigger or an item, behind one spawn decoration.
class SimpleUnitSpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Simple; }
    void InitSpawner() override;
    void ShowRange();

    engine::Ref<engine::SceneObject> rangeCircle;
    float distRange = 0.0f;

    UNIT_SPAWNER_FIELDS(rangeCircle, distRange)
};

// The servants of a summoning skill, placed around their caster.
class ServantUnitSpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Servant; }
};

// Defense towers at the first child point and a share of the others.
class TowerSpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Tower; }

    // The first is the tower at the first point.
    std::vector<int32_t> towerIndexs;

    UNIT_SPAWNER_FIELDS(towerIndexs)
};

void RegisterUnitSpawnerTypes();
