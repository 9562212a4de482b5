// The side timers of the condition engine: shield, blessing, regeneration, revive
// countdown and element ring, and the breaks and resets that end them.
#include "engine/object/SceneObject.h"
#include "skills/SkillKinds.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitEffector.h"

namespace {

// Bounds the element check and sizes the colour table, so a new element needs a colour as well.
constexpr int kElementCount = 5;

void StopEffect(engine::ParticleSystem* effect)
{
    if (effect) effect->Stop();
}

}  // namespace

void ConditionHandler::SetElementRingBuff(int32_t element, float bPower, float bDuration, bool buff)
{
    // An element outside 1 to 5 leaves a running ring as it is, and the check keeps element - 1
    // inside the colour table.
    if (element < 1 || element > kElementCount) return;
    CharacterParams* stats = Stats();
    // The stat change of the old ring is taken off before the new one is set, whichever kind
    // either is.
    if (ringBuffStep > 0 && stats) stats->ResetAttackBuff();
    ringBuffTimer = bDuration;
    UnitEffector* fx = uEffect.Get();
    ringEff = fx ? fx->GetRingBuffEffect(buff) : nullptr;
    // The stats get whole points, with the fraction cut off: bPower 0.255 becomes 25.
    const int32_t v = static_cast<int32_t>(bPower * 100.0f);
    if (buff) {
        ringBuffStep = 1;
        if (stats) stats->SetAttackElementBuff(element - 1, v);
        Icon(ActionIcon::ActionList::Charm, true);
    } else {
        ringBuffStep = 2;
        if (stats) stats->SetElementDefenseCurse(element - 1, v);
        Icon(ActionIcon::ActionList::Fear, true);
    }
    const glm::vec4 colours[kElementCount] = {fireC, iceC, poisonC, blindC, curseC};
    // Elements count from 1 and the table from 0, so element 3 gets poisonC.
    const glm::vec4& colour = colours[element - 1];
    Tint(colour);
    if (ringEff) {
        ringEff->startColor = colour;
        ringEff->Play();
    }
}

void ConditionHandler::StopRingBuff()
{
    if (CharacterParams* stats = Stats()) stats->ResetAttackBuff();
    Untint();
    StopEffect(ringEff.Get());
    ringBuffStep = 0;
}

void ConditionHandler::SetShield(int32_t type, float duration, float power)
{
    // The old effect is stopped before shieldEff is overwritten, since afterwards nothing here
    // could reach it.
    if (isShield) StopEffect(shieldEff.Get());
    if (CharacterParams* stats = Stats()) stats->SetShield(type, power);
    UnitEffector* fx = uEffect.Get();
    shieldEff = fx ? fx->GetShieldEffect(type) : nullptr;
    if (shieldEff) shieldEff->Play();
    isShield = true;
    shieldTimer = duration;
}

// Ends the effect and the flag but not the shield in the stats; RunShield and
// ForceResetAllCondition stop that one themselves just before calling this.
void ConditionHandler::StopShield()
{
    StopEffect(shieldEff.Get());
    isShield = false;
}

void ConditionHandler::BreakShield()
{
    Icon(ActionIcon::ActionList::Silence, true);
    if (UnitEffector* fx = uEffect.Get()) fx->ShowDespellEffect(1);
    // The shield ends at the next frame.
    shieldTimer = -1.0f;
}

void ConditionHandler::SetBlessing(int32_t type, float power, float duration)
{
    if (isBless) StopEffect(blessEff.Get());
    blessType = type;
    if (type < 0 || type > 4) {
        StopEffect(blessEff.Get());
        blessType = 0;
        blessTimer = 0.0f;
        isBless = false;
        return;
    }
    CharacterParams* stats = Stats();
    // Type 0 is how a blessing ends: RunBlessing and ForceResetAllCondition both come through
    // here, so the stat reset sits in one place.
    if (type == 0) {
        if (stats) stats->ResetBlessing();
        StopEffect(blessEff.Get());
        blessTimer = 0.0f;
        isBless = false;
        return;
    }
    if (stats) {
        if (type == 1) {
            stats->SetDefensePower(power);
        } else if (type == 2) {
            stats->SetAddHealPower(power);
        } else {
            stats->SetAddAttackPower(power);
        }
    }
    // Odd numbers raise, the even number after each lowers.
    const int32_t aura = (type == 1 ? 1 : type == 2 ? 3 : 5) + (power > 0.0f ? 0 : 1);
    // Type 2 with power -0.2 gives aura 3 + 1 = 4, and types 3 and 4 share 5 and 6. A power of
    // exactly 0 counts as lowering.
    UnitEffector* fx = uEffect.Get();
    blessEff = fx ? fx->GetAroundEffect(aura) : nullptr;
    if (blessEff) blessEff->Play();
    blessTimer = duration;
    isBless = true;
}

