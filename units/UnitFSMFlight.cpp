// The ballistic jumps and hover arcs of units that do not walk: planned once, flown
// frame by frame in the unit's own frame, then re-aimed from the landing point.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
// Each kind of arc has its own gravity, because for a given distance and angle a weaker one means
// a slower, longer flight. Over 10 units the climb at 40 degrees lasts about 1.3 seconds and the
// much flatter glide at 10 degrees about 1.4.
constexpr float kJumpGravity = 15.0f;
constexpr float kClimbGravity = 9.8f;
constexpr float kGlideGravity = 1.7f;
constexpr float kClimbAngle = 40.0f;
constexpr float kGlideAngle = 10.0f;
// A hover climbs steeply toward a point higher than this above it.
constexpr float kClimbHeight = 1.0f;

// Gives 0 for a null object or one without a capsule, so the landing search then has no inner
// limit.
float CapsuleRadius(const engine::SceneObject* o) {
    const auto* capsule = o ? o->GetComponent<engine::CapsuleCollider>() : nullptr;
    return capsule ? capsule->radius : 0.0f;
}

// Height is dropped so the unit turns without tilting. A point straight above or below gives no
// direction, and the heading stays as it was.
void FaceFlat(engine::SceneObject* self, const glm::vec3& point) {
    glm::vec3 direction = point - self->Position();
    direction.y = 0.0f;
    if (glm::length(direction) > 0.0f) self->SetForward(direction);
}

}  // namespace

// The flight moves the unit from now on; the agent stays where it was.
void UnitFSM::PlanFlight() {
    if (agent) agent->updatePosition = false;
    const float m = CapsuleRadius(curEnemy.Get());
    if (moveType == MoveType::Hover) {
        CalHoverPosition(m);
    } else {
        CalJumpPosition(m);
    }
}

void UnitFSM::PlanJump(float d, float gravity, float angle) {
    const float theta = angle * kDegToRad;
    const float v = std::sqrt(d * gravity / std::sin(2.0f * theta));
    jParam.vx = v * std::cos(theta);
    jParam.vy = v * std::sin(theta);
    jParam.elapse_time = 0.0f;
    // No distance (or no speed) lands at once.
    jParam.flightDuration = jParam.vx > 0.0f ? d / jParam.vx : 0.0f;
}

void UnitFSM::CalJumpPosition(float minRadius) {
    const glm::vec3 at = Owner()->Position();
    // A zero curTargetPos means no target, so the unit hops around where it stands.
    const glm::vec3 goal = curTargetPos == glm::vec3(0.0f) ? at : curTargetPos;
    jParam.Clear();
    float d = glm::distance(at, goal);
    // One jump covers at most about half the sight range; a farther goal is replaced by a point on
    // the straight line toward it.
    const float h = (myParam ? myParam->sightRange : 0.0f) * 0.5f;
    glm::vec3 landing;
    if (d > h) {
        landing = GameUtil::GetPositionInNavmesh(at + h * glm::normalize(goal - at), minRadius, minRadius + 1.0f);
        // The navmesh search can shift the point, so the distance is measured again before the
        // launch speed is worked out from it.
        d = glm::distance(at, landing);
    } else {
        landing = GameUtil::GetPositionInNavmesh(goal, minRadius, minRadius + 1.0f);
    }
    jParam.targetPos = landing;
    FaceFlat(Owner(), landing);
    // Short jumps go steep and long ones flat: distance 4 gives 67.5 degrees and 8 gives 45. Below
    // about 1.8 the angle stays at 80, and beyond about 8.9 at 40.
    PlanJump(d, kJumpGravity, std::clamp(d * -5.625f + 90.0f, 40.0f, 80.0f));
}

