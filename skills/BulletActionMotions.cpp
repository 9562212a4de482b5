// The motions that resume per physics step: the simple hit, the homing shot, the
// straight flights, the boomerang, the fall, the blasts, the beams and the trap. They
// all wait on the actor's one fixDelay, so a step allocates nothing.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/World.h"
#include "skills/BulletAction.h"
#include "units/CharacterParams.h"
#include "units/KeptStats.h"

namespace {

constexpr float kFallHeight = 10.0f;
constexpr float kFallSpread = 5.0f;
constexpr float kSelfStraitNear = 3.0f;
constexpr float kBoomerangTurn = 0.5f;
constexpr float kBoomerangAccel = 2.0f;
constexpr float kBoomerangHome = 0.1f;
// The bolt outlasts the hits a little.
constexpr float kLineLinger = 1.2f;

}  // namespace

// There is no flight: the actor appears on the target's body with its effect already playing, and
// RunSimple reports the hit at once, then waits for the effect to finish.
void BulletAction::RunSimpleInit() {
    PlayExplosionEffect();
    Owner()->SetPosition(TargetBody());
    StartRoutine(RunSimple());
}

engine::Routine BulletAction::RunSimple() {
    if (!fire) co_return;
    ReportUnitHit(target.Get());
    while (explosionEff && explosionEff->IsPlaying()) co_await fixDelay;
    StartRoutine(FollowEnd());
}

void BulletAction::ShootingChaseInit() {
    lifeTimer = 0.0f;
    StartRoutine(FollowTarget());
}

// Each step ages the shot, checks the target, turns if due, and then does one of three things:
// handle a contact, handle arrival, or move on. A target that is gone or inactive ends the shot
// without a hit.
engine::Routine BulletAction::FollowTarget() {
    // Counts the contacts left in the chain. With maxHitNum 3 the first two contacts each link to
    // a new target and the third stops the shot.
    int32_t hitNum = maxHitNum;
    float rotAdditive = 1.0f;
    float reaim = 0.0f;
    float grace = kGroundGrace;
    // For the first 2 seconds OnTriggerEnter ignores ground and obstacles, so a shot launched
    // close to them can get away.
    isStraitGround = false;
    while (fire) {
        const float dt = StepTime();
        CheckLife();
        grace -= dt;
        if (grace < 0.0f) isStraitGround = true;
        engine::SceneObject* t = target.Get();
        if (!t || !t->ActiveInHierarchy()) {
            StopAction();
            co_return;
        }
        // The heading is corrected about every 0.1 seconds, not every step. Each correction is
        // stronger by rotWeight: with 0.5 the factors run 1, 1.5, 2, until a new chain link sets
        // it back to 1.
        if (reaim > kReaim) {
            reaim = 0.0f;
            TurnToward(GetStartDir(), rotAdditive * static_cast<float>(rotSpeed) * dt);
            rotAdditive += rotWeight;
        }
        reaim += dt;
        if (isHitObstacle) {
            if (hitNum < 2) {
                StopAction();
                CameraHitAction();
                co_return;
            }
            --hitNum;
            if (!ChainLink()) co_return;
            rotAdditive = 1.0f;
            // Must be lowered after a link, or OnTriggerEnter would ignore the next target.
            isHitObstacle = false;
        } else if (glm::distance(Owner()->Position(), TargetBody()) < nearRange) {
            // A pinpoint shot reports its hit by distance, without needing a collider contact, and
            // ends here whatever is left of the chain.
            if (isPinPoint) {
                ReportUnitHit(t);
                CameraHitAction();
                StopAction();
                co_return;
            }
            // Treated as a contact at the next step, which links onward or stops.
            isHitObstacle = true;
        } else {
            MoveForward(moveSpeed * dt);
        }
        co_await fixDelay;
    }
}

void BulletAction::ShootingStraitInit() {
    Face(GetStartDir());
    StartRoutine(StraitPos());
}

void BulletAction::ShootingSelfStraitInit() {
    const engine::SceneObject* t = target.Get();
    const glm::vec3 ground = t ? t->Position() : targetPos;
    // A target nearer than 3 units leaves the launch heading as it is.
    if (glm::distance(ground, Owner()->Position()) >= kSelfStraitNear) Face(GetSelfStraitDir());
    StartRoutine(StraitPos());
}

