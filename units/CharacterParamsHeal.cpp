// After a hit and when healed: death, the skills that fire once at death, below a
// hit-point share or within a distance of the target, the trigger skills that then keep
// firing as buffs, heals, regeneration and revival.
#include <algorithm>
#include <cmath>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "skills/SkillDefault.h"
#include "skills/SkillHandler.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

constexpr float kDashMinDistance = 2.0f;

int32_t Cut(float v) { return static_cast<int32_t>(v); }

bool IsShieldWithPower(int32_t kind) { return kind == 3 || kind == 4; }

}  // namespace

// Settles curHp after SetEnemyAttack has lowered it: either death, or the skills waiting for a low
// hit-point share. Each trigger is cleared before its skill plays, so a nested call cannot start
// the same one twice.
void CharacterParams::UpdateAfterReceiveAttack() {
    // skhs grows as slots register, while skUses is rebuilt in ResetSkillAction. A slot added
    // since then has no trigger yet and is passed over.
    const size_t n = std::min(skhs.size(), skUses.size());
    if (curHp <= 0) {
        // Set before the death skills run, so that a hit they cause on this unit returns at once
        // in SetEnemyAttack.
        isDead = true;
        curHp = 0;
        // The death skills run before anyone hears of the death.
        for (size_t i = 0; i < n; ++i) {
            if (skUses[i] != SkillUse::OnceDead) continue;
            skUses[i] = SkillUse::None;
            if (SkillHandler* slot = skhs[i].Get()) PlayOnceLiveSkillAction(*slot, static_cast<int>(i));
        }
        deadEvent.Invoke();
        return;
    }
    hitEvent.Invoke();
    // A unit without maximum hit points counts as full, which also avoids dividing by zero.
    const float share = maxHp > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        SkillHandler* slot = skhs[i].Get();
        // The share must be strictly below the slot's rate: 50 of 200 hit points is 0.25 and fires
        // a rate of 0.3, while a rate of 0.25 does not fire.
        if (!slot || share >= slot->rate) continue;
        if (skUses[i] == SkillUse::OnceLive) {
            skUses[i] = SkillUse::None;
            PlayOnceLiveSkillAction(*slot, static_cast<int>(i));
        }
        if (skUses[i] == SkillUse::RepeatTimeTrigger) {
            // This slot leaves the trigger list for good until the next reset; from here
            // PlayTriggerSkillAction hands it to the behaviour, which repeats it.
            skUses[i] = SkillUse::None;
            PlayTriggerSkillAction(*slot, static_cast<int>(i));
        }
    }
}

void CharacterParams::UpdateRecieveDistance(float distance) {
    // Tested before any trigger is cleared, so a locked unit keeps its distance skills armed for a
    // later call.
    if (isSkillLock) return;
    UnitFSM* fsm = Fsm();
    const size_t n = std::min(skhs.size(), skUses.size());
    for (size_t i = 0; i < n; ++i) {
        SkillHandler* slot = skhs[i].Get();
        if (!slot || skUses[i] != SkillUse::OnceDistance) continue;
        bool met = false;
        switch (slot->sType) {
        case SkillType::SpawnCheckDistance: met = distance < attackRange; break;
        case SkillType::TeleportDash: met = distance < slot->range; break;
        // A dash needs room as well as sight: with a sightRange of 10 it starts at 6 but not at
        // 1.5, nor at exactly 2.
        case SkillType::Dash: met = distance > kDashMinDistance && distance < sightRange; break;
        default: break;
        }
        if (!met) continue;
        skUses[i] = SkillUse::None;
        if (fsm) fsm->StopGetDistanceFromTarget();
        PlayOnceLiveSkillAction(*slot, static_cast<int>(i));
        // Comes after the action, which sets the dash condition through SelfCondition.
        if (fsm && slot->sType == SkillType::Dash) fsm->SetDash(false);
    }
}

void CharacterParams::ShieldFor(const SkillHandler& slot, float duration) {
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) {
        conditions->SetShield(slot.subIndex, duration, slot.power);
    }
    // CharacterParams::SetShield stores the kind and amount but not the share that CalHp and the
    // reflection multiply by, so it is kept here for the two kinds that use it.
    if (IsShieldWithPower(slot.subIndex)) shieldPower = slot.power;
}

void CharacterParams::SelfCondition(const SkillHandler& slot, float duration) {
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) {
        conditions->SetSelfCondition(slot.sType, slot.power, duration, slot.subIndex);
    }
}

