// The parameters the stats' one-off skills hand to the forced moves and the revival;
// a unit's death, its removal from the world and its entry or return.
#include <glm/gtc/quaternion.hpp>

#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Instantiate.h"
#include "skills/ExplodeShatter.h"
#include "skills/SkillDefault.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/PlayerControl.h"
#include "units/UnitAni.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

// A zero avoidPos makes AvoidCaveMove pick a new retreat point instead of walking to the one from
// an earlier run.
void UnitFSM::SetCaveAvoidParam(int step) {
    avoidPos = glm::vec3(0.0f);
    avoidStep = step;
}

// Type 2 makes the legs go backwards; other values rush toward the enemy. Clearing avoidPos lets
// RushMove begin with a fresh leg.
void UnitFSM::SetRushParam(int count, int type) {
    rushCount = count;
    isBackStep = type == 2;
    avoidPos = glm::vec3(0.0f);
}

// The seeking side of a fusion; the overload taking an object serves the partner. A zero
// curFusionPos makes FusionSeek start by backing away, and control is taken last, once the
// parameters are in place.
void UnitFSM::SetFusionParam(float range, float duration, int step) {
    fusionRange = range;
    fusionDuration = duration;
    fusionSkillStep = step;
    curFusionPos = glm::vec3(0.0f);
    SetUncontrol(true, UnControlType::Fusion);
}

// An avatar dash also takes control of the unit and reports step 2 to the stats; a plain dash
// reports 1 and leaves control as it was.
void UnitFSM::SetDash(bool avatarDash) {
    isDash = true;
    int8_t step = 1;
    if (avatarDash) {
        curUnconType = UnControlType::ForceDash;
        isUnControl = true;
        step = 2;
    }
    if (myParam) myParam->forceConditionStep = step;
}

void UnitFSM::SetRevieParam(int step) {
    // While this is set, CallDeadEvent drops no items and returns before removing the unit, which
    // keeps the body for RunRevive.
    isReviveLock = true;
    reviveSkillStep = step;
}

// --- Death, removal and return -------------------------------------------------

