/*
 * Starts, times and ends the main condition of a unit, and drives its side timers from the frame
 * update. A setter records the condition's type in lastPassiveAction or lastSelfAction, clears the
 * other, and stores the length as eCount ticks of eTick seconds. The Start methods then apply
 * colours, effects, stat entries and forced states, and note in isUncontrol and isBuff what has to
 * be undone. RunCondition counts the ticks and hands over to ResetCondition, which undoes the
 * condition by those two flags. Since the stat layer and the effect handles are shared by
 * successive conditions, the old one's buff has to be stopped before the new one writes its own.
 */
#include "units/ConditionHandler.h"

#include <glm/geometric.hpp>

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "stage/MainUpdate.h"
#include "units/CharacterParams.h"
#include "units/UnitAni.h"
#include "units/UnitEffector.h"

namespace {

using Action = SkillHandler::ReturnAction;
using Uncontrol = UnitFSM::UnControlType;

// Buff type numbers of the element and condition layer.
enum BuffType { kAtkPower = 1, kAtkSpeed = 2, kAtkRange = 3, kAtkCri = 4, kMoveSpeed = 5, kMiss = 8 };
// Body size kinds of an applied layer.
enum SizeKind { kKeepSize = 0, kBig = 1, kSmall = 2, kLarge = 3 };

// A roll from 0 to 99 below this makes a named unit ignore an on-hit condition, so about 5 in 100
// get through.
constexpr int kNamedIgnoreBelow = 95;
// Counted in frames, not seconds: a rush ends on the tenth frame in a row without movement.
constexpr int kRushStillChecks = 9;
constexpr float kSamePointDistance = 0.00001f;

}  // namespace

// Binding happens on the first call, but the named flag is taken over on every call, so a reused
// unit can change it.
void ConditionHandler::SetInit(bool named)
{
    if (!isLoaded) InitLoad();
    isNamed = named;
}

// Marked as loaded even when the unit has no behaviour; uEffect then stays empty and the Start
// methods go on without particle effects.
void ConditionHandler::InitLoad()
{
    if (UnitFSM* fsm = Fsm()) uEffect = fsm->uEffect;
    isLoaded = true;
}

UnitFSM* ConditionHandler::Fsm() const { return Owner() ? Owner()->GetComponent<UnitFSM>() : nullptr; }
CharacterParams* ConditionHandler::Stats() const { return ownStats.Of(Owner()); }
// A unit without a stat component counts as alive, so its conditions still run out by time.
bool ConditionHandler::IsDead() const
{
    const CharacterParams* stats = Stats();
    return stats && stats->isDead;
}

// Answers for on-hit conditions. A Getaway also forces Avoid, yet gives false here, because a self
// condition sets lastPassiveAction to None.
bool ConditionHandler::CheckUncontrolState(UnitFSM::UnControlType type) const
{
    if (!isRun) return false;
    switch (type) {
    case Uncontrol::Stun: return lastPassiveAction == Action::Stun;
    case Uncontrol::Freeze: return lastPassiveAction == Action::Freeze;
    case Uncontrol::Avoid: return lastPassiveAction == Action::Fear;
    default: return false;
    }
}

// Replaces the main condition with an on-hit one. The same type landing again while it is held is
// dropped, so repeated hits neither extend nor strengthen it.
void ConditionHandler::SetPassiveCondition(int32_t dmg, const ConditionData& cd)
{
    if (lastPassiveAction != Action::None && lastPassiveAction == cd.addType) return;
    // The rush attack stops even when the condition is then resisted.
    if (lastSelfAction == SkillType::Rush) StopRushAttack();
    float duration = cd.duration;
    if (isNamed) {
        if (engine::Random::Range(0, 100) < kNamedIgnoreBelow) return;
        duration *= 0.5f;
    }
    // Guards the two divisions below against zero. eCount keeps the raw count, so a condition with
    // count 0 ends at the next RunCondition instead of lasting one tick.
    const int32_t count = cd.count > 0 ? cd.count : 1;
    eDuration = duration;
    eCount = cd.count;
    timer = 0.0f;
    num = 0;
    lastSelfAction = SkillType::None;
    // The product is cut to a whole number first and then divided as integers, so fractions are
    // lost twice. With power 0.5, dmg 101, count 4 and a duration of 6 seconds, 50.5 becomes 50,
    // each tick deals 12 (48 in all, not 50) and eTick is 1.5.
    ePower = static_cast<int32_t>(cd.power * static_cast<float>(dmg)) / count;
    eTick = duration / static_cast<float>(count);
    lastPassiveAction = cd.addType;
    // Both stops have to come before StartPassiveLooks: they halt the old start effect while
    // ccStunEff still points at it and clear the old stat entries, and they would otherwise wipe
    // what the new condition sets.
    if (isUncontrol) StopStun();
    if (isBuff) StopBuff();
    StartPassiveLooks(cd.addType, cd);
    BalanceReport::Condition(ActionName(cd.addType), *Owner());
}

