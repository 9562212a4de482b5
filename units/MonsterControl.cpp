/*
 * Drives a monster from its spawning to its removal. SetRespawnObj ties it to a spawner and picks
 * its rates and violence by spawn kind, and LoadStatus copies the loaded stats into the control.
 * At a hit frame or a skill firing the blow goes into dd, and Strike then starts the routine that
 * deals it, so both paths share one record. On removal, spawnID decides who is told: the spawner,
 * the game manager, both or neither.
 */
#include "units/MonsterControl.h"

#include "core/GameInstance.h"
#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "skills/SkillType.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "stage/ItemManager.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"
#include "units/UnitInfo.h"

namespace {

// Unit ids that wear the boss mark without being bosses.
constexpr int32_t kMarkedFirst = 90001;
// Exclusive: 91000 is the last marked id.
constexpr int32_t kMarkedEnd = 91001;

struct NamedRates {
    int32_t criRate;
    int32_t toughRate;
};
constexpr NamedRates kBossRates{25, 80};
constexpr NamedRates kEliteRates{15, 65};
constexpr int32_t kPlainCriRate = 10;

// With a violence of 30, rolls from 0 to 29 succeed; without a zone manager the chance is 0 and no
// roll does.
bool RollViolent() {
    const ZoneManager* zones = GameInstance::ZoneManager();
    const int32_t violent = zones ? zones->GetCurViolent() : 0;
    return engine::Random::Range(0, 100) < violent;
}

}  // namespace

// The striker points at the member dd, not at a copy, so a blow must be in dd before a strike
// routine is started with it.
strike::Striker MonsterControl::Self() { return strike::Striker{this, myParams.Get(), &dd, atkCount, 0}; }

Spawner* MonsterControl::MySpawner() const {
    return myRespawnObj ? myRespawnObj->GetComponent<Spawner>() : nullptr;
}

// The spawner's base, mimics and spot monsters count as cores. The damage report and the removal
// both ask here, so a monster that lowers the core bar also leaves the core list.
bool MonsterControl::ReportsCore() const {
    return spawnID == -1 || spawnType == Spawner::SpawnType::Mimic || spawnType == Spawner::SpawnType::Spot;
}

// MonsterParams::LoadParams calls this last, when the table numbers are in. The stats are copied
// before the base set-up runs, which also happens for a monster without stats.
void MonsterControl::LoadStatus() {
    MonsterParams* stats = Owner()->GetComponent<MonsterParams>();
    myParams = stats;
    if (stats) {
        strike::CopyStats(*this, *stats);
        ListenToHits(*stats);
        atkCount = stats->atkCount;
        atkFrequency = strike::kBlowInterval;
        strike::InitExecutor(*this, *stats);
        SetActionType();
    }
    UnitFSM::LoadStatus();
    BindDeadEvent();
}

// CheckActionType gives PlayType::None to a monster with attack range 0, which therefore gets no
// action; missing stats count the same.
void MonsterControl::SetActionType() {
    const bool unarmed = !myParams || myParams->pType == MonsterParams::PlayType::None;
    aType = unarmed ? ActionType::None : ActionType::Attacker;
}

// Loading asks this before LoadStatus has run, so the stats are looked up here if need be.
// SetRespawnObj sets isBoss for elites too, so it has to come before loading for the named set-up
// to apply.
bool MonsterControl::CheckIsNamed() {
    if (!myParams) myParams = Owner()->GetComponent<MonsterParams>();
    return myParams && myParams->isBoss;
}

void MonsterControl::SetRespawnObj(engine::SceneObject* spawner, int32_t id, Spawner::SpawnType type) {
    myRespawnObj = spawner;
    spawnID = id;
    spawnType = type;
    myParams = Owner()->GetComponent<MonsterParams>();
    MonsterParams* stats = myParams.Get();
    if (!stats) return;
    UnitInfo* info = stats->uInfo.Get();
    const bool boss = type == Spawner::SpawnType::Boss;
    if (boss || type == Spawner::SpawnType::Elite) {
        const NamedRates rates = boss ? kBossRates : kEliteRates;
        stats->criRate = rates.criRate;
        toughRate = rates.toughRate;
        // Set for both kinds, so isElite is what tells an elite from a boss.
        stats->isBoss = true;
        if (!boss) stats->isElite = true;
        if (info) info->ShowBossMark(true);
    } else {
        stats->criRate = kPlainCriRate;
        if (info) info->ShowBossMark(stats->unitId >= kMarkedFirst && stats->unitId < kMarkedEnd);
    }
    // Bosses, elites and mimics have no case and keep isViolent as it was; SetBossMove turns it on
    // for the first two.
    switch (type) {
    case Spawner::SpawnType::Point:
    case Spawner::SpawnType::Simple:
        isViolent = RollViolent();
        break;
    case Spawner::SpawnType::Spot:
        isViolent = false;
        break;
    case Spawner::SpawnType::Guard:
        isServant = true;
        break;
    case Spawner::SpawnType::Wave:
        isViolent = true;
        break;
    default:
        break;
    }
}

void MonsterControl::SetBossTarget() {
    if (const GameManager* world = GameManager::instance.Get()) originCore = world->GetBossMonster();
}

void MonsterControl::SetBossMove() {
    if (spawnType != Spawner::SpawnType::Elite && spawnType != Spawner::SpawnType::Boss) return;
    isViolent = true;
    if (const GameManager* world = GameManager::instance.Get()) originCore = world->GetMainTarget();
}