void UnitFSM::CalHoverPosition(float minRadius) {
    const glm::vec3 at = Owner()->Position();
    if (curTargetPos == glm::vec3(0.0f)) curTargetPos = at;
    jParam.Clear();
    const float sight = myParam ? myParam->sightRange : 0.0f;
    // When CheckStrait rejects the target, the unit heads for a gate point instead. A zero result
    // means no gate was found, and a spot close to the unit is used, so the hover still has
    // somewhere to go.
    if (!CheckStrait(curTargetPos)) {
        const GameManager* world = GameManager::instance.Get();
        glm::vec3 gate = world ? world->GetFindGatePoint(at, curTargetPos, sight * 1.5f) : glm::vec3(0.0f);
        if (gate == glm::vec3(0.0f)) gate = GameUtil::GetPositionInNavmesh(at, 1.0f, 2.0f);
        curTargetPos = gate;
    }
    // A hop reaches about 80 percent of the sight range: with sight 10, a target 15 away is
    // approached by a hop of about 8.
    const float h = sight * 0.8f;
    float d = glm::distance(at, curTargetPos);
    glm::vec3 landing = curTargetPos;
    if (d > h) {
        landing =
            GameUtil::GetPositionInNavmesh(at + h * glm::normalize(curTargetPos - at), minRadius, minRadius + 1.0f);
        d = glm::distance(at, landing);
    }
    jParam.targetPos = landing;
    FaceFlat(Owner(), landing);
    // The target's height decides, not the landing's, so a shortened hop toward a high point still
    // climbs steeply.
    const bool climb = curTargetPos.y > at.y + kClimbHeight;
    // Kept in a field because HoverToPosition must fly with the gravity the plan used; with
    // another value the arc would not come down when flightDuration ends.
    curHoverGravity = climb ? kClimbGravity : kGlideGravity;
    PlanJump(d, curHoverGravity, climb ? kClimbAngle : kGlideAngle);
}

// Returns false without moving once the planned time is used up, which tells the caller to land.
bool UnitFSM::FlyArc(float gravity) {
    if (!(jParam.elapse_time < jParam.flightDuration)) return false;
    const float dt = engine::Time::DeltaTime();
    // The offset is in the unit's own frame, so the heading FaceFlat gave at planning steers the
    // flight. Turning the unit in mid-air would bend its path.
    Owner()->Translate({0.0f, dt * (jParam.vy - gravity * jParam.elapse_time), dt * jParam.vx});
    jParam.elapse_time += dt;
    return true;
}

void UnitFSM::JumpToPosition() {
    if (!FlyArc(kJumpGravity)) Land(false);
}

void UnitFSM::HoverToPosition() {
    if (!FlyArc(curHoverGravity)) Land(true);
}

// Every frame after the flight until a new one is planned.
void UnitFSM::Land(bool hover) {
    // The arc assumes level ground and advances in frame-sized steps, so this closes the remaining
    // gap in height and distance.
    Owner()->SetPosition(jParam.targetPos);
    // The finished flight is not reset, so while the overlap check holds the unit, the next frame
    // comes back here and tries again.
    if (CheckOverLap(false)) return;
    if (!curEnemy) {
        if (!hover) {
            StopAgent();
        } else if (AgentReady()) {
            agent->ResetPath();
        }
        ChangeState(Input::StartIdle);
        return;
    }
    if (CheckAttackSight(0.0f)) {
        StopAgent();
        stateHandler->SetState(static_cast<int>(State::Attack));
        return;
    }
    // The timer is refilled as the next flight is planned, so the pause it counts follows that
    // flight's landing. Planning also resets elapse_time, which sends the next update back into
    // the air.
    if (moveWaitTimer < 0.0f) {
        moveWaitTimer = hover ? engine::Random::Range(2.0f, 3.0f) : engine::Random::Range(0.1f, 1.0f);
        // Aims at where the enemy stands now, not where it stood when the last flight was planned.
        curTargetPos = curEnemy->Position();
        const float m = CapsuleRadius(curEnemy.Get());
        if (hover) {
            CalHoverPosition(m);
        } else {
            CalJumpPosition(m);
        }
        return;
    }
    moveWaitTimer -= engine::Time::DeltaTime();
    FaceFlat(Owner(), curEnemy->Position());
}