// Applies the visible and numeric side of an on-hit condition. conditionEle becomes the source
// element of the tick damage, with 0 for kinds without one. The per-tick damage worked out by the
// caller stays in force except for Stun, which zeroes it.
void ConditionHandler::StartPassiveLooks(SkillHandler::ReturnAction type, const ConditionData& cd)
{
    UnitEffector* fx = uEffect.Get();
    switch (type) {
    case Action::Burn:
        conditionEle = 1;
        Tint(fireC);
        PlayTick(fx ? fx->ccBurst.Get() : nullptr);
        // Burn and Freeze share the same burst effect, so its colour has to be set each time one
        // of them starts.
        Recolour(ccEff.Get(), {1.0f, 0.0f, 0.0f, 1.0f});
        break;
    case Action::Freeze:
        conditionEle = 2;
        Tint(iceC);
        Force(Uncontrol::Freeze);
        PlayTick(fx ? fx->ccBurst.Get() : nullptr);
        Recolour(ccEff.Get(), {0.0f, 0.0f, 1.0f, 1.0f});
        PlayStart(fx ? fx->ice.Get() : nullptr);
        isUncontrol = true;
        break;
    case Action::Stun:
        conditionEle = 3;
        Untint();
        Force(Uncontrol::Stun);
        ePower = 0;
        PlayStart(fx ? fx->stun.Get() : nullptr);
        // Without this, RunCondition would replay the tick effect of an earlier condition at the
        // end of the stun.
        ccEff = nullptr;
        isUncontrol = true;
        break;
    case Action::Blind:
        conditionEle = 4;
        Tint(blindC);
        Layer(kMiss, static_cast<float>(cd.subRate));
        Apply(kKeepSize);
        PlayStart(fx ? fx->blind.Get() : nullptr);
        ccEff = nullptr;
        isBuff = true;
        break;
    case Action::Curse:
        conditionEle = 5;
        Tint(curseC);
        Layer(kAtkSpeed, -0.5f);
        Layer(kMoveSpeed, -0.5f);
        AniSpeed(0.5f);
        Apply(kSmall);
        PlayStart(fx ? fx->curse.Get() : nullptr);
        ccEff = nullptr;
        isBuff = true;
        break;
    case Action::Fear:
        conditionEle = 0;
        Tint(curseC);
        Layer(kMoveSpeed, -0.3f);
        AniSpeed(0.7f);
        Apply(kKeepSize);
        Force(Uncontrol::Avoid);
        PlayStart(fx ? fx->curse.Get() : nullptr);
        ccEff = nullptr;
        // Fear sets both flags, so its end releases the forced state and also clears the speed
        // entry.
        isUncontrol = true;
        isBuff = true;
        break;
    case Action::Poison:
        conditionEle = 0;
        Tint(poisonC);
        PlayTick(fx ? fx->poison.Get() : nullptr);
        break;
    case Action::Slow:
        conditionEle = 0;
        Tint(slowC);
        Layer(kMoveSpeed, -0.8f);
        AniSpeed(0.3f);
        Apply(kKeepSize);
        PlayStart(fx ? fx->slow.Get() : nullptr);
        ccEff = nullptr;
        isBuff = true;
        break;
    case Action::NearSight:
        conditionEle = 0;
        Layer(kAtkRange, -cd.power);
        Apply(kKeepSize);
        PlayStart(fx ? fx->downSight.Get() : nullptr);
        ccEff = nullptr;
        isBuff = true;
        break;
    default:
        // None and the kinds the engine does not run: only the type is recorded.
        if (type == Action::None) conditionEle = 0;
        return;
    }
    isRun = true;
}