// Runs a skill once from a trigger that the caller has already cleared. The index is the slot's
// position in skhs; the behaviour receives it for skills that finish later, and RunRevive,
// RunFusion and RunAvoidCave take such an index to find the slot again.
void CharacterParams::PlayOnceLiveSkillAction(SkillHandler& slot, int index) {
    if (isSkillLock) return;
    BalanceReport::Skill(SkillTypeName(slot.sType), *Owner(), Owner());
    UnitFSM* fsm = Fsm();
    ConditionHandler* conditions = Owner()->GetComponent<ConditionHandler>();
    switch (slot.sType) {
    case SkillType::Heal:
        if (slot.subIndex == 1) SetHeal(Cut(slot.power * static_cast<float>(forcePower)));
        if (slot.subIndex == 2) RegenerateCalculate(slot.power, slot.count, slot.duration);
        break;
    case SkillType::Shield: ShieldFor(slot, slot.duration); break;
    case SkillType::Bless:
        if (conditions) conditions->SetBlessing(slot.subIndex, slot.power, slot.duration);
        break;
    case SkillType::Berserk:
    case SkillType::Dash: SelfCondition(slot, slot.duration); break;
    case SkillType::Getaway:
        if (fsm && (slot.subIndex == 2 || slot.subIndex == 3)) fsm->SetCaveAvoidParam(index);
        // The length is drawn between half and nine tenths of the slot's duration, so a duration
        // of 10 lasts 5 to 9.
        SelfCondition(slot, engine::Random::Range(0.5f * slot.duration, 0.9f * slot.duration));
        break;
    case SkillType::Fusion:
        SelfCondition(slot, slot.duration);
        if (fsm) fsm->SetFusionParam(slot.range, slot.duration, index);
        break;
    case SkillType::Revive:
        SelfCondition(slot, slot.duration);
        if (fsm) fsm->SetRevieParam(index);
        break;
    case SkillType::Rush:
        if (fsm) fsm->SetRushParam(slot.count, slot.subIndex);
        SelfCondition(slot, slot.duration);
        break;
    case SkillType::Decomposition: slot.SetChangeMonsterDecomposition(); break;
    case SkillType::TeleportDash:
        if (fsm) fsm->SetTeleportDash(slot.range);
        SelfCondition(slot, slot.duration);
        break;
    case SkillType::Explosion: PlayExplosion(slot, Cut(slot.power * static_cast<float>(forcePower))); break;
    // A bomb is an explosion at three times the attack. The tripling comes before the cut: power
    // 1.5 with forcePower 100 gives 450.
    case SkillType::Bomb: PlayExplosion(slot, Cut(slot.power * static_cast<float>(forcePower) * 3.0f)); break;
    case SkillType::SpawnCheckDistance: slot.SetChangeMonsterSpawn(); break;
    case SkillType::SpawnCheckLife: slot.SetServantMonsterSpawn(Owner()->Position()); break;
    default: break;
    }
}

// Builds a separate DamageData instead of using dd, so the grade and passive kept for ordinary
// attacks are not disturbed. The condition comes from the slot, not from the unit's psv fields.
DamageData CharacterParams::SlotHit(const SkillHandler& slot, int32_t attack) const {
    DamageData hit;
    hit.atkPower = attack;
    hit.el = element;
    hit.impRange = slot.range;
    // A trap's or a blast's hits are damage, never a buff entry's.
    hit.buffStep = -1;
    hit.skillType = static_cast<int32_t>(slot.sType);
    hit.cData = slot.cData;
    return hit;
}

void CharacterParams::PlayExplosion(const SkillHandler& slot, int32_t attack) {
    const engine::SceneObject* self = Owner();
    // Centres the blast on the first child when there is one, otherwise on the unit's own
    // position.
    const glm::vec3 at = self->ChildCount() > 0 ? self->Child(0)->Position() : self->Position();
    if (auto* executor = self->GetComponent<SkillDefault>()) executor->PlayExplosionAttack(at, slot.count, SlotHit(slot, attack));
    UnitFSM* fsm = Fsm();
    if (fsm && fsm->uEffect) fsm->uEffect->ShowExplosionEffect(element);
}

// The parameters are filled before the behaviour is told. They live in the single aBuffParam of
// the unit, so a later slot overwrites those of an earlier one.
void CharacterParams::TurnIntoBuffSlot(SkillHandler& slot) {
    SetBuffParam(slot);
    if (UnitFSM* fsm = Fsm()) fsm->SetUnitSkill(slot, UnitFSM::UnitSkillType::Buff, true);
}

