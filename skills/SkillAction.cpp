/*
 * Launches a skill's projectile actors and passes their hits to the caster's SkillDefault.
 * InitController comes first: it binds the caster, the actor template, the executor and the effect
 * container. RunEffect or RunTrap then stores the launch in the fields and starts the routine of
 * the pattern. Those fields are shared by the routines, MakeActor and the hit methods, so they are
 * filled before a routine starts.
 */
#include "skills/SkillAction.h"

#include "core/DebugUtil.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "skills/BulletAction.h"
#include "skills/CircleProjection.h"
#include "skills/SkillDefault.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

std::string_view SkillAction::ActorTypeName(ActorType type) {
    using T = ActorType;
    switch (type) {
    case T::None: return "None";
    case T::SimpleTarget: return "SimpleTarget";
    case T::DiffusionTarget: return "DiffusionTarget";
    case T::MultyStrait: return "MultyStrait";
    case T::ChainTarget: return "ChainTarget";
    case T::MultyDiffusionTarget: return "MultyDiffusionTarget";
    case T::ArcTarget: return "ArcTarget";
    case T::RollingTarget: return "RollingTarget";
    case T::DiffusionArc: return "DiffusionArc";
    case T::LocationPoint: return "LocationPoint";
    case T::SpawnBullet: return "SpawnBullet";
    case T::SpawnForwardLine: return "SpawnForwardLine";
    case T::SelfNova: return "SelfNova";
    case T::SelfLauncher: return "SelfLauncher";
    case T::ChainRayTarget: return "ChainRayTarget";
    case T::MultyRayTarget: return "MultyRayTarget";
    }
    return {};
}

// A value outside the enum is given as its number, so a template with 999 is logged as "999" and
// not as an empty name.
std::string SkillAction::PatternName() const {
    const std::string_view name = ActorTypeName(actorType);
    return name.empty() ? std::to_string(static_cast<int32_t>(actorType)) : std::string(name);
}

std::string SkillAction::MotionName() const {
    const engine::SceneObject* actor = actorObj.Get();
    const BulletAction* bullet = actor ? actor->GetComponent<BulletAction>() : nullptr;
    if (!bullet) return "none";
    // A straight volley flies forward whatever its actor names.
    const BulletAction::MoveType motion =
        actorType == ActorType::MultyStrait ? BulletAction::MoveType::ShootingForward : bullet->moveType;
    const std::string_view name = BulletAction::MoveTypeName(motion);
    return name.empty() ? std::to_string(static_cast<int32_t>(motion)) : std::string(name);
}

void SkillAction::ReportBound() const {
    if (const engine::SceneObject* caster = player.Get()) BalanceReport::Launcher(PatternName(), MotionName(), *caster);
}

void SkillAction::ReportLaunch(std::string_view pattern, const engine::SceneObject* at, glm::vec3 point) const {
    const engine::SceneObject* caster = player.Get();
    // Tested before the names are built, so an inactive report costs no strings.
    if (!caster || !BalanceReport::Active()) return;
    BalanceReport::Launch(pattern.empty() ? PatternName() : std::string(pattern), MotionName(), *caster, at, point.x,
                          point.z);
}

// Chooses the actor template: a group of one is used whatever eff says, otherwise eff counts from
// 1, so eff 2 takes actorGroup[1]. With eff outside the group, the actorObj set in the template
// stays.
void SkillAction::InitController(engine::SceneObject* caster, bool uType, int32_t eff) {
    isPlayer = uType;
    player = caster;
    tTag = uType ? "Enemy" : "Player";
    if (actorGroup.size() == 1) {
        actorObj = actorGroup.front();
    } else if (eff >= 1 && static_cast<size_t>(eff - 1) < actorGroup.size()) {
        actorObj = actorGroup[static_cast<size_t>(eff - 1)];
    }
    if (!actorObj) {
        DebugUtil::LogError("skill actor missed");
        DebugUtil::Assert(false);
    }
    mySkillDefault = caster ? caster->GetComponent<SkillDefault>() : nullptr;
    const GameManager* world = GameManager::instance.Get();
    effContainer = world ? world->GetEffContainer() : nullptr;
    // The container may not exist yet when the caster is set up. Until it is found, MakeActor
    // returns null and no actor is made.
    if (!effContainer) Invoke("WaitEffectContainer", kContainerRetry);
    const CharacterParams* stats = caster ? caster->GetComponent<CharacterParams>() : nullptr;
    // Read once here: a later change of isNoSkillBomb on the caster is not noticed until the next
    // InitController.
    useBomb = stats && stats->isNoSkillBomb;
}

