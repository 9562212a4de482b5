/*
 * Sets up a skill projectile and launches it. `InitActor` copies the limits from the skill order
 * and stores a set-up method in `moveAction`, chosen from the actor type, the move type and
 * whether the order chases. One of the `Run...Action` calls then records the target or point,
 * marks the bullet as fired, shows it and calls that stored method. `InitActor` therefore has to
 * come first. The small helpers at the end give directions and turns for the motion.
 */
#include "skills/BulletAction.h"

#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Math3D.h"
#include "ui/FractureControl.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

// A value outside the enum gives an empty view.
std::string_view BulletAction::MoveTypeName(MoveType type) {
    switch (type) {
    case MoveType::None: return "None";
    case MoveType::Shooting: return "Shooting";
    case MoveType::SelfStrait: return "SelfStrait";
    case MoveType::Skyfall: return "Skyfall";
    case MoveType::Howitzer: return "Howitzer";
    case MoveType::Rolling: return "Rolling";
    case MoveType::Spawn: return "Spawn";
    case MoveType::Jumping: return "Jumping";
    case MoveType::ShootingForward: return "ShootingForward";
    case MoveType::Boomerang: return "Boomerang";
    case MoveType::Beam: return "Beam";
    case MoveType::PullUp: return "PullUp";
    case MoveType::Trap: return "Trap";
    }
    return {};
}

// `order` must not be null, since its fields are read at once. It is stored before the switch
// because `SetMoveType` reads `useChase` through `myOrder`.
void BulletAction::InitActor(SkillAction* order, SkillAction::ActorType type, bool useType) {
    using T = SkillAction::ActorType;
    CheckBullet();
    myOrder = order;
    actorType = type;
    isPlayer = useType;
    followAngle = order->arcAngle;
    // Without a rigidbody the actor counts as pin-point; the flag is only ever raised here, not
    // lowered.
    if (!Owner()->GetComponent<engine::Rigidbody>()) isPinPoint = true;
    switch (type) {
    case T::SimpleTarget:
    case T::SelfLauncher:
        isPiercing = order->usePiericing;
        SetMoveType();
        break;
    case T::MultyStrait:
        isPiercing = order->usePiericing;
        // A straight volley goes forward whatever `moveType` says, so `SetMoveType` is skipped.
        moveAction = &BulletAction::ShootingForwardInit;
        break;
    case T::ChainTarget:
    case T::ChainRayTarget:
        maxHitNum = order->maxChainHit;
        SetMoveType();
        break;
    case T::ArcTarget:
    case T::DiffusionArc:
        // Arcs that do not chase are marked local.
        isLocal = !order->useChase;
        SetMoveType();
        break;
    case T::RollingTarget:
        isPiercing = order->usePiericing;
        maxHitNum = order->maxChainHit;
        SetMoveType();
        break;
    default:
        SetMoveType();
        break;
    }
}

void BulletAction::CheckBullet() {
    const FractureControl* fracture = bulletObj ? bulletObj->GetComponent<FractureControl>() : nullptr;
    if (fracture && fracture->fracturedObject) isFractureMesh = true;
}

// Chasing matters only for `Shooting`, `Rolling` and `Spawn`, which have two set-ups each.
// `ShootingForward` falls to the default and leaves `moveAction` as it was.
void BulletAction::SetMoveType() {
    const bool chase = myOrder && myOrder->useChase;
    switch (moveType) {
    case MoveType::None: moveAction = &BulletAction::RunSimpleInit; break;
    case MoveType::Shooting:
        moveAction = chase ? &BulletAction::ShootingChaseInit : &BulletAction::ShootingStraitInit;
        break;
    case MoveType::SelfStrait: moveAction = &BulletAction::ShootingSelfStraitInit; break;
    case MoveType::Skyfall: moveAction = &BulletAction::FallInit; break;
    case MoveType::Howitzer: moveAction = &BulletAction::ArcInit; break;
    case MoveType::Rolling: moveAction = chase ? &BulletAction::RollingChaseInit : &BulletAction::RollingFrontInit; break;
    case MoveType::Spawn: moveAction = chase ? &BulletAction::SpawnTargetInit : &BulletAction::SpawnLocalInit; break;
    case MoveType::Jumping: moveAction = &BulletAction::JumpingChaseInit; break;
    case MoveType::Boomerang: moveAction = &BulletAction::ShootingStraitBoomerangInit; break;
    case MoveType::Beam: moveAction = &BulletAction::RunLightningInit; break;
    case MoveType::PullUp: moveAction = &BulletAction::RunPullUpInit; break;
    case MoveType::Trap: moveAction = &BulletAction::SpawnTrapInit; break;
    default: break;
    }
}

