// Moving a unit: destinations, the navigation agent, patrols, stepping aside from an
// ally, water and turning.
#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Math3D.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "units/CharacterParams.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

using State = UnitFSM::State;

// Turns a target point into agent movement and keeps the unit's state, dust and speed in step with
// it. Patrols and stepping aside pick a point and hand it to MoveTo, which drops the current
// enemy, stores curTargetPos and lets SetMoveAction start the move. MoveToAgent renews the
// destination of a unit bound for a gimmick, a visitor or an enemy. The water check swaps
// dustEffect between two effects, and ShowFootStepEffect plays or stops whichever is set.
constexpr float kMoveRepath = 1.0f;
constexpr float kPatrolReach = 10.0f;
constexpr int kPatrolTries = 6;
constexpr float kOverlapPeriod = 2.0f;
constexpr float kHuddlePeriod = 0.5f;
// A unit without a capsule looks for water again only after this long.
constexpr float kHuddleNever = -100.0f;
// The ray starts 1.0 above the unit, so it ends 0.1 above its position: a surface 0.3 up is found,
// one 0.05 up is not.
constexpr float kHuddleRay = 0.9f;
constexpr float kWaterSlowdown = 0.7f;
constexpr float kTurnRate = 20.0f;

int Id(State s) { return static_cast<int>(s); }

// Objects without CharacterParams count as not alive, so CheckOverLap passes over them.
bool AliveUnit(const engine::SceneObject* o) {
    const CharacterParams* stats = o->GetComponent<CharacterParams>();
    return stats && !stats->isDead;
}

}  // namespace

// An agent can exist and still be switched off, so destinations and path resets are tried only
// after this test.
bool UnitFSM::AgentReady() const { return agent && agent->IsActiveAndEnabled(); }

void UnitFSM::MoveTo(const glm::vec3& point) {
    GameManager* world = GameManager::instance.Get();
    // The lobby pointer moves even when the checks below refuse the move itself.
    if (isLobby && isUserAvata && world) world->SetMovingPointer(point);
    if (CheckStateDead() || lockMove || (uType == UnitType::Player && isUnControl)) return;
    ShowFootStepEffect(true);
    // A move order gives up the current target. Code that must keep its enemy sets curTargetPos
    // and calls SetMoveAction directly, as SkillWait does.
    if (curEnemy) {
        if (UnitFSM* target = curEnemy->GetComponent<UnitFSM>()) target->SetSelection(false);
        curEnemy = nullptr;
    }
    CancleGimmick();
    curTargetPos = point;
    SetMoveAction();
}

// Reads curTargetPos, so that must be set first. Without a ready agent the unit goes idle,
// whatever its moveType.
void UnitFSM::SetMoveAction() {
    if (!AgentReady()) {
        ChangeState(Input::StartIdle);
        return;
    }
    switch (moveType) {
    case MoveType::Hover:
    case MoveType::Jump:
        PlanFlight();
        break;
    case MoveType::Chase:
        moveAgentTimer = kMoveRepath;
        agent->SetDestination(curTargetPos);
        break;
    case MoveType::Teleport:
        break;
    }
    ChangeState(Input::StartMove);
}

void UnitFSM::MoveToAgent() {
    // With curGmic set, the enemy is not looked at. The action point is asked for again on each
    // call, so a changed point is followed.
    if (curGmic) {
        // Anything else than a gimmick or a visitor keeps its last action point.
        if (GimmickControl* gimmick = curGmic->GetComponent<GimmickControl>()) {
            gmicPos = gimmick->GetActionPos(Owner(), false);
        } else if (const UnitFSM* visitor = curGmic->GetComponent<UnitFSM>()) {
            gmicPos = visitor->GetActionPos(Owner());
        }
        if (AgentReady()) agent->SetDestination(gmicPos);
        return;
    }
    // During AttackWait the destination stays as it was, so a unit waiting to strike is not sent
    // off again.
    if (stateHandler->GetCurrentStateId() == Id(State::AttackWait) || !curEnemy) return;
    curTargetPos = curEnemy->Position();
    if (AgentReady()) agent->SetDestination(curTargetPos);
}

void UnitFSM::StopAgent() {
    if (AgentReady()) agent->ResetPath();
    ShowFootStepEffect(false);
}

void UnitFSM::ResetAgent() {
    StopAgent();
    stateHandler->SetState(Id(State::Idle));
}

void UnitFSM::MovePatrol() {
    isPatrol = true;
    glm::vec3 centre = Owner()->Position();
    float lo = 3.0f;
    float hi = 5.0f;
    if (uType == UnitType::Player) {
        // The avatar wanders only in the lobby; in battle it stays where the player sent it.
        if (isLobby) WanderToNextPoint();
        return;
    }
    if (uType == UnitType::Monster) {
        // Servants wander 3 to 5 around originCore, or around themselves without one. Other
        // monsters keep 0.5 to 2 from keepPos; a zero keepPos counts as unset and leaves them
        // wandering around where they stand.
        if (isServant) {
            if (originCore) centre = originCore->Position();
        } else if (keepPos != glm::vec3(0.0f)) {
            centre = keepPos;
            lo = 0.5f;
            hi = 2.0f;
        }
    }
    // Stored as well as passed on, because GetPatrolPosition takes its height from here. It
    // changes even if MoveTo then refuses.
    rndPatrolPoint = GameUtil::GetPositionInNavmesh(centre, lo, hi);
    MoveTo(rndPatrolPoint);
}

