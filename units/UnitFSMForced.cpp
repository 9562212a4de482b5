// Moves against the unit's will: knockbacks and pulls flown as ballistic arcs, the
// fusion partner search, the teleport dash and the ghost form.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

constexpr float kGravity = 9.8f;
constexpr float kLandingSpread = 3.0f;
// A pulled unit lands at least this far from the pull's centre, while a knocked one may land right
// on its computed point.
constexpr float kPullLowerBound = 1.5f;
constexpr float kGhostAlpha = 0.35f;
constexpr float kPi = 3.14159265f;
// Within this distance a forced move's point, partner or dash end counts as reached.
constexpr float kArrival = 1.0f;
constexpr float kStepBack = 5.0f;
constexpr float kFusionStepBack = 6.0f;
constexpr float kCaveAvoidMax = 6.0f;
constexpr float kRushSearch = 8.0f;
constexpr float kRushSpread = 5.0f;

// Null, an object without stats and a dead unit all count as not live, so callers can pass a
// partner reference unchecked.
bool LiveUnit(const engine::SceneObject* o) {
    const CharacterParams* stats = o ? o->GetComponent<CharacterParams>() : nullptr;
    return stats && !stats->isDead;
}

int Id(UnitFSM::State s) { return static_cast<int>(s); }

}  // namespace

// A moveSpeed of exactly 0 marks a unit that cannot be thrown, just as noKnockback does.
bool UnitFSM::CanBeKnocked() const {
    return myParam && !myParam->isDead && myParam->moveSpeed != 0.0f && !myParam->noKnockback;
}

// The agent is switched off before the arc begins because the flight writes the position directly,
// and an active agent would work against it. KnockbackToPosition turns it back on at landing,
// except for units that jump or hover. A range of 0 means a pull toward the point.
void UnitFSM::StartFlight(glm::vec3 from, float range) {
    StopAgent();
    if (agent) agent->SetEnabled(false);
    CalKnockPosition(from, range);
    stateHandler->SetState(Id(State::Knockback));
}

void UnitFSM::SetKnockBack(glm::vec3 impactPoint, float range) {
    if (!CanBeKnocked()) return;
    isUnControl = true;
    // The forced state to resume after landing.
    knockbackUnconType = curUnconType;
    curUnconType = UnControlType::Knockback;
    StartFlight(impactPoint, range);
}

void UnitFSM::SetPullUp(glm::vec3 point) {
    // A pull does not break into a knockback already under way, so the arc in progress keeps its
    // own landing point.
    if (!CanBeKnocked() || (isUnControl && curUnconType == UnControlType::Knockback)) return;
    curUnconType = UnControlType::Knockback;
    isUnControl = true;
    StartFlight(point, 0.0f);
}

// With a positive range the unit is pushed away: hit from (0, 0, 0) while at (2, 0, 0) with range
// 4, it lands around (6, 0, 0). With range 0 it is pulled and lands 1.5 to 3 from the point. The
// launch speed then follows the same range formula as PlanJump.
void UnitFSM::CalKnockPosition(glm::vec3 impactPoint, float range) {
    jParam.Clear();
    const glm::vec3 at = Owner()->Position();
    glm::vec3 centre = impactPoint;
    float lower = kPullLowerBound;
    if (range > 0.0f) {
        glm::vec3 from = impactPoint;
        // A blow from above drives the unit into the ground more than away.
        if (from.y > at.y) {
            // Levelling the source removes the downward part of the push, and the halved range
            // shortens it: range 4 throws the unit 2.
            from.y = at.y;
            range *= 0.5f;
        }
        const glm::vec3 away = at - from;
        const float len = glm::length(away);
        // A unit exactly at the source has no direction to fly in, so it lands around its own
        // position.
        centre = len > 0.0f ? at + range * (away / len) : at;
        lower = 0.0f;
    }
    jParam.targetPos = GameUtil::GetPositionInNavmesh(centre, lower, kLandingSpread);
    const float d = glm::distance(at, jParam.targetPos);
    // The angle grows by 7.5 degrees per unit of distance: 4 gives 30 degrees and 8 or more gives
    // 60. The clamp also keeps sin(2 * theta) above zero for the division below. At distance 4 the
    // flight lasts about 0.69 seconds.
    const float theta = std::clamp(7.5f * d, 5.0f, 60.0f) * kPi / 180.0f;
    const float v = std::sqrt(d * kGravity / std::sin(2.0f * theta));
    jParam.vx = v * std::cos(theta);
    jParam.vy = v * std::sin(theta);
    jParam.elapse_time = 0.0f;
    jParam.flightDuration = jParam.vx > 0.0f ? d / jParam.vx : 0.0f;
}