void ConditionHandler::SetRegenerate(int32_t amount, int32_t hNum, float hDuration)
{
    // Also guards the division below; a regeneration already running goes on untouched.
    if (hNum <= 0) return;
    healAmount = amount;
    healCount = hNum;
    healTimer = 0.0f;
    // amount is given at each heal, not shared out: amount 10, hNum 3 and hDuration 6 heal 10
    // about every 2, 30 in total.
    healTick = hDuration / static_cast<float>(hNum);
    isRegen = true;
}

void ConditionHandler::BreakRegeneration()
{
    Icon(ActionIcon::ActionList::Silence, true);
    if (UnitEffector* fx = uEffect.Get()) fx->ShowDespellEffect(1);
    // isRegen stays set until RunRegenerate finds the count at 0 and clears it.
    healCount = 0;
}

// The main condition goes whatever its kind, helpful ones included, while a ring goes just when it
// is a curse. BreakBuff does the same for the attack ring.
void ConditionHandler::SetDespell()
{
    Icon(ActionIcon::ActionList::Joyfull, true);
    if (UnitEffector* fx = uEffect.Get()) fx->ShowDespellEffect(2);
    ResetCondition();
    if (ringBuffStep == 2) StopRingBuff();
}

// Call this before SetDespell or BreakBuff, which clear the fields it reads. The setters clear one
// of the two main fields when they fill the other, so a poison with a curse ring, asked with ring
// 2, gives two names.
std::string ConditionHandler::HeldConditions(int32_t ring) const
{
    std::string names;
    const auto add = [&names](std::string_view name) {
        if (!names.empty()) names += '+';
        names += name;
    };
    if (lastPassiveAction != SkillHandler::ReturnAction::None) add(ActionName(lastPassiveAction));
    if (lastSelfAction != SkillType::None) add(SkillTypeName(lastSelfAction));
    if (ring != 0 && ringBuffStep == ring) {
        add(SkillTypeName(ring == 1 ? SkillType::ElementAttackBuff : SkillType::ElementDefenseCurse));
    }
    return names;
}

void ConditionHandler::BreakBuff()
{
    Icon(ActionIcon::ActionList::Silence, true);
    if (CharacterParams* stats = Stats()) stats->BreakForceCondition();
    if (UnitEffector* fx = uEffect.Get()) fx->ShowDespellEffect(1);
    ResetCondition();
    if (ringBuffStep == 1) StopRingBuff();
}

void ConditionHandler::ForceResetAllCondition()
{
    ResetCondition();
    healCount = 0;
    isRegen = false;
    // The stats are told as well, because StopShield ends just the effect and the flag.
    if (isShield) {
        if (CharacterParams* stats = Stats()) stats->StopShield();
        StopShield();
    }
    if (isBless) SetBlessing(0, 0.0f, 0.0f);
}

void ConditionHandler::RunRegenerate(float dt)
{
    // After the last heal the count is 0, so the regeneration ends one frame later.
    if (IsDead() || healCount <= 0) {
        isRegen = false;
        return;
    }
    // Unlike the main condition, the tick timer restarts from 0 at each heal.
    if (healTimer < healTick) {
        healTimer += dt;
        return;
    }
    --healCount;
    healTimer = 0.0f;
    if (CharacterParams* stats = Stats()) stats->SetHeal(healAmount);
}

void ConditionHandler::RunShield(float dt)
{
    // The timer may fall below 0; the frame after that, or the first frame after death, ends the
    // shield.
    if (!IsDead() && shieldTimer > 0.0f) {
        shieldTimer -= dt;
        return;
    }
    if (CharacterParams* stats = Stats()) stats->StopShield();
    StopShield();
}

void ConditionHandler::RunRevive(float dt)
{
    // There is no death check as in the other side timers, since this countdown has to go on for a
    // dead unit.
    if (reviveTimer > 0.0f) {
        reviveTimer -= dt;
        return;
    }
    // Both names are cleared before the behaviour revives the unit, so it comes back with no main
    // condition on record.
    lastSelfAction = SkillType::None;
    lastPassiveAction = SkillHandler::ReturnAction::None;
    StopStartEffect();
    if (UnitFSM* fsm = Fsm()) fsm->RunRevive();
    isRevive = false;
}

void ConditionHandler::RundAttackBuff(float dt)
{
    if (!IsDead() && ringBuffTimer > 0.0f) {
        ringBuffTimer -= dt;
        return;
    }
    StopRingBuff();
}

void ConditionHandler::RunBlessing(float dt)
{
    if (!IsDead() && blessTimer > 0.0f) {
        blessTimer -= dt;
        return;
    }
    // Type 0 resets the blessing in the stats, stops its effect and clears isBless, so this does
    // not run again.
    SetBlessing(0, 0.0f, 0.0f);
}
