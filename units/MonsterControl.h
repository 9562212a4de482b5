#pragma once
// The control of every monster: its set-up by spawner kind (boss, elite, violence,
// guards), the core reports, the removal from its spawner by spawn id, the drops, and
// the same strikes as the player side, with its area blows centred on the target.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "stage/Spawner.h"
#include "units/DamageData.h"
#include "units/UnitFSM.h"
#include "units/UnitStrike.h"

class MonsterParams;
class PlayerParams;

class MonsterControl : public UnitFSM {
public:
    void LoadStatus() override;
    void AddToWorldAgain() override;
    void AttackCalculate() override;
    void SkillCalculate(int id) override;
    void AttackEnemy(engine::SceneObject* enemy, bool reaction) override;
    void DropItem() override;
    void CheckCore() override;
    void RemoveMe() override;

    void SetActionType();
    bool CheckIsNamed();
    void SetRespawnObj(engine::SceneObject* spawner, int32_t id, Spawner::SpawnType type);
    void SetBossTarget();
    void SetBossMove();
    void CheckBaseFirstAttack();
    void CheckCoreHp(int dmg);
    engine::Routine AttackPlay(int power);
    engine::Routine AttackGroupPlay(int power, float impactRange);

    engine::Ref<MonsterParams> myParams;
    engine::Ref<engine::SceneObject> myRespawnObj;
    // The core wave spawner's named elite, whose death its spawner is not told of.
    static constexpr int32_t kWaveCoreNamedId = -3;
    // The slot in the spawner; -1 the spawner's base; -2 a wave monster it does not keep;
    // kWaveCoreNamedId.
    int32_t spawnID = 0;
    Spawner::SpawnType spawnType = Spawner::SpawnType::Point;
    int32_t atkCount = 0;
    DamageData dd;
    engine::Ref<PlayerParams> curEnemyParams;
    float atkFrequency = strike::kBlowInterval;

protected:
    void ReportCoreHp(int damage) override { CheckCoreHp(damage); }

private:
    strike::Striker Self();
    // Starts the area routine for a range above 0, else the single-target one.
    void Strike(float impactRange);
    Spawner* MySpawner() const;
    bool ReportsCore() const;
    // The target's stats; null when it has none, and the target dropped when it is dead.
    PlayerParams* LiveTarget();
};