// Enemy, gimmick and old destination are dropped first, so the forced move does not compete with
// the unit's own aims. The fusion, cave and rush moves are written to be called repeatedly: a zero
// position field tells them to begin, and later calls carry on from there.
void UnitFSM::SetUncontrolAction() {
    StopAgent();
    // The gimmick is dropped without hiding its marker.
    curGmic = nullptr;
    curEnemy = nullptr;
    curTargetPos = Owner()->Position();
    switch (curUnconType) {
    case UnControlType::Stun: stateHandler->SetState(Id(State::Stun)); break;
    case UnControlType::Freeze: stateHandler->SetState(Id(State::Freeze)); break;
    case UnControlType::Knockback:
        stateHandler->SetState(Id(State::Knockback));
        // The arc was planned by StartFlight; this advances it at once instead of waiting for the
        // next update.
        KnockbackToPosition(engine::Time::DeltaTime());
        break;
    case UnControlType::Avoid:
        avoidPos = GameUtil::GetPositionInNavmesh(Owner()->Position() - kStepBack * Owner()->Forward(), 0.0f, kStepBack);
        MoveTo(avoidPos);
        break;
    case UnControlType::Fusion: FusionSeek(); break;
    case UnControlType::FusionPair: FusionPairMove(); break;
    case UnControlType::AvoidCave: AvoidCaveMove(); break;
    case UnControlType::Rush: RushMove(); break;
    // These two start no movement from here.
    case UnControlType::ForceDash:
    case UnControlType::None: break;
    }
}

bool UnitFSM::Near(glm::vec3 point) const { return glm::distance(Owner()->Position(), point) <= kArrival; }

// The search radius equals the distance, so the goal may lie anywhere from the unit's own spot to
// twice the reach behind it. It is not stored, so a repeated call picks a new one.
void UnitFSM::StepBack(float reach) {
    MoveTo(GameUtil::GetPositionInNavmesh(Owner()->Position() - reach * Owner()->Forward(), 0.0f, reach));
}

// Advances one stage per call: back away, look for a partner, walk to the midpoint, fuse. A zero
// curFusionPos marks the first call. A partner that has died no longer counts, and the search
// starts over.
void UnitFSM::FusionSeek() {
    engine::SceneObject* self = Owner();
    if (curFusionPos == glm::vec3(0.0f)) {
        curFusionPos = GameUtil::GetPositionInNavmesh(self->Position() - kFusionStepBack * self->Forward(), 0.0f,
                                                      kFusionStepBack);
        MoveTo(curFusionPos);
        return;
    }
    engine::SceneObject* partner = LiveUnit(curFusionTarget.Get()) ? curFusionTarget.Get() : nullptr;
    if (partner) {
        if (FusionPartnerReached()) {
            // The partner has been in FusionPair since SetFusionParam, which is the state in which
            // SetForceDead delivers the killing hit. It goes first, and then this unit's stats run
            // the fusion.
            if (auto* other = partner->GetComponent<UnitFSM>()) other->SetForceDead();
            if (myParam) myParam->RunFusion(fusionSkillStep);
            return;
        }
        // Worked out anew on each call because both units move: 10 apart, each has 5 to walk.
        MoveTo(0.5f * (self->Position() + partner->Position()));
        return;
    }
    partner = GetFusionTarget();
    if (!partner) {
        // Nobody suitable is near, so the unit wanders back a little and searches again on the
        // next call.
        StepBack(kStepBack);
        return;
    }
    curFusionTarget = partner;
    if (auto* conditions = partner->GetComponent<ConditionHandler>()) {
        conditions->SetSelfCondition(SkillType::Fusion, 0.0f, fusionDuration, 0);
    }
    // The partner gets this unit as its target and enters FusionPair, so both head for the same
    // midpoint.
    if (auto* other = partner->GetComponent<UnitFSM>()) other->SetFusionParam(fusionRange, fusionDuration, self);
    MoveTo(0.5f * (self->Position() + partner->Position()));
}

bool UnitFSM::FusionPartnerReached() const {
    const engine::SceneObject* partner = curFusionTarget.Get();
    // Arrival is reported to the seeking side alone, since its partner is in FusionPair; that way
    // one of the two carries out the fusion.
    if (curUnconType != UnControlType::Fusion || !LiveUnit(partner)) return false;
    // The agents keep the two bodies apart, so the reach counts from their edges.
    const engine::NavAgent* other = partner->GetComponent<engine::NavAgent>();
    // With agent radii of 0.5 each, the pair counts as met at a centre distance of 2.
    const float edges = (agent ? agent->radius : 0.0f) + (other ? other->radius : 0.0f);
    return glm::distance(Owner()->Position(), partner->Position()) <= kArrival + edges;
}

