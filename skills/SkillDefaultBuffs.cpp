// The fire of a buff skill: the choice of its target, the launch of its actors, and the
// dispatch of its entry by skill type to a self condition, a move or a group play.
#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "skills/SkillAction.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "skills/SpawnServant.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"

namespace {

// Fixed lengths for the dash and teleport conditions, independent of the entry's casting cycle.
constexpr float kDashDuration = 3.0f;
constexpr float kTeleportDuration = 0.5f;

}  // namespace

engine::SceneObject* SkillDefault::BuffTargetOf(const AddBuffParam& e) {
    engine::SceneObject* self = Owner();
    if (e.type != SkillType::RangeHeal || (e.buffSubId != 2 && e.buffSubId != 3)) return self;
    // Kind 3 heals the weakest other ally; kind 2 may pick the caster itself.
    const engine::SceneObject* excluded = e.buffSubId == 3 ? self : nullptr;
    engine::SceneObject* weakest = GameUtil::GetWeakestTarget(self->Position(), e.buffRange, self->Tag(), excluded);
    // With no ally found, the caster becomes the target, even for kind 3, which leaves it out of
    // the search.
    return weakest ? weakest : self;
}

// Two separate indices are at work: dd.buffStep picks the entry in abParam, effectId the launcher
// in skillEffA. A negative effectId means the skill has no actors, and its entry is applied at
// once.
void SkillDefault::SetBuffTarget(const DamageData& dd, int32_t effectId) {
    const AddBuffParam* e = GetBuffType(dd.buffStep);
    if (!e) return;
    engine::SceneObject* target = BuffTargetOf(*e);
    // Reads the entry before the play starts, since the play may move the list e points into.
    BalanceReport::Skill(SkillTypeName(e->type), *Owner(), target);
    if (effectId < 0) {
        SetBuffSkill(dd.buffStep, target);
        return;
    }
    // The actors' hits come back through PlaySkillAttack with the entry's index.
    if (SkillAction* launcher = BoundLauncher(effectId)) launcher->RunEffect(target, bulletTr.Get(), false, dd);
}

void SkillDefault::SetBuffSkill(int32_t step, engine::SceneObject* target) {
    if (!target) return;
    if (step < 0 || static_cast<size_t>(step) >= abParam.size()) {
        DebugUtil::LogWarningFormat("{0}: buff entry {1} of {2}; play skipped", Owner()->Name(), step, abParam.size());
        return;
    }
    // The group plays take their centre from curTarget, so it must be set before the dispatch.
    // This replaces the target left by the last attack.
    curTarget = target;
    actorCount = 1;
    // A copy: a play may add entries (and move the list) through the units it touches.
    const AddBuffParam e = abParam[static_cast<size_t>(step)];
    RunBuffType(step, e);
}

// The answer depends on curTarget, which SetBuffSkill sets beforehand. For a summon fired through
// SetBuffTarget that is the caster, so the check is made around the unit itself.
bool SkillDefault::CheckSpawnArea(int32_t) const {
    const engine::SceneObject* centre = curTarget.Get();
    if (!centre || !myParams) return false;
    return GameUtil::CheckValidAttackSight(centre->Position(), myParams->sightRange, tTag);
}

void SkillDefault::SelfCondition(SkillType type, float power, float duration, int32_t subType) {
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) {
        conditions->SetSelfCondition(type, power, duration, subType);
    }
}