// Applies the effect at once and then, for the buff kinds, passes the slot to the behaviour to go
// on repeating. The two added attacks have no immediate effect and are only registered, without
// buff parameters.
void CharacterParams::PlayTriggerSkillAction(SkillHandler& slot, int index) {
    (void)index;
    if (isSkillLock) return;
    BalanceReport::Skill(SkillTypeName(slot.sType), *Owner(), Owner());
    // Draws a length from half the duration up to the given share. A duration of 8 with 0.75 gives
    // 4 to 6. Heal and Rush use the full duration instead.
    const auto drawn = [&](float upTo) { return engine::Random::Range(0.5f * slot.duration, upTo * slot.duration); };
    ConditionHandler* conditions = Owner()->GetComponent<ConditionHandler>();
    UnitFSM* fsm = Fsm();
    switch (slot.sType) {
    case SkillType::Heal:
        if (slot.subIndex == 2) RegenerateCalculate(slot.power, slot.targetNum, slot.duration);
        if (slot.subIndex == 1) SetHeal(Cut(slot.power * static_cast<float>(forcePower)));
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::Shield:
        ShieldFor(slot, drawn(0.75f));
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::Bless:
        if (conditions) conditions->SetBlessing(slot.subIndex, slot.power, drawn(0.75f));
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::Berserk:
        SelfCondition(slot, drawn(0.75f));
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::Getaway:
        SelfCondition(slot, drawn(0.9f));
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::Rush:
        if (fsm) fsm->SetRushParam(slot.count, slot.subIndex);
        SelfCondition(slot, slot.duration);
        TurnIntoBuffSlot(slot);
        break;
    case SkillType::AddAttackNova:
        if (fsm) fsm->SetUnitSkill(slot, UnitFSM::UnitSkillType::AttackNova, false);
        break;
    case SkillType::AddAttackRange:
        if (fsm) fsm->SetUnitSkill(slot, UnitFSM::UnitSkillType::AttackRange, false);
        break;
    default: break;
    }
}

void CharacterParams::HealCalculate(float factor) { SetHeal(Cut(static_cast<float>(forcePower) * factor)); }

// Rounds up where HealCalculate cuts: 5 percent of 250 is 12.5 and heals 13.
void CharacterParams::ExtraHealCalculate(int32_t percent) {
    SetHeal(static_cast<int32_t>(std::ceil(static_cast<float>(maxHp) * 0.01f * static_cast<float>(percent))));
}

// Splits a total evenly over the ticks in whole numbers, dropping the remainder: 100 over 8 ticks
// is 12 each, 96 in all. The floor of 1 means a small total can heal more than its sum, as 5 over
// 8 ticks gives 8.
void CharacterParams::RegenerateCalculate(float factor, int32_t ticks, float duration) {
    // Also guards the division below.
    if (ticks <= 0) return;
    const int32_t perTick = std::max(1, Cut(static_cast<float>(forcePower) * factor) / ticks);
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) conditions->SetRegenerate(perTick, ticks, duration);
}

// Answers null for an index out of range and for a slot that no longer exists, and logs both, so
// callers only need to test the pointer.
SkillHandler* CharacterParams::SlotAt(int index) const {
    SkillHandler* slot = index >= 0 && static_cast<size_t>(index) < skhs.size() ? skhs[static_cast<size_t>(index)].Get() : nullptr;
    if (!slot) DebugUtil::LogErrorFormat("no skill slot {0} on the unit", index);
    return slot;
}

// Brings the unit back with a share of maxHp. Hit points start from 0 so that the heal alone
// decides the result, and isDead is cleared because a dead unit ignores every hit.
void CharacterParams::RunRevive(int index) {
    const SkillHandler* found = SlotAt(index);
    if (!found) return;
    const SkillHandler& slot = *found;
    curHp = 0;
    isDead = false;
    SetHeal(Cut(slot.power * static_cast<float>(maxHp)));
    if (UnitFSM* fsm = Fsm()) fsm->AddToWorldRevive();
    --reviveCount;
    // Arms the death trigger again while revivals remain. A count of 2 drops to 1 at the first
    // revival and arms once more; at the second it reaches 0 and the next death is final.
    if (reviveCount > 0 && static_cast<size_t>(index) < skUses.size()) skUses[static_cast<size_t>(index)] = SkillUse::OnceDead;
}

void CharacterParams::RunDecomposition(int index) {
    if (SkillHandler* slot = SlotAt(index)) slot->SetChangeMonsterDecomposition();
}

void CharacterParams::RunFusion(int index) {
    if (SkillHandler* slot = SlotAt(index)) slot->SetChangeMonsterFusion();
}

// The replacement is requested first, then this unit is sent through the normal damage path. When
// the damage gets through, it dies with its events but shows no number or hit effect.
void CharacterParams::RunAvoidCave(int index) {
    SkillHandler* slot = SlotAt(index);
    if (!slot) return;
    slot->SetChangeAvoidCaveMonster();
    SetEnemyAttack(kForceKillDamage, kSilentKillStatus, nullptr);
}
