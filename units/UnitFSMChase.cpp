// The battle side of the Idle, Move and AttackWait updates: search, walk to the goal
// or the target, wait out the attack delay.
#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavAgent.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

using State = UnitFSM::State;
using Uncon = UnitFSM::UnControlType;

constexpr float kIdleWait = 3.0f;
constexpr float kImmobileGiveUp = 1.0f;
constexpr float kMoveSearch = 1.0f;
constexpr float kRepath = 1.0f;
// Setting the re-path timer this high re-paths on the same frame.
constexpr float kRepathNow = 10.0f;
constexpr float kGardenApproach = 7.0f;
constexpr float kCoreApproach = 3.0f;
constexpr float kPatrolArrival = 0.5f;
constexpr float kMoveArrival = 0.1f;
// Battle-stop steps of the stats: engaged, idle.
constexpr uint8_t kStopEngaged = 1;
constexpr uint8_t kStopIdle = 2;

int Id(State s) { return static_cast<int>(s); }

}  // namespace

// The order of the checks is the priority: an edited or locked unit does nothing, the lobby
// replaces battle behaviour, and a forced state comes before any search or chase.
void UnitFSM::UpdateIdle(float dt) {
    if ((myParam && myParam->editStep > 0) || isLock) return;
    if (isLobby) {
        IdleLobby(dt);
        return;
    }
    if (isUnControl) {
        IdleUncontrolled();
        return;
    }
    if (uType == UnitType::Monster) {
        IdleMonster(dt);
    } else {
        IdlePlayerSide(dt);
    }
}

void UnitFSM::IdleUncontrolled() {
    switch (curUnconType) {
    case Uncon::None:
    case Uncon::Avoid:
    case Uncon::Fusion:
    case Uncon::FusionPair:
    case Uncon::AvoidCave:
        // For these kinds, being back in the Idle update means the forced move is over, so control
        // returns to the unit. The group below starts its next leg instead.
        curUnconType = Uncon::None;
        isUnControl = false;
        break;
    case Uncon::Knockback:
    case Uncon::Rush:
    case Uncon::ForceDash:
        SetUncontrolAction();
        break;
    default:
        // A stun or freeze holds its own state, and nothing lies beyond ForceDash.
        DebugUtil::Assert(false, "uncontrolled unit in the Idle update");
        break;
    }
}

void UnitFSM::IdlePlayerSide(float dt) {
    if (aType != ActionType::Attacker) return;
    GameManager* world = GameManager::instance.Get();
    if (!curEnemy) {
        // Without an enemy the search runs every frame; idleWaitTimer only holds back the walk to
        // the goal further down.
        if (CheckAround(false)) {
            // The step remembers what was last reported, so the world manager is told once per
            // change between idle and engaged, not every frame. A unit with any other step reports
            // nothing.
            if (myParam && myParam->isBattleStopStep == kStopIdle) {
                if (world) world->SetBattleStopNum(true);
                myParam->isBattleStopStep = kStopEngaged;
            }
            return;
        }
        idleWaitTimer += dt;
        if (idleWaitTimer <= kIdleWait) return;
        // Restarting at 2.0 to 2.5 against the limit of 3 puts the next try 0.5 to 1 second away,
        // and the random part keeps units from all setting off together.
        idleWaitTimer = engine::Random::Range(2.0f, 2.5f);
        // A unit that sets off for its goal skips the idle report below; one already near it, or
        // unable to move, falls through to it.
        if (moveSpeed > 0.0f && IdleGoToGoal()) return;
        if (myParam && myParam->isBattleStopStep == kStopEngaged) {
            if (world) world->SetBattleStopNum(false);
            myParam->isBattleStopStep = kStopIdle;
        }
        return;
    }
    if (!IsVaildEnemy(curEnemy.Get())) {
        curEnemy = nullptr;
        return;
    }
    // An immobile unit cannot close in, so once the timer passes the limit it drops the enemy and
    // the search can pick another. The timer is shared with the search branch above, where 2.0 is
    // one second short of kIdleWait.
    if (moveSpeed == 0.0f) {
        idleWaitTimer += dt;
        if (idleWaitTimer > kImmobileGiveUp) {
            idleWaitTimer = 2.0f;
            curEnemy = nullptr;
        }
        return;
    }
    MoveTo(curEnemy->Position());
}

// Picks the garden centre or the next core as goal and walks there only from outside the approach
// distance. In a garden, 10 units away means walking on, while 6 means patrolling and returning
// false.
bool UnitFSM::IdleGoToGoal() {
    const GameManager* world = GameManager::instance.Get();
    glm::vec3 goal{0.0f};
    float approach = kCoreApproach;
    if (isGarden) {
        approach = kGardenApproach;
        if (world && !(myParam && myParam->isEnemyPlayer)) goal = world->GetBlockCenterPosition();
    } else if (world) {
        goal = world->GetNextCoreLocation();
    }
    // The zero vector stands for "no goal", as for an enemy player's unit in a garden. Such a unit
    // patrols but still returns true, so it is not reported as idle.
    if (goal == glm::vec3(0.0f)) {
        MovePatrol();
        return true;
    }
    if (glm::distance(Owner()->Position(), goal) > approach) {
        MoveTo(goal);
        return true;
    }
    MovePatrol();
    return false;
}