void BulletAction::ShootingForwardInit() { StartRoutine(StraitPos()); }

// The range is the straight distance from the launch point, tested before the move, so the last
// step may carry the shot slightly past limitRange.
engine::Routine BulletAction::StraitPos() {
    const glm::vec3 start = Owner()->Position();
    while (fire) {
        if (glm::distance(Owner()->Position(), start) >= limitRange || isHitObstacle) {
            StopAction();
            co_return;
        }
        MoveForward(moveSpeed * StepTime());
        co_await fixDelay;
    }
}

void BulletAction::ShootingStraitBoomerangInit() {
    Face(GetStartDir());
    StartRoutine(Boomerang());
}

// The reach follows from moveSpeed alone; limitRange plays no part. The shot slows by 2 units per
// second each second until it is under 0.5, then speeds up again on the way home. From speed 3 the
// way out takes about 1.25 seconds and covers about 2.2 units.
engine::Routine BulletAction::Boomerang() {
    const glm::vec3 start = Owner()->Position();
    isReturning = false;
    float speed = moveSpeed;
    while (fire) {
        // The contacts of the turn were counted in the physics step just passed.
        cutOnTurn = false;
        const float dt = StepTime();
        MoveForward(speed * dt);
        const glm::vec3 home = start - Owner()->Position();
        // A fast return can step over the 0.1 circle; once the start is behind it is home.
        const bool passed = isReturning && glm::dot(home, Owner()->Forward()) < 0.0f;
        if (isHitObstacle || (isReturning && (glm::length(home) <= kBoomerangHome || passed))) {
            StopAction();
            co_return;
        }
        if (isReturning) {
            speed += kBoomerangAccel * dt;
        } else if (speed < kBoomerangTurn) {
            // A unit it turns inside is never entered again: the turn itself cuts it.
            isReturning = true;
            cutOnTurn = true;
            // Has to happen in the same step that sets isReturning. On the way out the start lies
            // behind the actor, so without the turn the next step would take it as already home.
            Face(home);
        } else {
            speed -= kBoomerangAccel * dt;
        }
        co_await fixDelay;
    }
}

void BulletAction::FallInit() {
    const float side = engine::Random::Range(-kFallSpread, kFallSpread);
    // Lifted before the turn and before FollowPos starts, so both the aim and the limitRange
    // distance count from the raised point.
    Owner()->SetPosition(Owner()->Position() + glm::vec3(side, kFallHeight, 0.0f));
    Face(GetStartDir());
    StartRoutine(FollowPos());
}

// Like the homing flight it corrects its heading about every 0.1 seconds, but it has no life limit
// or chain: a contact or the range ends it, with a camera shake either way.
engine::Routine BulletAction::FollowPos() {
    const glm::vec3 start = Owner()->Position();
    float rotAdditive = 1.0f;
    float reaim = 0.0f;
    while (fire) {
        const float dt = StepTime();
        if (reaim > kReaim) {
            reaim = 0.0f;
            TurnToward(GetStartDirPos(), rotAdditive * static_cast<float>(rotSpeed) * dt);
            rotAdditive += rotWeight;
        }
        reaim += dt;
        if (glm::distance(Owner()->Position(), start) >= limitRange || isHitObstacle) {
            CameraHitAction();
            StopAction();
            co_return;
        }
        MoveForward(moveSpeed * dt);
        co_await fixDelay;
    }
}

void BulletAction::PlayBody() {
    if (engine::Animation* clip = bulletObj ? bulletObj->GetComponent<engine::Animation>() : nullptr) clip->Play();
    if (bulletEff) bulletEff->Play();
}

// The effect decides when there is one, even if a clip is still running. With neither, the answer
// is false, so the routines that wait on it go straight to their end.
bool BulletAction::BodyPlaying() const {
    if (bulletEff) return bulletEff->IsPlaying();
    const engine::Animation* clip = bulletObj ? bulletObj->GetComponent<engine::Animation>() : nullptr;
    return clip && clip->IsPlaying();
}

void BulletAction::SpawnTargetInit() {
    if (const engine::SceneObject* t = target.Get()) Owner()->SetPosition(t->Position());
    const float yaw = static_cast<float>(engine::Random::Range(0, 180));
    Owner()->SetRotation(engine::AngleAxis(yaw, engine::kUp));
    PlayBody();
    StartRoutine(SpawnTarget());
}

