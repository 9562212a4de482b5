// The launch patterns: each makes `actorCount` actors (or one per found target) and
// reads the launcher's fields live at every actor, so a newer launch steers the rest.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/physics/Collider.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "units/CharacterParams.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

// glm takes the w component first, so this is the identity rotation.
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

// Falls back in steps: the effector's body position, then the unit's own position when it has no
// UnitFSM or effector, then the world origin for a null unit. Callers therefore need no null check
// of their own.
glm::vec3 SkillAction::TargetBody(const engine::SceneObject* unit) const {
    const UnitFSM* fsm = unit ? unit->GetComponent<UnitFSM>() : nullptr;
    const UnitEffector* body = fsm ? fsm->uEffect.Get() : nullptr;
    if (body) return body->GetBodyPosition();
    return unit ? unit->Position() : glm::vec3(0.0f);
}

// The base rotation looks from the target back towards the start. The yaw is multiplied on the
// right, so it turns about the up axis of that rotated frame, not the world's. The index wraps
// round the list: with three angles, actor 4 takes entry 1. An empty list must return early,
// because the modulo would divide by zero.
glm::quat SkillAction::BackwardFan(glm::vec3 startDir, int32_t i) const {
    const glm::quat back = engine::LookRotation(-startDir);
    if (difAngles.empty()) return back;
    const float yaw = static_cast<float>(difAngles[static_cast<size_t>(i) % difAngles.size()]);
    return back * engine::AngleAxis(yaw, engine::kUp);
}