// The kinds that act on the caster alone.
void SkillDefault::RunSelfBuff(int32_t step, const AddBuffParam& e) {
    UnitFSM* fsm = Owner()->GetComponent<UnitFSM>();
    CharacterParams* own = myParams.Get();
    // Draws a duration between half a casting cycle and upTo cycles. With a cycle of 10, a limit
    // of 0.75 gives 5 to 7.5 and a limit of 0.9 gives 5 to 9.
    const auto drawn = [&](float upTo) { return engine::Random::Range(0.5f * e.castCycle, upTo * e.castCycle); };
    switch (e.type) {
    case SkillType::Heal:
        if (own && e.buffSubId == 1) own->HealCalculate(e.buffPower);
        // Here targetNum is no cap on units, as it is in the group plays, but a value handed to
        // the regeneration.
        if (own && e.buffSubId == 2) own->RegenerateCalculate(e.buffPower, e.targetNum, drawn(0.75f));
        break;
    case SkillType::Berserk: SelfCondition(e.type, e.buffPower, drawn(0.75f), e.buffSubId); break;
    case SkillType::Dash:
    case SkillType::AddAttackDash:
        // 701 is the avatar's dash.
        if (fsm) fsm->SetDash(e.type == SkillType::AddAttackDash);
        SelfCondition(e.type, e.buffPower, kDashDuration, e.buffSubId);
        break;
    case SkillType::Getaway: SelfCondition(e.type, e.buffPower, drawn(0.9f), e.buffSubId); break;
    case SkillType::Rush: {
        const auto* conditions = Owner()->GetComponent<ConditionHandler>();
        // A rush fired during another is dropped whole: neither its parameters nor its condition
        // are renewed.
        if (conditions && conditions->CheckInRush()) break;
        if (fsm) fsm->SetRushParam(e.targetNum, e.buffSubId);
        // Lasts the full casting cycle, not a drawn part of it.
        SelfCondition(e.type, e.buffPower, e.castCycle, e.buffSubId);
        break;
    }
    case SkillType::TeleportDash:
        if (fsm) fsm->SetTeleportDash(e.buffRange);
        SelfCondition(e.type, 0.0f, kTeleportDuration, e.buffSubId);
        break;
    case SkillType::SpawnServant: {
        auto* summoner = Owner()->GetComponent<SpawnServant>();
        if (summoner && own && CheckSpawnArea(step)) summoner->RunSpawn(own->level, own->rank);
        break;
    }
    default: break;
    }
}

// Group kinds are handled here and everything else falls through to RunSelfBuff, which ignores
// types it doesn't know. A new group kind therefore needs its own case, or it would silently do
// nothing.
void SkillDefault::RunBuffType(int32_t step, const AddBuffParam& e) {
    switch (e.type) {
    case SkillType::RangeHeal:
        if (e.buffSubId == 1) {
            // A targetNum below 1 means no limit and has to take the uncapped play. The capped
            // walk counts down before it tests, so 0 would become -1 and stop it after the first
            // unit healed.
            if (e.targetNum < 1) {
                GroupHealPlay(step);
            } else {
                CountHealPlay(step);
            }
        } else if ((e.buffSubId == 2 || e.buffSubId == 3) && curTarget) {
            TargetHealPlay(step);
        }
        break;
    case SkillType::Shield: GroupShieldPlay(step); break;
    // The sign of the power picks the side: -0.2 is a curse on units with the target tag, while
    // 0.2 or 0 goes to the caster's own side.
    case SkillType::Bless: GroupBlessingPlay(step, e.buffSubId, e.buffPower < 0.0f); break;
    case SkillType::RangeDebuff: GroupDebuffPlay(step); break;
    case SkillType::RangeBuff: GroupBuffPlay(step); break;
    case SkillType::RangeDespell:
        // Kind 1 frees the caster's own side from control effects; kinds 2 to 4 strip buffs,
        // shields and regeneration from the enemy side. Other values do nothing.
        switch (e.buffSubId) {
        case 1: GroupDespellPlay(step); break;
        case 2: GroupAntiBuffPlay(step); break;
        case 3: GroupAntiShieldPlay(step); break;
        case 4: GroupAntiRegenerationPlay(step); break;
        default: break;
        }
        break;
    case SkillType::ElementAttackBuff: GroupElementBuffPlay(step); break;
    case SkillType::ElementDefenseCurse: GroupElementCursePlay(step); break;
    default: RunSelfBuff(step, e); break;
    }
}