// The partner just walks toward the receiver and leaves the fusion itself to FusionSeek. If the
// receiver dies it backs away instead.
void UnitFSM::FusionPairMove() {
    const engine::SceneObject* receiver = curFusionTarget.Get();
    if (!LiveUnit(receiver)) {
        StepBack(kStepBack);
        return;
    }
    MoveTo(0.5f * (Owner()->Position() + receiver->Position()));
}

// A zero avoidPos means the retreat has no goal yet, so the first call picks one and later calls
// walk to it. Once it is reached, the stats take over with avoidStep.
void UnitFSM::AvoidCaveMove() {
    if (avoidPos == glm::vec3(0.0f)) {
        // Faster units retreat farther: moveSpeed 1 gives 3, and 2 or more gives the full 6.
        const float r = std::max(0.0f, kCaveAvoidMax * std::clamp(moveSpeed * 0.5f, 0.0f, 1.0f));
        avoidPos = GameUtil::GetPositionInNavmesh(Owner()->Position() - r * Owner()->Forward(), 0.0f, r);
        MoveTo(avoidPos);
        return;
    }
    if (!Near(avoidPos)) {
        MoveTo(avoidPos);
        return;
    }
    if (myParam) myParam->RunAvoidCave(avoidStep);
}

// Runs rushCount legs one after another, with a zero avoidPos marking the gap between them. With a
// count of 2, the first arrival leaves 1 and clears the goal, the next call starts the second leg,
// and its arrival ends the rush in Idle.
void UnitFSM::RushMove() {
    if (rushCount < 1) return;
    if (avoidPos == glm::vec3(0.0f)) {
        RushLegStart();
        return;
    }
    if (!Near(avoidPos)) return;
    --rushCount;
    auto* conditions = Owner()->GetComponent<ConditionHandler>();
    if (rushCount == 0) {
        if (conditions) conditions->ResetRushTime(true);
        avoidPos = glm::vec3(0.0f);
        ChangeState(Input::StartIdle);
        return;
    }
    // The next leg starts at the next Idle update while the rush's timer runs again.
    if (conditions && conditions->ResetRushTime(false)) {
        avoidPos = glm::vec3(0.0f);
    } else {
        // The rush's timer refused another leg, and a zero count makes later calls return at the
        // top.
        rushCount = 0;
    }
}

void UnitFSM::RushLegStart() {
    engine::SceneObject* self = Owner();
    const glm::vec3 at = self->Position();
    engine::SceneObject* enemy = GameUtil::SelectNearTarget(at, kRushSearch, tTag, 0.0f);
    // With no enemy in reach or in sight, avoidPos stays zero, so the next call tries again
    // without using up a leg.
    if (!enemy || !CheckRushSight(enemy)) return;
    // A back step aims 5 behind the unit. Otherwise the goal lies 8 toward the enemy, however near
    // it is, so a rush at an enemy 3 away carries on about 5 past it.
    glm::vec3 centre = at - kStepBack * self->Forward();
    if (!isBackStep) {
        const glm::vec3 toward = enemy->Position() - at;
        const float len = glm::length(toward);
        centre = len > 0.0f ? at + kRushSearch * (toward / len) : at;
    }
    avoidPos = GameUtil::GetPositionInNavmesh(centre, 0.0f, kRushSpread);
    if (auto* executor = self->GetComponent<SkillDefault>()) executor->PlayRushAttack();
    MoveTo(avoidPos);
}

void UnitFSM::UpdateKnockback(float dt) { KnockbackToPosition(dt); }