// Replaces the main condition with one the unit puts on itself, lasting a single tick of bDuration
// without damage. A running TeleportDash accepts no replacement; it has to end through
// ResetCondition first.
void ConditionHandler::SetSelfCondition(SkillType bAction, float bPower, float bDuration, int32_t subType)
{
    if (lastSelfAction == bAction || lastSelfAction == SkillType::TeleportDash) return;
    if (lastSelfAction == SkillType::Rush) {
        StopRushAttack();
        // Also clears isUncontrol, so a Dash, Getaway or Fusion that follows a rush is not turned
        // away by the check below.
        StopStun();
    }
    if (isRun) {
        // Rush and TeleportDash break out of whatever is running, even a stun, while Dash, Getaway
        // and Fusion are refused as long as the unit is under a forced state.
        if (bAction == SkillType::Rush || bAction == SkillType::TeleportDash) {
            ResetCondition();
        } else if (isUncontrol && (bAction == SkillType::Dash || bAction == SkillType::Getaway ||
                                   bAction == SkillType::Fusion)) {
            return;
        }
    }
    eCount = 1;
    eTick = bDuration;
    buffPower = bPower;
    ePower = 0;
    lastPassiveAction = Action::None;
    timer = 0.0f;
    num = 0;
    lastSelfAction = bAction;
    if (isBuff) StopBuff();
    conditionEle = 0;
    StartSelfLooks(bAction, bPower, subType);
    BalanceReport::Condition(SkillTypeName(bAction), *Owner());
}

// Applies a self condition's stat entries, animation speed, icon and forced state. It relies on
// the caller having set eTick and stopped the previous buff.
void ConditionHandler::StartSelfLooks(SkillType bAction, float p, int32_t subType)
{
    switch (bAction) {
    case SkillType::Berserk:
        StartBerserk(p, subType);
        isBuff = true;
        break;
    case SkillType::Dash:
    case SkillType::AddAttackDash:
        // The animation runs at p itself, not 1 + p.
        Layer(kMoveSpeed, p);
        AniSpeed(p);
        Apply(kKeepSize);
        isBuff = true;
        break;
    case SkillType::Getaway: {
        // A power of 0 stands for the default of 0.3, which gives an animation speed of 1.3.
        const float v = p == 0.0f ? 0.3f : p;
        Layer(kMoveSpeed, v);
        AniSpeed(1.0f + v);
        Apply(kKeepSize);
        if (subType == 2 || subType == 3) {
            Force(Uncontrol::AvoidCave);
        } else if (subType == 1) {
            Force(Uncontrol::Avoid);
        }
        Icon(ActionIcon::ActionList::Avoid, false);
        isUncontrol = true;
        isBuff = true;
        break;
    }
    case SkillType::Fusion:
        Layer(kMoveSpeed, 0.3f);
        AniSpeed(1.3f);
        Apply(kKeepSize);
        Icon(ActionIcon::ActionList::Blink, false);
        isUncontrol = true;
        isBuff = true;
        break;
    case SkillType::Revive:
        isRevive = true;
        // Copies the duration into a side timer of its own, so the countdown no longer depends on
        // the main condition, which may be replaced meanwhile.
        reviveTimer = eTick;
        Icon(ActionIcon::ActionList::Fear, false);
        isUncontrol = false;
        isBuff = false;
        break;
    case SkillType::Rush:
        Layer(kMoveSpeed, p);
        AniSpeed(2.0f);
        Apply(kKeepSize);
        Force(Uncontrol::Rush);
        Icon(ActionIcon::ActionList::Angry, false);
        isUncontrol = true;
        isBuff = true;
        break;
    case SkillType::TeleportDash:
        isUncontrol = true;
        isBuff = false;
        break;
    default:
        // Ghost, decomposition and the rest: only the type is recorded.
        return;
    }
    isRun = true;
}

// subType picks which stats the power p raises; an unlisted one changes the body size alone. The
// caller sets isBuff in either case, so the size is undone at the end.
void ConditionHandler::StartBerserk(float p, int32_t subType)
{
    UnitEffector* fx = uEffect.Get();
    int effect = 0;
    switch (subType) {
    case 1:
        Layer(kAtkPower, p);
        Layer(kAtkSpeed, p);
        Apply(kBig);
        Tint(redBuffC);
        effect = 1;
        break;
    case 2:
        Layer(kAtkPower, p);
        Apply(kLarge);
        Tint(orangeBuffC);
        effect = 1;
        break;
    case 3:
        // The critical entry is in whole percent, cut rather than rounded: p 0.255 gives 25.
        Layer(kAtkCri, static_cast<float>(static_cast<int32_t>(p * 100.0f)));
        Apply(kLarge);
        Tint(yellowBuffC);
        effect = 4;
        break;
    case 4:
        Layer(kAtkSpeed, p);
        Layer(kMoveSpeed, p);
        AniSpeed(1.0f + p);
        Apply(kLarge);
        Tint(greenBuffC);
        effect = 3;
        break;
    default:
        Apply(kBig);
        break;
    }
    if (effect > 0 && fx) fx->ShowBuffTargetEffect(effect);
}

