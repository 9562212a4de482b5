// The group plays of the buff entries: one sphere query around the play's centre, a
// filter and an effect per unit, a cap on the units affected and a one-shot circle
// around the caster when the play touched anyone.
#include <string>
#include <vector>

#include "core/CommonUtil.h"
#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "skills/CircleProjection.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"

namespace {

using Draw = CircleProjection::DrawType;

constexpr float kMeleeReach = 2.0f;
constexpr float kBossCurseShare = 0.3f;

struct GroupRule {
    bool enemySide = false;
    bool shuffle = true;
    bool capped = true;
    Draw circle = Draw::None;
    // Shown even when nobody was affected.
    bool circleAlways = false;
};

// A unit in the circle, alive at the moment of its effect.
struct Member {
    engine::SceneObject& object;
    CharacterParams& stats;
    ConditionHandler* conditions;
};

// Walks the circle of entry `step` by `rule`; `apply(member, entry)` returns whether it
// affected the unit. A capped walk stops once targetNum units were affected, one at least.
template <class Apply>
void WalkGroup(SkillDefault& executor, int32_t step, const GroupRule& rule, Apply apply) {
    const AddBuffParam* entry = executor.GetBuffType(step);
    engine::SceneObject* centre = executor.curTarget.Get();
    if (!entry || !centre) return;
    // A copy: an effect may reach back into the caster and add entries.
    const AddBuffParam e = *entry;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(centre->Position(), e.buffRange, *found);
    if (rule.shuffle) CommonUtil::ShuffleArray(*found);
    const std::string tag = rule.enemySide ? executor.tTag : executor.Owner()->Tag();
    int32_t left = e.targetNum;
    int32_t affected = 0;
    for (engine::Collider* c : *found) {
        engine::SceneObject* unit = c ? c->Owner() : nullptr;
        if (!unit || !unit->CompareTag(tag)) continue;
        CharacterParams* stats = unit->GetComponent<CharacterParams>();
        if (!stats || stats->isDead) continue;
        Member m{*unit, *stats, unit->GetComponent<ConditionHandler>()};
        if (!apply(m, e)) continue;
        ++affected;
        if (rule.capped && --left <= 0) break;
    }
    if (affected == 0 && !rule.circleAlways) return;
    if (UnitFSM* fsm = executor.Owner()->GetComponent<UnitFSM>()) fsm->SetLateCircle(rule.circle, e.buffRange);
}

// The balance log's line for a buff that landed on a unit.
void Landed(const Member& m, const AddBuffParam& e) { BalanceReport::Condition(SkillTypeName(e.type), m.object); }

// The same for a dispel or a break, with the names of what it took off.
void Removed(const Member& m, const AddBuffParam& e, std::string_view what) {
    BalanceReport::Removed(SkillTypeName(e.type), m.object, what.empty() ? std::string_view("nothing") : what);
}

// A duration drawn from `from` to `to` casting periods.
float Periods(const AddBuffParam& e, float from, float to) {
    return engine::Random::Range(from * e.castCycle, to * e.castCycle);
}

}  // namespace

int32_t SkillDefault::ElementHeal(int32_t h, int32_t el) const {
    return el == OwnElement() ? h : ReduceHealAmount(h);
}

void SkillDefault::CountHealPlay(int32_t step) {
    WalkGroup(*this, step, {false, false, true, Draw::RangeHeal}, [&](Member& m, const AddBuffParam& e) {
        if (m.stats.CheckMaxHp()) return false;
        m.stats.SetHeal(ElementHeal(e.healPower, m.stats.element));
        return true;
    });
}

void SkillDefault::GroupHealPlay(int32_t step) {
    WalkGroup(*this, step, {false, false, false, Draw::RangeHeal, true}, [&](Member& m, const AddBuffParam& e) {
        m.stats.SetHeal(ElementHeal(e.healPower, m.stats.element));
        return true;
    });
}

void SkillDefault::TargetHealPlay(int32_t step) {
    const AddBuffParam* e = GetBuffType(step);
    engine::SceneObject* target = curTarget.Get();
    CharacterParams* stats = target ? target->GetComponent<CharacterParams>() : nullptr;
    if (!e || !stats || stats->isDead) return;
    stats->SetHeal(ElementHeal(e->healPower, stats->element));
}

void SkillDefault::GroupDebuffPlay(int32_t step) {
    WalkGroup(*this, step, {true, true, true, Draw::CursePower}, [&](Member& m, const AddBuffParam& e) {
        if (m.stats.isBoss || !m.conditions) return false;
        m.conditions->SetDebuffCondition(e.type, e.buffPower, e.buffSubId, Periods(e, 0.5f, 0.75f));
        return true;
    });
}