// Unlike FlyArc this moves toward targetPos in world space, so a thrown unit can face any way
// during the flight. The vertical speed starts at vy and falls with the time flown.
void UnitFSM::KnockbackToPosition(float dt) {
    engine::SceneObject* self = Owner();
    if (jParam.elapse_time < jParam.flightDuration) {
        const glm::vec3 at = self->Position();
        const glm::vec3 delta = jParam.targetPos - at;
        const float len = glm::length(delta);
        const float step = jParam.vx * dt;
        // A step that would reach or pass the target ends on it, which prevents overshooting and a
        // division by a zero length.
        glm::vec3 next = len <= step || len == 0.0f ? jParam.targetPos : at + delta * (step / len);
        next.y += dt * (jParam.vy - kGravity * jParam.elapse_time);
        self->SetPosition(next);
        jParam.elapse_time += dt;
        return;
    }
    self->SetPosition(jParam.targetPos);
    // Jumping and hovering units move without their agent, so theirs stays off.
    if (agent && moveType != MoveType::Jump && moveType != MoveType::Hover) agent->SetEnabled(true);
    const ConditionHandler* conditions = self->GetComponent<ConditionHandler>();
    // If the condition the knockback interrupted is still running, the unit returns to it and
    // isUnControl stays true. Freeze and Stun have states of their own to re-enter; other kinds go
    // on through curUnconType.
    if (knockbackUnconType != UnControlType::None && conditions && conditions->CheckUncontrolState(knockbackUnconType)) {
        curUnconType = knockbackUnconType;
        knockbackUnconType = UnControlType::None;
        if (curUnconType == UnControlType::Freeze) stateHandler->SetState(Id(State::Freeze));
        if (curUnconType == UnControlType::Stun) stateHandler->SetState(Id(State::Stun));
        return;
    }
    // Control is handed back before the next state is chosen, so that state does not start under a
    // forced move that has ended.
    isUnControl = false;
    curUnconType = UnControlType::None;
    knockbackUnconType = UnControlType::None;
    if (curEnemy && CheckAttackSight(0.0f)) {
        StopAgent();
        stateHandler->SetState(Id(State::Attack));
        return;
    }
    ChangeState(curEnemy ? Input::StartMove : Input::StartIdle);
}

// A partner shares this unit's tag and unitId and is alive. The first match in the overlap's order
// wins, not the nearest.
engine::SceneObject* UnitFSM::GetFusionTarget() const {
    const engine::SceneObject* self = Owner();
    const int32_t kind = myParam ? myParam->unitId : 0;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(self->Position(), fusionRange, *found);
    for (engine::Collider* c : *found) {
        engine::SceneObject* o = c->Owner();
        if (o == self || !o->CompareTag(self->Tag())) continue;
        const CharacterParams* other = o->GetComponent<CharacterParams>();
        if (other && other->unitId == kind && !other->isDead) return o;
    }
    return nullptr;
}

// The partner's side of a fusion. The fields are filled in before SetUncontrol, so the forced move
// it leads to finds its receiver.
void UnitFSM::SetFusionParam(float range, float duration, engine::SceneObject* receiver) {
    fusionRange = range;
    fusionDuration = duration;
    curFusionTarget = receiver;
    curFusionPos = receiver ? receiver->Position() : glm::vec3(0.0f);
    SetUncontrol(true, UnControlType::FusionPair);
}

// With range 5 and an enemy 10 away, the unit lands within 2 of the halfway point. When the range
// covers the distance, it lands 2 to 3 from the enemy, beside it rather than on it.
void UnitFSM::SetTeleportDash(float range) {
    if (!curEnemy) return;
    engine::SceneObject* self = Owner();
    const glm::vec3 at = self->Position();
    const glm::vec3 target = curEnemy->Position();
    const float d = glm::distance(at, target);
    glm::vec3 centre = target;
    float lower = 2.0f;
    float upper = 3.0f;
    if (range < d) {
        centre = at + (target - at) * (range / d);
        lower = 0.0f;
        upper = 2.0f;
    }
    const glm::vec3 point = GameUtil::GetPositionInNavmesh(centre, lower, upper);
    SetDisappear(false);
    // Runs while the unit still stands at its old place, before SetPosition moves it.
    if (uEffect) uEffect->ShowRemainTeleportEffect();
    self->SetPosition(point);
    // Where it lands: the balance test holds the move to it.
    BalanceReport::Condition(SkillTypeName(SkillType::TeleportDash), *self);
}

// Works from Idle or Move only, and a second call on a ghost changes nothing.
void UnitFSM::SetGhost() {
    const int state = stateHandler->GetCurrentStateId();
    if (isGhost || (state != Id(State::Idle) && state != Id(State::Move))) return;
    isGhost = true;
    // The renderers must be collected before the alpha is set, because InitBodyMaterials
    // overwrites bodyColor with the colour it reads from them.
    if (bodyMats.empty()) InitBodyMaterials();
    bodyColor.a = kGhostAlpha;
    SetBodyColors();
    if (myParam) myParam->forceConditionStep = 1;
    BalanceReport::Skill(SkillTypeName(SkillType::Ghost), *Owner(), Owner());
    BalanceReport::Condition(SkillTypeName(SkillType::Ghost), *Owner());
}

void UnitFSM::RunGhostSkill() {
    if (!isUnControl && !isLock) SetGhost();
}