// Shared start of group buffs and debuffs. True means that the old buff is gone and the caller
// should write its entries; writing them on a repeated cast as well would add them to the layer a
// second time.
bool ConditionHandler::StartGroupCast(SkillType bAction, float bPower, float bDuration)
{
    const bool repeated = lastSelfAction == bAction;
    eCount = 1;
    eTick = bDuration;
    buffPower = bPower;
    ePower = 0;
    timer = 0.0f;
    num = 0;
    // A repeated cast only restarts the duration and keeps the first cast's entries.
    if (repeated) return false;
    lastSelfAction = bAction;
    lastPassiveAction = Action::None;
    if (isBuff) StopBuff();
    return true;
}

// Entries are written for buffId 1 alone. A bPower of 0.4 gives -0.4 attack and -0.2 move speed,
// with the animation at 0.8.
void ConditionHandler::SetDebuffCondition(SkillType bAction, float bPower, int32_t buffId, float bDuration)
{
    if (!StartGroupCast(bAction, bPower, bDuration) || buffId != 1) return;
    BalanceReport::Condition(SkillTypeName(bAction), *Owner());
    Layer(kAtkPower, -bPower);
    Layer(kMoveSpeed, -0.5f * bPower);
    AniSpeed(1.0f - 0.5f * bPower);
    Apply(kSmall);
    Icon(ActionIcon::ActionList::Fear, false);
    if (UnitEffector* fx = uEffect.Get()) fx->ShowDespellEffect(5);
    isRun = true;
    isBuff = true;
}

void ConditionHandler::SetBuffCondition(SkillType bAction, float bPower, int32_t buffId, float bDuration)
{
    if (!StartGroupCast(bAction, bPower, bDuration)) return;
    BalanceReport::Condition(SkillTypeName(bAction), *Owner());
    StartBuffId(buffId, bPower);
}

// Id 4 raises the critical rate and id 2 attack and move speed. Other ids return before isRun is
// set, so they start no timing of their own.
void ConditionHandler::StartBuffId(int32_t buffId, float p)
{
    UnitEffector* fx = uEffect.Get();
    if (buffId == 4) {
        Layer(kAtkCri, static_cast<float>(static_cast<int32_t>(p * 100.0f)));
        Tint(yellowBuffC);
        Apply(kLarge);
        if (fx) fx->ShowBuffTargetEffect(4);
    } else if (buffId == 2) {
        Layer(kAtkSpeed, p);
        Layer(kMoveSpeed, p);
        AniSpeed(1.0f + p);
        Apply(kLarge);
        Icon(ActionIcon::ActionList::Joyfull, true);
        if (fx) fx->ShowBuffTargetEffect(3);
    } else {
        return;
    }
    isRun = true;
    isBuff = true;
}

// Clearing timer and num gives the rush its whole eTick again. With stop the answer is false
// although a rush was ended, since nothing was restarted.
bool ConditionHandler::ResetRushTime(bool stop)
{
    if (lastSelfAction != SkillType::Rush) return false;
    if (stop) {
        ResetCondition();
        return false;
    }
    timer = 0.0f;
    num = 0;
    return true;
}

// Ends the main condition and leaves the side timers alone. The behaviour or the executor is told
// first, because which call is due depends on lastSelfAction, which is cleared right after.
void ConditionHandler::ResetCondition()
{
    UnitFSM* fsm = Fsm();
    if (lastSelfAction == SkillType::TeleportDash && fsm) {
        fsm->SetCompleteTeleportDash();
    } else if (lastSelfAction == SkillType::Rush) {
        StopRushAttack();
    } else if (lastSelfAction == SkillType::AddAttackDash && fsm) {
        fsm->CancleDash();
    }
    lastSelfAction = SkillType::None;
    lastPassiveAction = Action::None;
    isRun = false;
    if (isUncontrol) StopStun();
    if (isBuff) StopBuff();
    Untint();
}

void ConditionHandler::StopStun()
{
    if (UnitFSM* fsm = Fsm()) fsm->SetUncontrol(false, Uncontrol::None);
    StopStartEffect();
    isUncontrol = false;
}

// Clears the whole element and condition layer, not single entries, and returns body size and
// animation speed to normal.
void ConditionHandler::StopBuff()
{
    if (CharacterParams* stats = Stats()) stats->RunElementBuffs(true, kKeepSize);
    AniSpeed(1.0f);
    Icon(ActionIcon::ActionList::None, false);
    StopStartEffect();
    isBuff = false;
}