void SkillAction::WaitEffectContainer() {
    const GameManager* world = GameManager::instance.Get();
    effContainer = world ? world->GetEffContainer() : nullptr;
}

// Stores the whole launch, reports it and starts its pattern. The fields are written first because
// ReportLaunch, MakeActor and the pattern routines work from them.
void SkillAction::RunEffect(engine::SceneObject* obj, engine::SceneObject* tr, bool isDefault, const DamageData& dd) {
    using T = ActorType;
    startTr = tr;
    isDefaultSkill = isDefault;
    target = obj;
    damageData = dd;
    // The side is taken anew from the target's tag and replaces the one set by InitController;
    // without a target it is false. tTag is left as it was.
    isPlayer = obj && obj->CompareTag("Enemy");
    if (actorType != ActorType::None) ReportLaunch({}, obj, obj ? obj->Position() : glm::vec3(0.0f));
    switch (actorType) {
    case T::SimpleTarget:
        // The pitch stays on the firing point for the unit's later launches.
        if (arcAngle > 0 && tr) tr->SetEulerAngles({-static_cast<float>(arcAngle), 0.0f, 0.0f});
        StartRoutine(FireEffect());
        break;
    case T::ArcTarget:
    case T::RollingTarget:
    case T::LocationPoint:
    case T::SpawnBullet:
    case T::SelfLauncher: StartRoutine(FireEffect()); break;
    case T::DiffusionTarget:
    case T::ChainTarget: StartRoutine(FireDiffusionTarget()); break;
    case T::MultyStrait: FireMultyPosition(); break;
    case T::MultyDiffusionTarget: StartRoutine(FireMultyDiffusionEffect()); break;
    case T::DiffusionArc: StartRoutine(FireDiffusionArc()); break;
    case T::SpawnForwardLine: StartRoutine(FireLocalForward()); break;
    case T::SelfNova:
        // The nova's place is fixed at launch, so the target's later movement does not shift
        // localPos.
        if (obj) localPos = obj->Position();
        StartRoutine(FireLocalPointEffect());
        break;
    case T::ChainRayTarget: StartRoutine(FireChainRayEffect()); break;
    case T::MultyRayTarget: StartRoutine(FireMultyRayEffect()); break;
    default: break;
    }
}

// A trap has no target and no firing point: it works from localPos and lasts by loopTime. Its hits
// count as skill hits, since isDefaultSkill is cleared.
void SkillAction::RunTrap(glm::vec3 pos, bool isForEnemy, const DamageData& dd, float duration) {
    isDefaultSkill = false;
    loopTime = duration;
    isPlayer = isForEnemy;
    localPos = pos;
    // Copied before impRange is replaced; the other way round, the copy would bring the given
    // radius back.
    damageData = dd;
    // The trap's own area replaces the radius it was given.
    damageData.impRange = ActorRadius();
    ReportLaunch("trap", nullptr, pos);
    StartRoutine(FireLocalTrapEffect());
}

float SkillAction::ActorRadius() const {
    const engine::SceneObject* actor = actorObj.Get();
    const engine::SphereCollider* sphere = actor ? actor->GetComponent<engine::SphereCollider>() : nullptr;
    // The collider's own radius, without the object's scale.
    return sphere ? sphere->radius : 0.0f;
}

glm::vec3 SkillAction::GetBulletStartPosition() const {
    return startTr ? startTr->Position() : glm::vec3(0.0f);
}