void SkillDefault::GroupBuffPlay(int32_t step) {
    WalkGroup(*this, step, {false, true, true, Draw::BuffSpeed}, [&](Member& m, const AddBuffParam& e) {
        if (!m.conditions) return false;
        m.conditions->SetBuffCondition(e.type, e.buffPower, e.buffSubId, Periods(e, 0.5f, 0.75f));
        return true;
    });
}

void SkillDefault::GroupElementBuffPlay(int32_t step) {
    WalkGroup(*this, step, {false, true, true, Draw::AntiBuff}, [&](Member& m, const AddBuffParam& e) {
        if (!m.conditions || m.stats.element != e.buffSubId) return false;
        m.conditions->SetElementRingBuff(e.buffSubId, e.buffPower, Periods(e, 1.0f, 1.5f), true);
        Landed(m, e);
        return true;
    });
}

void SkillDefault::GroupElementCursePlay(int32_t step) {
    WalkGroup(*this, step, {true, true, true, Draw::CursePower}, [&](Member& m, const AddBuffParam& e) {
        if (!m.conditions) return false;
        float duration = Periods(e, 1.0f, 1.5f);
        if (m.stats.isBoss) duration *= kBossCurseShare;
        m.conditions->SetElementRingBuff(e.buffSubId, e.buffPower, duration, false);
        Landed(m, e);
        return true;
    });
}

void SkillDefault::GroupDespellPlay(int32_t step) {
    WalkGroup(*this, step, {false, true, true, Draw::AntiMeze}, [](Member& m, const AddBuffParam& e) {
        if (!m.conditions || !m.conditions->isUncontrol) return false;
        const std::string held = m.conditions->HeldConditions(2);
        m.conditions->SetDespell();
        Removed(m, e, held);
        return true;
    });
}

void SkillDefault::GroupAntiBuffPlay(int32_t step) {
    WalkGroup(*this, step, {true, true, true, Draw::AntiBuff}, [](Member& m, const AddBuffParam& e) {
        if (m.stats.isBoss || !m.conditions || !m.conditions->CheckBuffCondition()) return false;
        const std::string held = m.conditions->HeldConditions(1);
        m.conditions->BreakBuff();
        Removed(m, e, held);
        return true;
    });
}

void SkillDefault::GroupAntiShieldPlay(int32_t step) {
    WalkGroup(*this, step, {true, true, true, Draw::AntiMeze}, [](Member& m, const AddBuffParam& e) {
        if (m.stats.isBoss || !m.conditions || !m.conditions->isShield) return false;
        m.conditions->BreakShield();
        Removed(m, e, SkillTypeName(SkillType::Shield));
        return true;
    });
}

void SkillDefault::GroupAntiRegenerationPlay(int32_t step) {
    WalkGroup(*this, step, {true, true, true, Draw::AntiMeze}, [](Member& m, const AddBuffParam& e) {
        if (m.stats.isBoss || !m.conditions || !m.conditions->isRegen) return false;
        m.conditions->BreakRegeneration();
        Removed(m, e, "Regeneration");
        return true;
    });
}

void SkillDefault::GroupShieldPlay(int32_t step) {
    WalkGroup(*this, step, {false, true, true, Draw::AntiMeze}, [&](Member& m, const AddBuffParam& e) {
        if (!m.conditions) return false;
        m.conditions->SetShield(e.buffSubId, Periods(e, 0.5f, 0.75f), e.buffPower);
        // These kinds return a share of the blow; the share is the entry's power.
        if (e.buffSubId == 3 || e.buffSubId == 4) m.stats.SetShieldPower(e.buffPower);
        return true;
    });
}

void SkillDefault::GroupBlessingPlay(int32_t step, int32_t subType, bool enemy) {
    const AddBuffParam* entry = GetBuffType(step);
    if (!entry) return;
    // 0 blesses every unit found.
    const GroupRule rule{enemy, true, entry->targetNum != 0, Draw::AntiMeze};
    WalkGroup(*this, step, rule, [&](Member& m, const AddBuffParam& e) {
        if (!m.conditions) return false;
        // A curse finds every enemy; a blessing of attack picks melee or ranged allies.
        if (!enemy && subType == 3 && m.stats.attackRange > kMeleeReach) return false;
        if (!enemy && subType == 4 && m.stats.attackRange <= kMeleeReach) return false;
        m.conditions->SetBlessing(e.buffSubId, e.buffPower, Periods(e, 0.5f, 0.75f));
        Landed(m, e);
        return true;
    });
}
