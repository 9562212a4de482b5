// Attack timing and the reaction to hits: the Attack state, the bookkeeping every hit
// frame shares before the subclass strikes, flinch and counter rolls, and the ends of
// the dash and of the teleport dash.
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/MonsterControl.h"
#include "units/UnitAni.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

// An attack whose hit frame has not come by then is abandoned.
constexpr float kAttackGiveUp = 1.0f;

}  // namespace

void UnitFSM::ListenToHits(CharacterParams& stats)
{
    if (listensToHits) return;
    listensToHits = true;
    // The listener holds a Ref and tests it at each call, so a hit event that fires after the unit
    // is gone does nothing. A raw this would dangle there.
    stats.hitEvent.AddListener([self = engine::Ref<UnitFSM>(this)] {
        if (self) self->CallHitEvent();
    });
}

// Polls for the hit frame: AttackCalculate sets isCompleteAttack, and a later update here acts on
// it. With neither a hit frame nor a lost enemy, an attacker stays until completeTimer passes
// kAttackGiveUp.
void UnitFSM::UpdateAttack(float dt)
{
    completeTimer += dt;
    const bool avatar = uType == UnitType::Player;
    if (!avatar && aType == ActionType::None) {
        if (isCompleteAttack) stateHandler->SetState(static_cast<int>(State::Idle));
        return;
    }
    // Busy with a gimmick, the avatar only faces it until the timer passes one second. No enemy is
    // needed, which is why this comes before the enemy check.
    if (avatar && curGmic) {
        InstantlyTurn(curGmic->Position());
        if (completeTimer > kAttackGiveUp) stateHandler->SetState(static_cast<int>(State::Idle));
        return;
    }
    if (aType != ActionType::Attacker) return;
    if (!IsVaildEnemy(curEnemy.Get())) {
        stateHandler->SetState(static_cast<int>(State::Idle));
        return;
    }
    InstantlyTurn(curEnemy->Position());
    if (isCompleteAttack) {
        ChangeState(Input::StartAttackWait);
    } else if (completeTimer > kAttackGiveUp) {
        // Giving up leaves attackTimer as it is, since the hit frame is what zeroes it; the
        // abandoned attack costs no new delay.
        stateHandler->SetState(static_cast<int>(State::Idle));
    }
}

void UnitFSM::AttackCalculate()
{
    isCompleteAttack = true;
    attackTimer = 0.0f;
    if (isDash) {
        // Only the avatar's own ForceDash is released here; another forced state that has replaced
        // it must keep running.
        if (uType == UnitType::Player && curUnconType == UnControlType::ForceDash) {
            isUnControl = false;
            curUnconType = UnControlType::None;
        }
        isDash = false;
        if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) conditions->StopInstanceBuff();
        if (uEffect) uEffect->ShowMeeleEffect(1);
    }
    if (isGhost) StopGhost();
}

void UnitFSM::StopGhost()
{
    bodyColor.a = 1.0f;
    isGhost = false;
    SetBodyColors();
}

void UnitFSM::CallHitEvent()
{
    if (isLock) return;
    if (isCore && isSpawnerCore) {
        isSpawnerCore = false;
        if (auto* monster = dynamic_cast<MonsterControl*>(this)) monster->CheckBaseFirstAttack();
    }
    // A hit during the attack animation rolls neither counter nor flinch, so the swing is not
    // interrupted.
    if (currentAni != UnitAni::ATTACK) {
        // The rolls are 0 to 99: a rate of 30 succeeds on 0 to 29. Adding a whole attackDelay
        // makes the next attack due at once, as 0.5 s elapsed with a delay of 2 becomes 2.5.
        if (revengeRate > 0 && engine::Random::Range(0, 100) < revengeRate) {
            attackTimer += attackDelay;
            // A second, separate roll: at the default rate of 25, rolls 26 to 99 flinch, 74 in
            // 100.
            BalanceReport::Revenge(*Owner());
        } else if (toughRate < engine::Random::Range(0, 100)) {
            // Straight to the animator: currentAni keeps the animation to return to.
            if (myAni) myAni->ChangeAni(UnitAni::HIT);
        }
    }
    if (isGhost) StopGhost();
    StartRoutine(ShowHitColor());
}

engine::Routine UnitFSM::ShowHitColor()
{
    auto wait = engine::Seconds(hitDelay);
    co_await wait;
    // currentAni is read after the wait, so an animation set in the meantime is the one that
    // returns.
    ChangeAnimation(currentAni);
}

void UnitFSM::CancleDash()
{
    if (uType != UnitType::Player || curUnconType != UnControlType::ForceDash) return;
    isUnControl = false;
    isDash = false;
    curUnconType = UnControlType::None;
}

void UnitFSM::SetDisappear(bool show)
{
    if (myAni) myAni->SetBodyRenderer(show);
    if (auto* capsule = Owner()->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(show);
    if (myParam) myParam->isDead = !show;
    if (!show) {
        SetConditionIcon(ActionIcon::ActionList::None, false);
        StopAgent();
        stateHandler->SetState(static_cast<int>(State::NoState));
    }
    // Comes last so that StopAgent above still works on an enabled agent.
    if (agent) agent->SetEnabled(show);
}

void UnitFSM::SetCompleteTeleportDash()
{
    // Must come first: it clears isDead and enables the agent again before the unit moves. It
    // leaves the state at NoState, so both branches below have to set one.
    SetDisappear(true);
    ShowTeleportEffect();
    if (IsVaildEnemy(curEnemy.Get())) {
        InstantlyTurn(curTargetPos);
        stateHandler->SetState(static_cast<int>(State::Move));
    } else {
        stateHandler->SetState(static_cast<int>(State::Idle));
    }
}