// While the start is being held, no timer here advances, so conditions keep their full remaining
// time.
void ConditionHandler::Update()
{
    if (MainUpdate::HoldsForStart()) return;
    const float dt = engine::Time::DeltaTime();
    if (isRun) RunCondition(dt);
    if (isRegen) RunRegenerate(dt);
    if (isShield) RunShield(dt);
    if (isRevive) RunRevive(dt);
    if (ringBuffStep > 0) RundAttackBuff(dt);
    if (isBless) RunBlessing(dt);
}

// Ticks fire on the frame after the timer reaches eTick. With eTick 1 and frames of 0.4 seconds,
// three frames bring the timer to 1.2, the fourth fires the tick and carries 0.2 over, and after
// the last tick the next frame does the reset.
void ConditionHandler::RunCondition(float dt)
{
    const bool rushing = lastSelfAction == SkillType::Rush;
    // Death ends the main condition at once, except a TeleportDash, which runs out its time.
    // CheckRushInvalid counts frames as a side effect, so it should be called once per frame and
    // only during a rush.
    if ((IsDead() && lastSelfAction != SkillType::TeleportDash) || num >= eCount ||
        (rushing && CheckRushInvalid())) {
        ResetCondition();
        return;
    }
    if (timer < eTick) {
        timer += dt;
        return;
    }
    ++num;
    timer -= eTick;
    if (ccEff) ccEff->Play();
    // Conditions without damage stop here; their tick effect has been played and the tick counted.
    if (ePower <= 0) return;
    if (CharacterParams* stats = Stats()) stats->SetSelfAttack(ePower, conditionEle);
    if (UnitFSM* fsm = Fsm()) fsm->ShowHitEffect(-1);
}

// Compares the position with the last one that differed. Movement stores the new position and
// restarts the count, so only an unbroken run of still frames ends the rush.
bool ConditionHandler::CheckRushInvalid()
{
    const glm::vec3 position = Owner()->Position();
    if (glm::distance(position, lastPos) < kSamePointDistance) {
        ++rushCheck;
    } else {
        rushCheck = 0;
        lastPos = position;
    }
    return rushCheck > kRushStillChecks;
}

// Looks and numbers go through the behaviour, the stats and the effect holder; each
// may be absent on a bare unit.
void ConditionHandler::Tint(const glm::vec4& colour)
{
    if (UnitFSM* fsm = Fsm()) fsm->SetConditionColor(colour, true);
}

void ConditionHandler::Untint()
{
    if (UnitFSM* fsm = Fsm()) fsm->SetConditionColor(glm::vec4{1.0f}, false);
}

void ConditionHandler::Icon(ActionIcon::ActionList kind, bool once)
{
    if (UnitFSM* fsm = Fsm()) fsm->SetConditionIcon(kind, once);
}

void ConditionHandler::AniSpeed(float v)
{
    UnitFSM* fsm = Fsm();
    if (fsm && fsm->myAni) fsm->myAni->ChangeAniSpeed(v);
}

void ConditionHandler::Layer(int32_t type, float value)
{
    if (CharacterParams* stats = Stats()) stats->CalElementBuffs(type, value);
}

void ConditionHandler::Apply(int32_t size)
{
    if (CharacterParams* stats = Stats()) stats->RunElementBuffs(false, size);
}

void ConditionHandler::Force(UnitFSM::UnControlType type)
{
    if (UnitFSM* fsm = Fsm()) fsm->SetUncontrol(true, type);
}

// Takes over the handle even when the effect is null, so an earlier effect has to be stopped
// beforehand or StopStartEffect can no longer reach it.
void ConditionHandler::PlayStart(engine::ParticleSystem* effect)
{
    ccStunEff = effect;
    if (effect) effect->Play();
}

// Only stores the effect; RunCondition plays it, so the first burst comes with the first tick and
// not at the start.
void ConditionHandler::PlayTick(engine::ParticleSystem* effect)
{
    ccEff = effect;
}

void ConditionHandler::Recolour(engine::ParticleSystem* effect, glm::vec4 colour)
{
    if (effect) effect->startColor = colour;
}

// The skill executor owns the rush attack; a unit without one has nothing to stop.
void ConditionHandler::StopRushAttack() {
    if (SkillDefault* executor = Owner()->GetComponent<SkillDefault>()) executor->StopRushAttack();
}

void ConditionHandler::StopStartEffect()
{
    if (ccStunEff) ccStunEff->Stop();
}