void BulletAction::ShowBullet() {
    if (bulletEff) bulletEff->Play();
    if (bulletObj) bulletObj->SetActive(true);
}

void BulletAction::RunAction(engine::SceneObject* obj, int32_t actNum) {
    target = obj;
    // With a null object `targetPos` keeps its earlier value, which `BodyOf` then falls back on.
    if (obj) targetPos = BodyOf(obj);
    fire = true;
    actorNum = actNum;
    ShowBullet();
    RunMoveAction();
}

// Aims at a fixed point and leaves `target` alone, so a motion started this way should read
// `GetStartDirPos` rather than `GetStartDir`.
void BulletAction::RunLocalAction(glm::vec3 pos, int32_t actNum) {
    targetPos = pos;
    fire = true;
    actorNum = actNum;
    ShowBullet();
    RunMoveAction();
}

void BulletAction::RunTrapAction(int32_t actNum) {
    actorNum = actNum;
    fire = true;
    ShowBullet();
    RunMoveAction();
}

// Links two objects, the `starter` and the `target`, for a ray; `targetPos` is not updated here.
void BulletAction::RunRayAction(engine::SceneObject* tObj, engine::SceneObject* sObj, int32_t actNum, bool first) {
    starter = sObj;
    target = tObj;
    isFirstRay = first;
    fire = true;
    actorNum = actNum;
    ShowBullet();
    RunMoveAction();
}

void BulletAction::RunMoveAction() {
    if (moveAction) {
        (this->*moveAction)();
        return;
    }
    // A forward shot outside a straight volley has no set-up of its own.
    DebugUtil::LogWarning("skill actor without a motion: " + Owner()->Name());
    StopAction();
}

// Tries the effect body's position first, then the unit's own position, and last the stored
// `targetPos` when there is no unit.
glm::vec3 BulletAction::BodyOf(const engine::SceneObject* unit) const {
    const UnitFSM* fsm = unit ? unit->GetComponent<UnitFSM>() : nullptr;
    const UnitEffector* body = fsm ? fsm->uEffect.Get() : nullptr;
    if (body) return body->GetBodyPosition();
    return unit ? unit->Position() : targetPos;
}

glm::vec3 BulletAction::TargetBody() const { return BodyOf(target.Get()); }

// Not normalized: the length is the distance to the target, as in the two methods below.
glm::vec3 BulletAction::GetStartDir() const { return TargetBody() - Owner()->Position(); }

glm::vec3 BulletAction::GetStartDirPos() const { return targetPos - Owner()->Position(); }

glm::vec3 BulletAction::GetSelfStraitDir() const {
    glm::vec3 d = TargetBody() - Owner()->Position();
    // Dropping the height keeps the shot level: an offset of (3, 2, 4) becomes (3, 0, 4).
    d.y = 0.0f;
    return d;
}

// The fixed physics step, not the frame time, so motion using it belongs in fixed updates.
float BulletAction::StepTime() const { return engine::Time::FixedDeltaTime(); }

// `s` is a distance, not a speed, as no time is multiplied in here.
void BulletAction::MoveForward(float s) { Owner()->Translate({0.0f, 0.0f, s}); }

void BulletAction::Face(glm::vec3 d) { Owner()->SetRotation(engine::LookRotation(d)); }

void BulletAction::TurnToward(glm::vec3 d, float f) {
    Owner()->SetRotation(engine::SlerpClamped(Owner()->Rotation(), engine::LookRotation(d), f));
}