engine::Routine SkillAction::FireEffect() {
    // The target is tested again after every wait, so losing it ends the launch. Losing the start
    // transform does not: later actors are then made at the origin without rotation.
    for (int32_t i = 0; i < actorCount && target; ++i) {
        const engine::SceneObject* from = startTr.Get();
        if (BulletAction* a = MakeActor(from ? from->Position() : glm::vec3(0.0f),
                                        from ? from->Rotation() : kNoRotation)) {
            a->RunAction(target.Get(), i);
        }
        // The wait also passes when no actor could be made, which keeps the rhythm of the
        // remaining ones.
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

// Needs no target: the point is both the place where the actor is made and the place its action is
// given. It is read again for each actor, so a changed localPos moves those still to come.
engine::Routine SkillAction::FireLocalPointEffect() {
    for (int32_t i = 0; i < actorCount; ++i) {
        if (BulletAction* a = MakeActor(localPos, kNoRotation)) a->RunLocalAction(localPos, i);
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

engine::Routine SkillAction::FireLocalTrapEffect() {
    for (int32_t i = 0; i < actorCount; ++i) {
        if (BulletAction* a = MakeActor(localPos, kNoRotation)) {
            // Set before the run, so the trap starts with its duration already in place.
            a->duTime = loopTime;
            a->RunTrapAction(i);
        }
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

// Lays actors along a line towards the target, one point per whole unit of the player's attack
// range. A range of 4.2 is rounded up to 5 and gives points 0, 1, 2, 3 and 4 units from the
// origin, with up to actorCount actors at each. Origin and direction are fixed at the start, so
// the line doesn't bend after a moving target. Without a player or its stats the range is 0 and
// nothing is made.
engine::Routine SkillAction::FireLocalForward() {
    if (!startTr || !target) co_return;
    const glm::vec3 origin = startTr->Position();
    const glm::vec3 toTarget = target->Position() - origin;
    // Normalising a zero vector would give NaN; with a zero direction all points fall on the
    // origin instead.
    const glm::vec3 d = glm::length(toTarget) > 0.0f ? glm::normalize(toTarget) : glm::vec3(0.0f);
    const CharacterParams* stats = player ? player->GetComponent<CharacterParams>() : nullptr;
    const int32_t m = stats ? static_cast<int32_t>(std::ceil(stats->attackRange)) : 0;
    for (int32_t j = 0; j < m; ++j) {
        const glm::vec3 point = origin + d * static_cast<float>(j);
        for (int32_t i = 0; i < actorCount && target; ++i) {
            const float yaw = static_cast<float>(engine::Random::Range(0, 180));
            if (BulletAction* a = MakeActor(point, engine::AngleAxis(yaw, engine::kUp))) a->RunAction(target.Get(), i);
            engine::Seconds wait(delayTime);
            co_await wait;
        }
        // Comes on top of the delay after the last actor of the point.
        engine::Seconds pause(kLinePause);
        co_await pause;
    }
}

engine::Routine SkillAction::FireDiffusionTarget() {
    if (!startTr || !target) co_return;
    // Taken once, so the fan keeps its axis while the units move; the position the actors are made
    // at is read again in the loop.
    const glm::vec3 startDir = TargetBody(target.Get()) - startTr->Position();
    for (int32_t i = 0; i < actorCount && target; ++i) {
        const glm::vec3 from = startTr ? startTr->Position() : glm::vec3(0.0f);
        if (BulletAction* a = MakeActor(from, BackwardFan(startDir, i))) a->RunAction(target.Get(), i);
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

engine::Routine SkillAction::FireMultyDiffusionEffect() {
    if (!startTr || !target) co_return;
    // The list is a member that FireRays fills as well, so a later launch can replace it during a
    // wait. The loop below therefore compares its index with the current size on every pass.
    targets.clear();
    for (engine::SceneObject* t : GameUtil::SelectRandomSkillTargets(target.Get(), tTag, kTargetSearch, actorCount)) {
        targets.emplace_back(t);
    }
    const glm::vec3 startDir = TargetBody(target.Get()) - startTr->Position();
    for (int32_t i = 0; i < actorCount && static_cast<size_t>(i) < targets.size(); ++i) {
        engine::SceneObject* t = targets[static_cast<size_t>(i)].Get();
        // A target that has gone costs no delay, and its fan angle is skipped with it, so the
        // others keep theirs.
        if (!t) continue;
        const glm::vec3 from = startTr ? startTr->Position() : glm::vec3(0.0f);
        if (BulletAction* a = MakeActor(from, BackwardFan(startDir, i))) a->RunAction(t, i);
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

engine::Routine SkillAction::FireDiffusionArc() {
    if (!target) co_return;
    const UnitFSM* fsm = target->GetComponent<UnitFSM>();
    const float h = fsm && fsm->uEffect ? fsm->uEffect->GetBodyHeight() : 0.0f;
    for (int32_t i = 0; i < actorCount && target; ++i) {
        glm::vec3 aim = target->Position();
        // The first actor aims at the target itself, the later ones at navmesh points asked for
        // around its current position. The body height is added afterwards to lift the aim off the
        // ground.
        if (i > 0) aim = GameUtil::GetPositionInNavmesh(aim, 1.0f, diffusionRange);
        const engine::SceneObject* from = startTr.Get();
        if (BulletAction* a = MakeActor(from ? from->Position() : glm::vec3(0.0f),
                                        from ? from->Rotation() : kNoRotation)) {
            a->RunLocalAction(aim + glm::vec3(0.0f, h, 0.0f), i);
        }
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

void SkillAction::FireMultyPosition() {
    if (!startTr) return;
    const float s = 4.0f * ActorRadius();
    const glm::vec3 right = startTr->Right();
    // Centres the row on the start transform. With an actor radius of 0.5 the spacing s is 2:
    // three actors stand at -2, 0 and 2, while four need the half step and stand at -3, -1, 1 and
    // 3.
    const glm::vec3 o = actorCount % 2 == 0 ? right * s * 0.5f : glm::vec3(0.0f);
    const glm::vec3 b = startTr->Position() - right * s * static_cast<float>(actorCount / 2) + o;
    for (int32_t i = 0; i < actorCount && target; ++i) {
        if (BulletAction* a = MakeActor(b + right * s * static_cast<float>(i), startTr->Rotation())) {
            a->RunAction(target.Get(), i);
        }
    }
}

engine::Routine SkillAction::FireRays(bool fromCaster) {
    if (!target) co_return;
    targets.clear();
    for (engine::SceneObject* t : GameUtil::SelectRandomSkillTargets(target.Get(), tTag, kTargetSearch, actorCount)) {
        targets.emplace_back(t);
    }
    // The clamp must come before the cast, since a negative count would turn into a huge size_t. A
    // count of 5 with three targets found gives three rays.
    const size_t links = std::min(static_cast<size_t>(std::max(actorCount, 0)), targets.size());
    for (size_t i = 0; i < links && targets[i]; ++i) {
        engine::SceneObject* from = fromCaster || i == 0 ? nullptr : targets[i - 1].Get();
        // A chain over A, B and C runs caster to A, A to B, B to C. If A is gone when the second
        // ray is due, that ray has no source and the chain ends. A null source is normal for the
        // first ray and for rays from the caster, so those are exempt.
        if (!fromCaster && i > 0 && !from) break;
        const glm::vec3 at = from ? from->Position() : (startTr ? startTr->Position() : glm::vec3(0.0f));
        const glm::quat pose = actorObj ? actorObj->Rotation() : kNoRotation;
        if (BulletAction* a = MakeActor(at, pose)) {
            a->duTime = loopTime;
            const int32_t n = static_cast<int32_t>(i);
            if (from) {
                a->RunRayAction(targets[i].Get(), from, n, false);
            } else {
                a->RunRayAction(targets[i].Get(), player.Get(), n, true);
            }
        }
        engine::Seconds wait(delayTime);
        co_await wait;
    }
}

engine::Routine SkillAction::FireChainRayEffect() {
    // This is a plain function, not a coroutine, so the time is set during the call, before
    // FireRays can make its first ray. FireRays reads loopTime again for each ray, so the change
    // also reaches rays still to come from an earlier launch.
    loopTime = kChainRayTime;
    return FireRays(false);
}

engine::Routine SkillAction::FireMultyRayEffect() {
    loopTime = customLoopDelay;
    return FireRays(true);
}