void UnitFSM::IdleMonster(float dt) {
    if (curEnemy) {
        MoveTo(curEnemy->Position());
        return;
    }
    if (idleWaitTimer <= kIdleWait) {
        idleWaitTimer += dt;
        return;
    }
    // A restart between 0 and 2 spaces a monster's searches 1 to 3 seconds apart while it stays
    // idle; unlike the player side, it does not search every frame.
    idleWaitTimer = engine::Random::Range(0.0f, 2.0f);
    if (CheckAround(false) || (!isViolent && moveSpeed == 0.0f)) return;
    MovePatrol();
}

// Jump and hover flights handle their own progress and landing, so the search, arrival and re-path
// steps of ChaseSteps apply to Chase alone.
void UnitFSM::UpdateMove(float dt) {
    switch (moveType) {
    case MoveType::Hover:
        HoverToPosition();
        return;
    case MoveType::Jump:
        JumpToPosition();
        return;
    case MoveType::Teleport:
        return;
    case MoveType::Chase:
        break;
    }
    if (!AgentReady()) return;
    if (agent->IsStopped()) agent->SetIsStopped(false);
    ChaseSteps(dt);
}

// One frame of walking: without a target, search and test for arrival; then let the unit's kind
// decide on attacking; last, re-path about once a second. An earlier step that settles the frame
// returns before the later ones.
void UnitFSM::ChaseSteps(float dt) {
    const bool avatar = uType == UnitType::Player;
    if (!curEnemy && !curGmic) {
        idleWaitTimer += dt;
        if (idleWaitTimer > kMoveSearch) {
            idleWaitTimer = 0.0f;
            if (!avatar && CheckAround(false)) return;
        }
        const float arrival = isPatrol ? kPatrolArrival : kMoveArrival;
        // Two bodies bound for one meeting point stop short of it: reaching the partner
        // is the seeker's arrival.
        if (glm::distance(Owner()->Position(), curTargetPos) < arrival || FusionPartnerReached()) {
            StopAgent();
            stateHandler->SetState(Id(State::Idle));
            return;
        }
    }
    // True means a state change or the crowd check has settled the frame; false lets the re-path
    // timer run.
    if (avatar ? ChaseAvatar() : ChaseNonAvatar()) return;
    moveAgentTimer += dt;
    if (moveAgentTimer <= kRepath) return;
    moveAgentTimer = 0.0f;
    const bool withGimmick = static_cast<bool>(curGmic);
    // The search comes first, and the old destination is only re-sent to the agent when it engaged
    // nobody.
    if (!CheckAround(false)) MoveToAgent();
    // The gimmick's action point is re-aimed every frame.
    if (withGimmick) moveAgentTimer = kRepath;
}

// True when the frame's decision is taken.
bool UnitFSM::ChaseNonAvatar() {
    if (CheckOverLap(false)) return true;
    if (!curEnemy) return false;
    const float d = glm::distance(Owner()->Position(), curEnemy->Position());
    if (d < attackDistance) {
        if (!CheckAttackSight(0.0f)) {
            // In range but without a clear sight, the unit has to keep walking; returning false
            // brings ChaseSteps to the timer in this same frame.
            moveAgentTimer = kRepathNow;
            return false;
        }
        StopAgent();
        if (attackTimer > attackDelay) {
            stateHandler->SetState(Id(State::Attack));
            return true;
        }
        ChangeState(Input::StartAttackWait);
        return false;
    }
    // An immobile unit whose enemy is out of range goes back to Idle, where the give-up timer can
    // release that enemy.
    if (moveSpeed == 0.0f) {
        stateHandler->SetState(Id(State::Idle));
        return true;
    }
    return false;
}

bool UnitFSM::ChaseAvatar() {
    // A gimmick takes precedence over an enemy. It is acted on through the Attack state too, where
    // UpdateAttack turns the avatar to it.
    if (curGmic) {
        if (glm::distance(Owner()->Position(), gmicPos) > interDistance) return false;
        StopAgent();
        stateHandler->SetState(Id(State::Attack));
        return true;
    }
    if (!curEnemy || glm::distance(Owner()->Position(), curEnemy->Position()) >= attackDistance) return false;
    // The delay is tested before the sight here, the reverse of ChaseNonAvatar: the avatar stops
    // as soon as it is in range and leaves the sight test to UpdateAttackWait.
    if (attackTimer <= attackDelay) {
        StopAgent();
        ChangeState(Input::StartAttackWait);
        return true;
    }
    if (!CheckAttackSight(0.0f)) return false;
    StopAgent();
    stateHandler->SetState(Id(State::Attack));
    return true;
}

void UnitFSM::UpdateAttackWait(float) {
    if (!IsVaildEnemy(curEnemy.Get())) {
        curEnemy = nullptr;
        stateHandler->SetState(Id(State::Idle));
        return;
    }
    // When the crowd check ran, it has the frame to itself; turning and attacking wait for a later
    // one.
    if (CheckOverLap(false)) return;
    InstantlyTurn(curEnemy->Position());
    if (CheckAttackSight(0.0f)) {
        // The comparison is strict: with a delay of 1.5, a timer of exactly 1.5 still waits.
        if (attackTimer > attackDelay) stateHandler->SetState(Id(State::Attack));
        return;
    }
    // With the sight lost, a mobile unit walks until it sees the enemy again; one that cannot move
    // returns to Idle with its enemy kept.
    if (moveSpeed > 0.0f) {
        ChangeState(Input::StartMove);
    } else {
        stateHandler->SetState(Id(State::Idle));
    }
}