// The hit lands as the body starts to play, not when it finishes.
engine::Routine BulletAction::SpawnTarget() {
    ReportUnitHit(target.Get());
    while (BodyPlaying()) co_await fixDelay;
    StopAction();
}

void BulletAction::SpawnLocalInit() {
    PlayBody();
    if (myOrder && myOrder->useBomb) {
        StartRoutine(SpawnBomb());
    } else {
        StartRoutine(SpawnLocal());
    }
}

// Ends through FollowEnd rather than StopAction, so the body is not hidden before the actor is
// destroyed.
engine::Routine BulletAction::SpawnLocal() {
    ReportAreaHit();
    while (BodyPlaying()) co_await fixDelay;
    StartRoutine(FollowEnd());
}

// The reverse order of SpawnLocal: the body plays out first, like a fuse, and the area hit and
// explosion follow.
engine::Routine BulletAction::SpawnBomb() {
    while (BodyPlaying()) co_await fixDelay;
    // This ending skips StopAction, so a body without an effect has to be hidden here.
    if (!bulletEff && bulletObj) bulletObj->SetActive(false);
    ReportAreaHit();
    PlayExplosionEffect();
    StartRoutine(FollowEnd());
}

engine::LineEffect* BulletAction::Line() const {
    return bulletObj ? bulletObj->GetComponent<engine::LineEffect>() : nullptr;
}

void BulletAction::RunLightningInit() {
    if (engine::LineEffect* line = Line()) line->Begin(starter.Get(), target.Get(), duTime * kLineLinger, isFirstRay);
    StartRoutine(RayHits(kBeamTick, false));
}

void BulletAction::RunPullUpInit() {
    if (engine::LineEffect* line = Line()) line->Begin(starter.Get(), target.Get(), duTime * kLineLinger, isFirstRay);
    StartRoutine(RayHits(kPullTick, true));
}

void BulletAction::StopLine() {
    if (engine::LineEffect* line = Line()) line->Stop();
}

engine::Routine BulletAction::RayHits(float tick, bool pull) {
    // A pull gives up one timed hit for the one it deals at the start.
    int32_t n = static_cast<int32_t>(duTime / tick) - (pull ? 1 : 0);
    // With n at 0 and a positive duTime the interval is infinite, so no timed hit comes due and
    // the elapsed test below ends the ray.
    const float interval = duTime / static_cast<float>(n);
    float countdown = interval;
    float elapsed = 0.0f;
    KeptStats targetStats;
    if (pull && !targetStats.Gone(target.Get())) ReportUnitHit(target.Get());
    while (fire) {
        engine::SceneObject* t = target.Get();
        // Without a hit left to count down the ray would wait for its target to die.
        if (targetStats.Gone(t) || (n == 0 && elapsed >= duTime)) {
            StopLine();
            StopAction();
            co_return;
        }
        if (countdown < 0.0f) {
            countdown = interval;
            --n;
            PlayExplosionEffect();
            ReportUnitHit(t);
            // A pull shorter than its tick starts at -1, so testing for exactly 0 would miss it.
            // With duTime 0.4 the interval is negative, the second hit follows at once and the ray
            // ends.
            if (pull ? n <= 0 : n == 0) {
                StopLine();
                StopAction();
                co_return;
            }
        } else {
            countdown -= StepTime();
        }
        elapsed += StepTime();
        co_await fixDelay;
    }
}

void BulletAction::SpawnTrapInit() {
    PlayBody();
    StartRoutine(TrapTicks());
}

// Runs for the whole of duTime and does not look at the hit flag, so touching the ground does not
// end a trap. At small steps a duTime of 3 gives four area hits, while one under 0.7 gives none.
engine::Routine BulletAction::TrapTicks() {
    float left = duTime;
    float sum = 0.0f;
    while (left > 0.0f) {
        const float dt = StepTime();
        left -= dt;
        sum += dt;
        if (sum > kTrapTick) {
            ReportAreaHit(false);
            sum = 0.0f;
        }
        co_await fixDelay;
    }
    // Comes after the last tick, since ReportAreaHit sends its hits through the launcher. The trap
    // itself stays until TrapEnd has shrunk it away.
    if (myOrder) engine::Destroy(myOrder->Owner());
    StartRoutine(TrapEnd());
}