glm::vec3 UnitFSM::GetPatrolPosition() {
    const glm::vec3 at = Owner()->Position();
    const glm::vec3 down = -(Owner()->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 point = rndPatrolPoint;
    for (int i = 0; i < kPatrolTries; ++i) {
        // A unit at x = 20 draws x between 10 and 30, and z likewise.
        point = {engine::Random::Range(at.x - kPatrolReach, at.x + kPatrolReach), rndPatrolPoint.y,
                 engine::Random::Range(at.z - kPatrolReach, at.z + kPatrolReach)};
        engine::PhysicsHit hit;
        // The ray runs along the unit's own down direction from 10 above the point. A miss is
        // refused just like an obstacle and costs one of the six tries.
        if (engine::Physics::Raycast(point + glm::vec3(0.0f, 10.0f, 0.0f), down, hit) &&
            !hit.collider->Owner()->CompareTag("Obstacle")) {
            break;
        }
    }
    // Every try refused: the last one stands.
    rndPatrolPoint = point;
    return point;
}

// The timed call looks for a crowding ally once the period has passed; isLast skips the timer and
// also locks further moves. True means the search ran, not that an ally was found.
bool UnitFSM::CheckOverLap(bool isLast) {
    if (!agent || lockMove || (myParam && myParam->noKnockback)) return false;
    if (!isLast) {
        overlapTimer += engine::Time::DeltaTime();
        if (overlapTimer <= kOverlapPeriod) return false;
    }
    if (uType == UnitType::Player) return false;
    // The random restart keeps units from searching in step: from -1.0 the next search is about 3
    // seconds away, from 0.5 about 1.5.
    overlapTimer = engine::Random::Range(-1.0f, 0.5f);
    const int state = stateHandler->GetCurrentStateId();
    if (agent->speed == 0.0f ||
        (state != Id(State::Idle) && state != Id(State::Move) && state != Id(State::AttackWait))) {
        return false;
    }
    const auto* capsule = ownCapsule.Of(Owner());
    const float r = capsule ? capsule->radius : 0.0f;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(Owner()->Position(), 2.0f * r, *found);
    // The first living ally with the same tag decides the move. With a radius of 0.5, the search
    // reaches 1.0 and the last move aims 1 to 5 from that ally.
    for (engine::Collider* c : *found) {
        engine::SceneObject* ally = c->Owner();
        if (ally == Owner() || !ally->CompareTag(Owner()->Tag()) || !AliveUnit(ally)) continue;
        if (isLast) {
            MoveTo(GameUtil::GetPositionInNavmesh(ally->Position(), 2.0f * r, 10.0f * r));
        } else if (curEnemy) {
            MoveTo(GameUtil::GetPositionInNavmesh(ally->Position(), 2.0f * r, 6.0f * r));
        } else {
            MoveTo(GameUtil::GetForwardInNavmesh(Owner(), 2.0f * r, 6.0f * r));
        }
        break;
    }
    // Must come after the loop, since MoveTo returns early while lockMove is set.
    if (isLast) lockMove = true;
    return true;
}

void UnitFSM::CheckHuddleArea() {
    huddleTimer += engine::Time::DeltaTime();
    if (huddleTimer < kHuddlePeriod) return;
    if (!ownCapsule.Of(Owner())) {
        // The timer climbs from -100 to 0.5, so the next look comes after about 100.5 seconds.
        huddleTimer = kHuddleNever;
        return;
    }
    huddleTimer = 0.0f;
    const bool wet = engine::Physics::Raycast(Owner()->Position() + glm::vec3(0.0f, 1.0f, 0.0f),
                                              glm::vec3(0.0f, -1.0f, 0.0f), kHuddleRay,
                                              static_cast<engine::LayerMask>(huddleMask));
    engine::ParticleSystem* foot = uEffect ? uEffect->foot.Get() : nullptr;
    engine::ParticleSystem* water = uEffect ? uEffect->huddleEffect.Get() : nullptr;
    if (wet && !isHuddle) {
        isHuddle = true;
        // Worked out from moveSpeed, not from the agent's present speed, so slowdowns cannot pile
        // up: 5.0 becomes 3.5 in water.
        if (AgentReady()) agent->speed = moveSpeed * kWaterSlowdown;
        if (foot) {
            if (dustEffect) dustEffect->Stop();
            // May become null when there is no water effect; ShowFootStepEffect then does nothing
            // until the unit is dry again.
            dustEffect = water;
            if (water) water->Play();
        }
    } else if (!wet && isHuddle) {
        isHuddle = false;
        if (agent) agent->speed = moveSpeed;
        if (foot) {
            dustEffect = foot;
            foot->Play();
            if (water) water->Stop();
        }
    }
}

// Turns by a share of the remaining angle, not all at once: at 1/60 second a call covers a third
// of it. Height is ignored, so the unit stays level.
void UnitFSM::InstantlyTurn(const glm::vec3& point) {
    if (!curEnemy && !curGmic) stateHandler->SetState(Id(State::Idle));
    const glm::vec3 at = Owner()->Position();
    glm::vec3 direction{point.x - at.x, 0.0f, point.z - at.z};
    const float length = glm::length(direction);
    // Stops a division by zero when the point is right above or below the unit, and written this
    // way it also catches NaN.
    if (!(length > 0.0f)) return;
    direction /= length;
    const glm::quat to = engine::LookRotation(direction);
    Owner()->SetRotation(engine::SlerpClamped(Owner()->Rotation(), to, kTurnRate * engine::Time::DeltaTime()));
}

void UnitFSM::ShowFootStepEffect(bool show) {
    // For flying units and those with zero moveSpeed, both showing and stopping are skipped.
    if (!dustEffect || (myParam && (myParam->isFlight || myParam->moveSpeed == 0.0f))) return;
    if (show) {
        dustEffect->Play();
    } else {
        dustEffect->Stop();
    }
}
