#pragma once
// The control of every player-side unit (the avatar, companions, summoned units,
// towers, dummies, lobby visitors) and of an opponent's garden units, which it turns
// into enemies when they load: how the unit binds to its stats and spawner, strikes at
// its hit frames and skill firings, drops and leaves the world.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "stage/UnitSpawner.h"
#include "units/DamageData.h"
#include "units/UnitFSM.h"
#include "units/UnitStrike.h"

class CharacterParams;
class PlayerParams;
class SkillRepeat;
class Slot;

class PlayerControl : public UnitFSM {
public:
    void LoadStatus() override;
    void AddToWorldAgain() override;
    void AttackCalculate() override;
    void SkillCalculate(int id) override;
    void AttackEnemy(engine::SceneObject* enemy, bool help) override;
    void DropItem() override;
    void CheckCore() override;
    void RemoveMe() override;

    void SetActionType();
    void SetRespawnObj(engine::SceneObject* spawner, UnitSpawner::SpawnType type);
    void SetUserSlot(Slot* slot);
    bool CheckIsServantUnit() const {
        return spawnType == UnitSpawner::SpawnType::Simple || spawnType == UnitSpawner::SpawnType::Servant;
    }
    void CheckTowerHp(int dmg);
    // The unit's hand-launched skill slot, which the battle bar fires; a deck card's
    // unit hands it to the card's spawner.
    void SetDirectSlot(SkillRepeat* slot);
    // Hands the slot to the PlayerSpawner on the card's object; scenes bind it.
    void SetDirectSkillSlot();
    void SetUnspawnCompanion();
    void UnspawnCompanion();
    engine::Routine AttackPlay(int power);
    engine::Routine AttackGroupPlay(int power, float impactRange);

    static void DeclareMethods(engine::MethodTable& t);

    engine::Ref<PlayerParams> myParams;
    engine::Ref<engine::SceneObject> myRespawnObj;
    engine::Ref<SkillRepeat> skillSlot;
    // The card on `myRespawnObj`, null when it has none.
    engine::Ref<Slot> mySlot;
    // -1 for a tower, 0 for every other kind; a dummy keeps its own.
    int32_t spawnID = 0;
    UnitSpawner::SpawnType spawnType = UnitSpawner::SpawnType::Player;
    engine::Ref<CharacterParams> curEnemyParams;
    int32_t atkCount = 0;
    DamageData dd;
    float atkFrequency = strike::kBlowInterval;
    bool isInLobby = false;

protected:
    void ReportCoreHp(int damage) override { CheckTowerHp(damage); }
    void LeaveRegistries() override;

private:
    bool IsEnemyPlayer() const;
    strike::Striker Self();
    // Starts the area routine for a range above 0, else the single-target one.
    void Strike(float impactRange);
    // The avatar's hit frame on a gimmick or visitor; true when it took the frame.
    bool ReactGimmick();
    // The target's stats; null when it has none, and the target dropped when it is dead.
    CharacterParams* LiveTarget();
};