// Patterns must expect null from here. The copy belongs to the effect container and not to the
// caster, and it gets this launcher in InitActor so that it can report its hits back.
BulletAction* SkillAction::MakeActor(glm::vec3 pos, const glm::quat& rot) {
    if (!actorObj || !effContainer) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(actorObj.Get(), pos, rot, effContainer.Get());
    // The template waits inactive inside the effect object.
    copy->SetActive(true);
    BulletAction* actor = copy->GetComponent<BulletAction>();
    if (!actor) {
        DebugUtil::LogError("skill actor without BulletAction: " + actorObj->Name());
        // The copy is already in the scene at this point, so it has to be removed before giving
        // up.
        engine::Destroy(copy);
        return nullptr;
    }
    actor->InitActor(this, actorType, isPlayer);
    return actor;
}

// For a caster with useBomb the hit is also its own end: it receives the forced kill damage, with
// no attacker named.
void SkillAction::SelfDestroyOnHit() {
    if (!useBomb || !player) return;
    if (CharacterParams* stats = player->GetComponent<CharacterParams>()) {
        stats->SetEnemyAttack(CharacterParams::kForceKillDamage, CharacterParams::kSilentKillStatus, nullptr);
    }
}

// Delivers a hit on a unit. The first argument to the executor is the number of hits one launch
// can make: 3 actors with maxChainHit 2 give 6. isDefaultSkill is that of the newest launch, so it
// decides between the two attacks for older actors too.
void SkillAction::SendHit(engine::SceneObject* hitUnit, bool spawnCheck) {
    SkillDefault* executor = mySkillDefault.Get();
    if (!executor) return;
    const int32_t count = actorCount * maxChainHit;
    if (isDefaultSkill) {
        executor->PlayDefaultAttack(count, hitUnit, damageData);
    } else {
        executor->PlaySkillAttack(count, hitUnit, damageData);
    }
    if (spawnCheck && hitUnit) CheckSpawn(hitUnit);
    // Comes last, so that the damage and the spawn are handled before the caster is killed.
    SelfDestroyOnHit();
}

// The same delivery for a place instead of a unit: only the position of tr is passed on. Without
// tr nothing happens at all, while SendHit still calls the executor when its unit is null.
void SkillAction::SendHitAt(engine::SceneObject* tr, bool spawnCheck) {
    SkillDefault* executor = mySkillDefault.Get();
    if (!executor || !tr) return;
    const int32_t count = actorCount * maxChainHit;
    if (isDefaultSkill) {
        executor->PlayDefaultLocalAttack(count, tr->Position(), damageData);
    } else {
        executor->PlaySkillLocalAttack(count, tr->Position(), damageData);
    }
    if (spawnCheck) CheckSpawn(tr);
    SelfDestroyOnHit();
}

void SkillAction::CheckSpawn(engine::SceneObject* tr) {
    // -1 means not looked up yet. The first call stores 1 or 0 and later ones reuse it, so
    // switching useSpawnBullet afterwards has no effect on this launcher.
    if (checkSpawnBullet < 0) {
        const SkillDefault* executor = player ? player->GetComponent<SkillDefault>() : nullptr;
        checkSpawnBullet = executor && executor->useSpawnBullet ? 1 : 0;
    }
    if (checkSpawnBullet <= 0 || !player || !tr) return;
    // The spawn is requested from the caster's CharacterParams at the position of the hit, not at
    // the caster's own.
    if (CharacterParams* stats = player->GetComponent<CharacterParams>()) stats->SetSpawnBullet(tr->Position());
}

void SkillAction::SetImpactCircle(glm::vec3 tPos) {
    // The circle is drawn by the caster's UnitFSM with the current impRange; a caster without one
    // shows no circle, and the hit itself is not affected.
    if (UnitFSM* fsm = player ? player->GetComponent<UnitFSM>() : nullptr) {
        fsm->SetImpactCircle(CircleProjection::DrawType::RangeImpact, damageData.impRange, tPos);
    }
}
