// The motions that resume per frame: the arc, the bouncing arcs and roll, and the hops.
// Each flight is a ballistic throw in the actor's own frame.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/render/Math3D.h"
#include "skills/BulletAction.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kShortThrow = 4.0f;
constexpr float kLongThrow = 8.0f;
constexpr float kSteepAngle = 90.0f;
constexpr float kFlatAngle = 50.0f;
constexpr float kBounceShrink = 0.6f;
constexpr int32_t kRollMinAngle = 15;
constexpr int32_t kRollAngleStep = 10;
constexpr float kHopNear = 3.0f;
constexpr float kHopAhead = 2.5f;

void PlayClip(const engine::SceneObject* body, const char* name) {
    if (engine::Animation* clip = body ? body->GetComponent<engine::Animation>() : nullptr) clip->Play(name);
}

}  // namespace

// Solves the level-ground range formula for the launch speed and splits it into forward and upward
// parts. With d 10, angle 45 and g 9.8, v is the root of 98, about 9.9, so vx and vy are both 7
// and the flight lasts 10 / 7, about 1.43 seconds.
BulletAction::ArcPlan BulletAction::PlanArc(float d, float angle, float g) {
    // A flat or upright throw, no gravity or no distance leaves nothing to fly: land at once.
    if (!(angle > 0.0f && angle < kSteepAngle) || !(d > 0.0f) || !(g > 0.0f)) return ArcPlan{};
    const float a = angle * kDegToRad;
    const float v = std::sqrt(d * g / std::sin(2.0f * a));
    ArcPlan plan{v * std::cos(a), v * std::sin(a), 0.0f};
    plan.time = d / plan.vx;
    // Angles close to either end can still push the division out of range. The zero plan has time
    // 0, which ArcFlight treats as an immediate landing.
    if (!std::isfinite(plan.vx) || !std::isfinite(plan.vy) || !std::isfinite(plan.time) || plan.time <= 0.0f) {
        return ArcPlan{};
    }
    return plan;
}

// Goes halfway to 90 degrees below 4 units and halfway to 50 above 8. From 45 degrees, a throw of
// 3 units leaves at 67.5 and one of 10 units at 47.5; from 4 to 8 the angle is kept.
float BulletAction::EasedAngle(float angle, float d) {
    if (d < kShortThrow) return engine::LerpAngle(angle, kSteepAngle, 0.5f);
    if (d > kLongThrow) return engine::LerpAngle(angle, kFlatAngle, 0.5f);
    return angle;
}

glm::vec3 BulletAction::ArcLanding() const { return isLocal ? targetPos : TargetBody(); }

// The outcome comes back through arcClear, so a caller must read it before another flight sets it
// again. When the hit flag cuts the flight short, the actor has already been stopped here.
engine::Routine BulletAction::ArcFlight(ArcPlan plan) {
    arcClear = true;
    for (float t = 0.0f; t < plan.time;) {
        if (isHitObstacle) {
            CameraHitAction();
            StopAction();
            arcClear = false;
            co_return;
        }
        const float dt = engine::Time::DeltaTime();
        // The movement is along the actor's own axes, so callers have to face the landing point
        // before the flight starts.
        Owner()->Translate({0.0f, (plan.vy - gravity * t) * dt, plan.vx * dt});
        t += dt;
        co_await engine::NextFrame();
    }
}

void BulletAction::ArcInit() {
    const engine::SceneObject* t = target.Get();
    if (myOrder) myOrder->SetImpactCircle(isLocal || !t ? targetPos : t->Position());
    StartRoutine(LaunchArc());
}

void BulletAction::RollingChaseInit() { StartRoutine(LaunchArc()); }

// The landing point is measured once per throw. A rolling actor throws again from where it landed,
// measuring afresh: with maxHitNum 3 it flies three arcs, and the area hit comes after the third.
engine::Routine BulletAction::LaunchArc() {
    const float d = glm::distance(Owner()->Position(), ArcLanding());
    const ArcPlan plan = PlanArc(d, EasedAngle(static_cast<float>(followAngle), d), gravity);
    Face(isLocal ? GetStartDirPos() : GetStartDir());
    engine::Routine flight = ArcFlight(plan);
    co_await flight;
    // ArcFlight has already run StopAction; going on would start a second end routine.
    if (!arcClear) co_return;
    if (moveType == MoveType::Rolling && --maxHitNum >= 1) {
        StartRoutine(LaunchArc());
        co_return;
    }
    ReportAreaHit();
    CameraHitAction();
    StopAction();
}

// Direction and distance are taken from the target once; the later bounces keep this heading and
// work from rollingDist alone.
void BulletAction::RollingFrontInit() {
    Face(GetStartDir());
    rollingDist = glm::distance(Owner()->Position(), TargetBody());
    StartRoutine(RollingFront());
}

engine::Routine BulletAction::RollingFront() {
    const ArcPlan plan = PlanArc(rollingDist, EasedAngle(static_cast<float>(followAngle), rollingDist), gravity);
    engine::Routine flight = ArcFlight(plan);
    co_await flight;
    if (!arcClear) co_return;
    if (--maxHitNum <= 0) {
        ReportAreaHit();
        CameraHitAction();
        StopAction();
        co_return;
    }
    // Each bounce is shorter and starts from a lower angle, before easing. From 10 units at 45
    // degrees the next are 6 at 35 and 3.6 at 25; easing turns these into 47.5, 35 and 57.5.
    rollingDist *= kBounceShrink;
    followAngle = followAngle < kRollMinAngle ? kRollMinAngle : followAngle - kRollAngleStep;
    StartRoutine(RollingFront());
}

void BulletAction::JumpingChaseInit() { StartRoutine(JumpingArc()); }

engine::Routine BulletAction::JumpingArc() {
    const engine::SceneObject* t = target.Get();
    if (!t) {
        CameraHitAction();
        StopAction();
        co_return;
    }
    // From 3 units away or more, the hop goes 2.5 units toward the target, to a point fitted to
    // the navmesh; nearer, it lands on the target itself.
    glm::vec3 landing = t->Position();
    if (glm::distance(Owner()->Position(), landing) >= kHopNear) {
        Face(landing - Owner()->Position());
        landing = GameUtil::GetPositionInNavmesh(Owner()->Position() + Owner()->Forward() * kHopAhead, 1.0f, 2.0f);
    }
    const float d = glm::distance(Owner()->Position(), landing);
    const ArcPlan plan = PlanArc(d, static_cast<float>(followAngle), gravity);
    // Faces again, because the navmesh point may lie off the first heading.
    Face(landing - Owner()->Position());
    PlayClip(bulletObj.Get(), "run");
    engine::Routine flight = ArcFlight(plan);
    co_await flight;
    // Copied before the pause, since arcClear is shared by all flights of the actor.
    const bool clear = arcClear;
    PlayClip(bulletObj.Get(), "idle");
    for (float pause = 0.0f; pause < kHopPause; pause += engine::Time::DeltaTime()) {
        if (isHitObstacle) {
            CameraHitAction();
            StopAction();
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (!clear) co_return;
    // The pause also follows the last hop, so the area hit comes 1.2 seconds after that landing.
    if (--maxHitNum <= 0) {
        ReportAreaHit();
        CameraHitAction();
        StopAction();
    } else if (target) {
        StartRoutine(JumpingArc());
    } else {
        CameraHitAction();
        StopAction();
    }
}