namespace {

constexpr float kBossSlowMotion = 0.2f;
constexpr float kBossDeadDelayFactor = 1.2f;
constexpr float kReviveColliderDelay = 1.0f;

void SetCollider(engine::SceneObject* self, bool on) {
    if (auto* capsule = self->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(on);
}

}  // namespace

// Can be called again after the stats change hands: the old listener is removed first, so one
// death is not handled twice. The listener holds a Ref rather than a bare pointer, and a unit
// destroyed before the event is skipped.
void UnitFSM::BindDeadEvent() {
    if (!myParam) return;
    if (deadListener != 0) myParam->deadEvent.RemoveListener(deadListener);
    engine::Ref<UnitFSM> self(this);
    deadListener = myParam->deadEvent.AddListener([self] {
        if (UnitFSM* unit = self.Get()) unit->CallDeadEvent();
    });
}

// After the common clean-up the death takes one of four ways: a unit with destructObj shatters,
// one waiting for a revival stays in place, one killed by force is removed at once, and the rest
// leave through the delayed RemoveMeFromWorld.
void UnitFSM::CallDeadEvent() {
    engine::SceneObject* self = Owner();
    // The collider goes off first, so the body no longer blocks others or turns up in overlap
    // searches while it lies there.
    SetCollider(self, false);
    SetSelection(false);
    curUnconType = UnControlType::None;
    isUnControl = false;
    GameManager* world = GameManager::instance.Get();
    if (world) {
        if (uType == UnitType::Player) world->StopAllUnit();
        if (uType == UnitType::Companion) world->RemoveCompanions(self);
    }
    const bool enemySide = uType == UnitType::Monster || (myParam && myParam->isEnemyPlayer);
    BalanceReport::Death(*self, enemySide, uType == UnitType::Player);
    if (enemySide && !isReviveLock) DropItem();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayEnemyDie();
    curEnemy = nullptr;
    StopAgent();
    if (destructObj) {
        SpawnDestruct();
        return;
    }
    stateHandler->SetState(static_cast<int>(State::Dead));
    StopAllRepeatSkill();
    StopGhost();
    if (UnitInfo* info = Info()) info->ShowBossMark(false);
    if (myParam && myParam->isBoss) {
        // Must be set before RemoveMeFromWorld starts, since that routine waits for deadDelay.
        if (myAni) deadDelay = kBossDeadDelayFactor * myAni->GetDeadMotionTime();
        if (world) world->ResetBossTimeScale(kBossSlowMotion);
    }
    if (auto* executor = self->GetComponent<SkillDefault>()) executor->AllLoopStop();
    // The Dead state and the stopped skills stay as they are until RunRevive undoes them.
    if (isReviveLock) return;
    if (!isForceDeadLock) {
        StartRoutine("RemoveMeFromWorld");
        return;
    }
    if (auto* conditions = self->GetComponent<ConditionHandler>()) conditions->ForceResetAllCondition();
    ShowDeadEffect();
    RemoveMe();
}

engine::Routine UnitFSM::RemoveMeFromWorld() {
    // The core is counted at the moment of death, while the battle's stop count below waits until
    // the delay is over.
    CheckCore();
    co_await engine::Seconds(deadDelay);
    GameManager* world = GameManager::instance.Get();
    if (myParam && myParam->isBattleStopStep == 1 && world) world->SetBattleStopNum(false);
    // Units that are not locked, and the player in either case, are removed fully. A locked
    // monster is only switched off further down, unless it is a boid, which is destroyed.
    if (!isLock || uType == UnitType::Player) {
        ShowDeadEffect();
        if (isBoid) {
            engine::Destroy(Owner());
        } else {
            RemoveMe();
        }
        co_return;
    }
    if (uType != UnitType::Monster) co_return;  // a locked companion stays where it fell
    ShowDeadEffect();
    if (isBoid) {
        engine::Destroy(Owner());
        co_return;
    }
    // This path does not go through RemoveMe, so the slow motion started in CallDeadEvent is ended
    // here.
    if (myParam && myParam->isBoss && world) world->ResetBossTimeScale(1.0f);
    Owner()->SetActive(false);
}

engine::Routine UnitFSM::ClearWorld() {
    co_await engine::Seconds(deadDelay);
    Owner()->SetActive(false);
}

void UnitFSM::SpawnDestruct() {
    engine::SceneObject* self = Owner();
    engine::SceneObject* shatter = engine::Instantiate(destructObj.Get(), self->Position(), self->Rotation());
    if (shatter) {
        shatter->SetActive(true);
        if (auto* pieces = shatter->GetComponent<ExplodeShatter>()) {
            BalanceReport::Skill(ExplodeShatter::ReactionName(pieces->rType), *self, shatter);
            pieces->PlayAction();
        }
    }
    // The shattered unit still leaves its core count, its spawner's pool and the battle's
    // stop count, or a shattered core would keep its battle from ever being won.
    CheckCore();
    GameManager* world = GameManager::instance.Get();
    if (myParam && myParam->isBattleStopStep == 1 && world) world->SetBattleStopNum(false);
    RemoveMe();
    // Comes last because the counts and RemoveMe above still work with this unit.
    engine::Destroy(self);
}

void UnitFSM::ShowDeadEffect() {
    if (!deadEff) return;
    const engine::SceneObject* self = Owner();
    // The first child's position is preferred to the unit's own, and the effect is spawned
    // unrotated, whichever way the body faces.
    const glm::vec3 at = self->ChildCount() > 0 ? self->Child(0)->Position() : self->Position();
    engine::SceneObject* copy = engine::Instantiate(deadEff.Get(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    for (engine::ParticleSystem* ps : copy->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
}

// With clear set, a living monster is killed by a forced hit; other units lose their target and
// stand idle where they are.
void UnitFSM::StopUnit(bool clear) {
    // Set before the early return, so a unit that is already dying is locked too, and
    // RemoveMeFromWorld then takes its locked path.
    isLock = true;
    if (!clear && uType == UnitType::Player) lockMove = true;
    if ((myParam && myParam->isDead) || !Owner()->ActiveInHierarchy()) return;
    if (clear && uType == UnitType::Monster) {
        if (myParam) {
            myParam->SetSkillLock();
            myParam->SetEnemyAttack(CharacterParams::kForceKillDamage, CharacterParams::kSilentKillStatus, nullptr);
        }
        return;
    }
    curEnemy = nullptr;
    curTargetPos = Owner()->Position();
    StopAgent();
    stateHandler->SetState(static_cast<int>(State::Idle));
    if (UnitInfo* info = Info()) info->ShowCircleProjection(false);
    CheckOverLap(true);
}

void UnitFSM::SetForceDead() {
    // Raised before the hit, because CallDeadEvent reads it to remove the unit without the usual
    // delay. A unit that is not in FusionPair gets the flag without being hit.
    isForceDeadLock = true;
    if (curUnconType == UnControlType::FusionPair && myParam) {
        myParam->SetEnemyAttack(CharacterParams::kForceKillDamage, CharacterParams::kSilentKillStatus, nullptr);
    }
}

// Clears what the last life left behind, then shows the unit and starts it. The order matters: the
// agent is enabled before a starting knockback, which switches it off again for the flight.
void UnitFSM::ResetParams(bool revive) {
    isForceDeadLock = false;
    curFusionTarget = nullptr;
    isReviveLock = false;
    isCompleteAttack = true;
    isLock = false;
    lockMove = false;
    isGhost = false;
    isReadyChase = true;
    jParam.Clear();
    avoidPos = glm::vec3(0.0f);
    if (ghostStart) SetGhost();
    // A new unit can be hit at once, while a revived one gets its collider back through
    // DelayCollider after 1 second.
    if (!revive) SetCollider(Owner(), true);
    if (agent) agent->SetEnabled(true);
    SetShowUnit();
    // A positive knockStartRange makes the unit enter by being thrown from knockStartPos instead
    // of standing idle.
    if (knockStartRange > 0.0f) {
        SetKnockBack(knockStartPos, knockStartRange);
    } else {
        ChangeState(Input::StartIdle);
    }
    if (revive) Invoke("DelayCollider", kReviveColliderDelay);
    BalanceReport::Enter(*Owner(), aType == ActionType::Attacker);
}

void UnitFSM::SetShowUnit() {
    Owner()->SetActive(true);
    if (myParam && myParam->isEnemyPlayer) {
        // A range of 0 is below the circle limit, so an enemy player's attack circle is hidden.
        SetBaseRangeCircle(0.0f, 0.0f);
        // The cast gives null for units that are not a PlayerControl, so just servants show the
        // teleport effect here.
        const auto* control = dynamic_cast<const PlayerControl*>(this);
        if (control && control->CheckIsServantUnit()) ShowTeleportEffect();
        return;
    }
    SetBaseRangeCircle(isLobby ? 0.0f : attackDistance, isLobby ? 0.0f : blindDistance);
    ShowTeleportEffect();
}

void UnitFSM::DelayCollider() { SetCollider(Owner(), true); }

void UnitFSM::RunRevive() {
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) conditions->ForceResetAllCondition();
    // Must be released, or the unit's next death would stop at the revive check and the body would
    // never be removed.
    isReviveLock = false;
    if (myParam) myParam->RunRevive(reviveSkillStep);
    // The boss's slow motion ends with its revival, not only with its removal.
    GameManager* world = GameManager::instance.Get();
    if (myParam && myParam->isBoss && world) world->ResetBossTimeScale(1.0f);
    SetConditionIcon(ActionIcon::ActionList::None, false);
    ChangeAnimation(0);
    stateHandler->SetState(static_cast<int>(State::Idle));
    // Starts again the repeating skills that CallDeadEvent stopped.
    RestartAllRepeatSkill();
}