void MonsterControl::CheckBaseFirstAttack() {
    if (Spawner* spawner = MySpawner()) spawner->CheckBaseAttack();
}

void MonsterControl::AddToWorldAgain() {
    // The stats make the slots again, each pointing at a newly appended record.
    ResetAllRepeatSkill();
    // Must follow the reset, which would otherwise clear the slots just made.
    if (myParams) myParams->EnterWorld();
    UnitFSM::AddToWorldAgain();
}

// Callers check curEnemy first, as it is dereferenced here without a test.
PlayerParams* MonsterControl::LiveTarget() {
    PlayerParams* enemy = curEnemy->GetComponent<PlayerParams>();
    curEnemyParams = enemy;
    if (enemy && enemy->isDead) {
        CurrentEnemyDisappear();
        return nullptr;
    }
    return enemy;
}

void MonsterControl::AttackCalculate() {
    // Asked before the base call, which ends the dash and with it the answer.
    const bool skillDash = strike::EndsSkillDash(*this);
    UnitFSM::AttackCalculate();
    // A gimmick uses up the whole hit frame, so no enemy is struck in it.
    if (curGmic) {
        if (GimmickControl* gimmick = curGmic->GetComponent<GimmickControl>()) gimmick->RunGimmickAction();
        CurrentGimmickReacted();
        return;
    }
    if (!curEnemy || !myParams || myParams->atkSpeed == 0.0f || !strike::InReach(*this)) return;
    PlayerParams* enemy = LiveTarget();
    if (!enemy) return;
    dd = strike::Roll(*myParams, *enemy);
    // Roll replaces the whole record, so the dash mark can only be written after it.
    if (skillDash) dd.skillType = static_cast<int32_t>(SkillType::Dash);
    if (!strike::HandBasicAttack(Self(), curEnemy.Get())) Strike(myParams->atkImpact);
}

// A buff needs no victim, so the target is neither looked up nor dropped for being dead. The area
// comes from dd.impRange here, while a basic attack takes it from atkImpact.
void MonsterControl::SkillCalculate(int id) {
    const RepeatSkillData* r = RepeatRecord(id);
    if (!r || !myParams) return;
    PlayerParams* enemy = r->isBuff || !curEnemy ? nullptr : LiveTarget();
    if (strike::SkillBlow(Self(), *r, curEnemy.Get(), enemy, true)) Strike(dd.impRange);
}

void MonsterControl::Strike(float impactRange) {
    StartRoutine(impactRange > 0.0f ? AttackGroupPlay(dd.atkPower, impactRange) : AttackPlay(dd.atkPower));
}

engine::Routine MonsterControl::AttackPlay(int power) { return strike::Blows(Self(), power); }

engine::Routine MonsterControl::AttackGroupPlay(int power, float impactRange) {
    // Read once as the blow starts; without a target the area lies around the monster itself.
    const glm::vec3 centre = curEnemy ? curEnemy->Position() : Owner()->Position();
    return strike::Volleys(Self(), power, impactRange, centre, "Player");
}

void MonsterControl::AttackEnemy(engine::SceneObject* enemy, bool reaction) {
    if (!enemy || enemy == curEnemy.Get() || isUnControl || !myParams || myParams->isDead) return;
    PlayerParams* params = enemy->GetComponent<PlayerParams>();
    if (!params || params->isDead) {
        curEnemyParams = nullptr;
        return;
    }
    curEnemyParams = params;
    strike::Engage(*this, enemy, reaction);
}

void MonsterControl::CheckCore() {
    if (spawnID != -1) return;
    if (Spawner* spawner = MySpawner()) spawner->LockSpawn();
    if (targetEffect) targetEffect->Stop();
}

// The bar takes a change, not a total: a hit of 50 is passed as -50.
void MonsterControl::CheckCoreHp(int dmg) {
    if (!ReportsCore()) return;
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateCoreHp(-dmg);
}

void MonsterControl::RemoveMe() {
    GameManager* world = GameManager::instance.Get();
    // Covers elites too, as they carry isBoss, and stands before the early returns so that none of
    // them leaves the time scale changed.
    if (myParams && myParams->isBoss && world) world->ResetBossTimeScale(1.0f);
    // The core wave's named elite belongs to no pool: its spawner is not told.
    if (spawnID == kWaveCoreNamedId) return;
    // The spawner keeps no slot for this one, so the control itself destroys the object.
    if (spawnID == -2) {
        if (world) world->RemoveMonster(Owner());
        engine::Destroy(Owner());
        return;
    }
    if (world && ReportsCore()) world->RemoveDeadCore(Owner());
    if (Spawner* spawner = MySpawner()) spawner->RemoveMonster(spawnID);
}

void MonsterControl::DropItem() {
    if (!myParams) return;
    ItemManager* items = ItemManager::instance.Get();
    const glm::vec3 at = Owner()->Position();
    if (spawnType == Spawner::SpawnType::Mimic) {
        if (items) items->DropMimicItem(at, myParams->index);
    } else {
        // This leaves before the removal count below as well; a mimic ignores the step and reaches
        // it.
        if (myParams->dropStep < 1) return;
        if (items) items->DropItemToPosition(at, myParams->index, myParams->dropStep);
    }
    if (GameManager* world = GameManager::instance.Get()) world->SetRemoveEnemyNum();
}
