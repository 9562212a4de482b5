/*
 * Turns one attack of a unit into blows on its victims. A roll fills the striker's DamageData,
 * which then either goes to the unit's SkillDefault or is struck directly through one of two
 * coroutines, one for a single target and one for an area. Both split the power over the blows,
 * roll for a miss, try the condition on the first blow and pause between blows. They read the
 * unit, its stats and the DamageData through plain pointers after each pause, so all three must
 * outlive the routine.
 */
#include "units/UnitStrike.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/memory/Kept.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "skills/SkillDefault.h"
#include "skills/SkillHandler.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace strike {
namespace {

constexpr const char* kMeleeEffect = "skill_meele";
// Long-range units deal reduced damage to units of this set type.
constexpr int8_t kRangeResistSet = 8;
constexpr float kLongRange = 2.0f;
// Extra percentage points of the condition chance after a forced dash or ghost.
constexpr int32_t kForcedBonus = 60;

SkillDefault* Executor(const Striker& s) { return s.unit->Owner()->GetComponent<SkillDefault>(); }

int32_t Ceil(float v) { return static_cast<int32_t>(std::ceil(v)); }

bool Missed(const Striker& s) { return s.stats->missRate > 0 && engine::Random::Range(0, 100) < s.stats->missRate; }

// Needs a condition in s.dd, which both routines check first. The range and origin of the knock
// are written into it before the executor receives the data.
void ApplyCondition(const Striker& s, engine::SceneObject* victim, float knockRange) {
    ConditionData& c = *s.dd->cData;
    c.knockRange = knockRange;
    c.knockPos = s.unit->Owner()->Position();
    if (SkillDefault* skill = Executor(s)) skill->SetPassiveAction(victim, *s.dd);
}

// The strong-type rule, then the hit itself.
void Hit(const Striker& s, engine::SceneObject* victim, CharacterParams& params, int32_t p) {
    const int32_t blow = SkillDefault::StrongBlow(*s.unit->Owner(), victim->GetComponent<UnitFSM>(),
                                                  s.unit->strongType, s.unit->strongPower, p);
    // A named object, so it lasts until the function returns and covers the SetEnemyAttack call
    // below; an unnamed temporary would be gone before it. Skill type 0 gets an empty label.
    const BalanceReport::SkillHit kind(s.dd->skillType != 0 ? SkillTypeName(static_cast<SkillType>(s.dd->skillType))
                                                            : std::string_view());
    params.SetEnemyAttack(blow, HitStatus(s.dd->benefit, s.onesDigit), s.unit->Owner());
}

void ShowMiss(const Striker& s, engine::SceneObject* victim, int32_t p) {
    if (UnitFSM* fsm = victim->GetComponent<UnitFSM>()) fsm->ShowDamage(p, MissStatus(s.onesDigit));
}

bool HasCondition(const DamageData& dd) { return dd.cData && dd.cData->count > 0; }

}  // namespace

void CopyStats(UnitFSM& unit, const CharacterParams& stats) {
    unit.sightDistance = stats.sightRange;
    unit.attackDistance = stats.attackRange;
    unit.blindDistance = stats.blindRange;
    // The stat called speed is used as a delay: the unit's attack timer counts up to it, so a
    // larger value means slower attacks.
    unit.attackDelay = stats.atkSpeed;
    unit.moveSpeed = stats.moveSpeed;
}

void InitExecutor(UnitFSM& unit, const CharacterParams& stats) {
    SkillDefault* skill = unit.Owner()->GetComponent<SkillDefault>();
    if (!skill) return;
    // Init comes before the early returns, so units without an effect of their own, melee ones
    // included, still get a prepared executor.
    skill->Init(unit.uType);
    if (stats.sPrefab.empty() || stats.sPrefab == kMeleeEffect) return;
    // The name becomes part of a template path below, so it is checked before it is joined.
    if (!SkillHandler::IsPlainPrefab(stats.sPrefab)) {
        DebugUtil::LogError("Skill effect name refused: \"" + stats.sPrefab + "\"");
        return;
    }
    const engine::SceneObject* original = engine::Templates::Load("Effect/skill/" + stats.sPrefab);
    if (!original) {
        DebugUtil::LogWarning("No skill effect " + stats.sPrefab);
        return;
    }
    const GameManager* world = GameManager::instance.Get();
    skill->InitEffector(engine::Instantiate(original, world ? world->GetEffContainer() : nullptr));
}

void Engage(UnitFSM& unit, engine::SceneObject* enemy, bool help) {
    // Without help the enemy is dereferenced here, so it must not be null.
    if (!help) {
        if (UnitFSM* other = enemy->GetComponent<UnitFSM>()) other->AttackReaction(unit.Owner());
    }
    // The target is set before the calls below, so that the check on the current target and the
    // move see the new enemy.
    unit.curEnemy = enemy;
    unit.CheckCurTargetAgressive();
    unit.CancleGimmick();
    unit.ChangeStateMove();
    if (unit.isReadyChase) {
        unit.SetConditionIcon(ActionIcon::ActionList::Chase, true);
        unit.isReadyChase = false;
    }
}

int32_t BlowPower(int32_t power, int32_t atkCount) {
    if (atkCount <= 0) return 0;
    const int32_t p = power / atkCount;
    // The division drops the remainder: 10 over 3 blows gives 3 each, 9 in all. A power of 1 over
    // 3 blows gives 0, raised to 1, so the attack deals 3.
    return p < 2 ? 1 : p;
}

// Benefit 2 from the player's side gives 21, from the other side 20. Misses give -11 and -10, so
// for a benefit of zero or more the sign tells them apart.
int32_t HitStatus(int32_t benefit, int32_t onesDigit) { return benefit * 10 + onesDigit; }

int32_t MissStatus(int32_t onesDigit) { return -10 - onesDigit; }

bool EndsSkillDash(const UnitFSM& unit) {
    return unit.isDash && unit.curUnconType != UnitFSM::UnControlType::ForceDash;
}

bool InReach(const UnitFSM& unit) {
    const engine::SceneObject* target = unit.curEnemy.Get();
    if (!target) return false;
    // Measured between the two object positions, not between body surfaces. An attack distance of
    // 1.5 still reaches a target at 2.0.
    const float distance = glm::distance(unit.Owner()->Position(), target->Position());
    return distance <= unit.attackDistance + kReachSlack;
}

DamageData Roll(CharacterParams& stats, const CharacterParams& enemy) {
    // A range of exactly 2.0 does not count as long.
    const bool reduced = stats.attackRange > kLongRange && enemy.setType == kRangeResistSet;
    DamageData dd = stats.GetAttackPower(enemy.GetEnemyElementCurse(stats.element), reduced);
    dd.atkPower = dd.power;
    return dd;
}

bool HandBasicAttack(const Striker& s, engine::SceneObject* target) {
    const std::string& effect = s.stats->sPrefab;
    if (effect.empty()) return false;
    if (effect != kMeleeEffect) {
        if (SkillDefault* skill = Executor(s)) skill->SetDefaultAttack(target, s.unit->attackDelay, *s.dd);
        // True tells the caller not to strike as well, since the executor now has the attack.
        return true;
    }
    if (s.unit->uEffect) s.unit->uEffect->ShowMeeleEffect(s.stats->meeleSkill);
    return false;
}

namespace {

DamageData SkillRoll(CharacterParams& stats, const CharacterParams& enemy, const RepeatSkillData& r) {
    DamageData dd = Roll(stats, enemy);
    // Only atkPower is scaled, and the fraction is cut off: power 125 with a factor of 1.5 gives
    // 187, while dd.power stays 125.
    dd.atkPower = static_cast<int32_t>(r.power * static_cast<float>(dd.power));
    dd.impRange = r.range;
    dd.buffStep = -1;
    dd.cData = r.cData;
    return dd;
}

// The whole record is reset first, so nothing of an earlier attack, such as its power or
// condition, travels with the buff.
void HandBuff(const Striker& s, const RepeatSkillData& r) {
    *s.dd = DamageData{};
    s.dd->buffStep = r.buffStep;
    if (SkillDefault* skill = Executor(s)) skill->SetBuffTarget(*s.dd, r.effectId);
}

bool PlayDirectEffects(const Striker& s, const RepeatSkillData& r, engine::SceneObject* target) {
    UnitEffector* own = s.unit->uEffect.Get();
    if (own) own->ShowSlamEffect();
    // A negative effect id marks a skill without an executor effect, which the caller strikes
    // directly. The slam effect above plays in both cases.
    if (r.effectId >= 0) return false;
    if (own && r.meeleId < 1) {
        const UnitFSM* victim = target->GetComponent<UnitFSM>();
        const UnitEffector* body = victim ? victim->uEffect.Get() : nullptr;
        own->ShowClawEffect(body ? body->GetBodyPosition() : target->Position());
    } else if (own) {
        own->ShowMeeleEffect(r.meeleId);
    }
    return true;
}

void HandEffectSkill(const Striker& s, const RepeatSkillData& r, engine::SceneObject* target, bool ranged) {
    SkillDefault* skill = Executor(s);
    if (!skill) return;
    const float speed = s.unit->attackDelay;
    switch (r.atkType) {
    case 0:
        skill->SetSkillA(target, speed, *s.dd, r.effectId);
        break;
    case 1:
        skill->SetSkillSelfAttack(speed, *s.dd, r.effectId);
        break;
    case 2:
        // Without ranged, kind 2 hands nothing over, and SkillBlow still returns false.
        if (ranged) skill->SetSkillSelfRange(target, speed, *s.dd, r.effectId);
        break;
    default:
        break;
    }
}

}  // namespace

bool SkillBlow(const Striker& s, const RepeatSkillData& r, engine::SceneObject* target, CharacterParams* enemy,
               bool ranged) {
    // Buffs come before the target check because they need no enemy. The attack path leaves *s.dd
    // untouched until it has both a target and its stats.
    if (r.isBuff) {
        HandBuff(s, r);
        return false;
    }
    if (!target || !enemy) return false;
    BalanceReport::Skill(SkillTypeName(r.type), *s.unit->Owner(), target);
    *s.dd = SkillRoll(*s.stats, *enemy, r);
    if (PlayDirectEffects(s, r, target)) return true;
    HandEffectSkill(s, r, target, ranged);
    return false;
}

engine::Routine Blows(Striker s, int32_t power) {
    int32_t p = BlowPower(power, s.atkCount);
    // The first target is remembered so that a switch during a pause ends the attack instead of
    // carrying its remaining blows to the new enemy.
    const engine::Ref<engine::SceneObject> target = s.unit->curEnemy;
    for (int32_t i = 0; i < s.atkCount; ++i) {
        engine::SceneObject* victim = s.unit->curEnemy.Get();
        if (!victim || victim != target.Get()) co_return;
        CharacterParams* params = victim->GetComponent<CharacterParams>();
        if (!params || params->isDead) co_return;
        if (Missed(s)) {
            ShowMiss(s, victim, p);
            // A miss goes to the next blow without the pause. A miss on blow 0 also forfeits the
            // condition, which is tried on that blow only.
            continue;
        }
        if (i == 0 && HasCondition(*s.dd)) {
            int32_t bonus = 0;
            if (s.stats->forceConditionStep > 0) {
                // A dash scales every blow of this attack by the condition's power.
                if (s.stats->forceConditionStep > 1) p = Ceil(s.dd->cData->power * static_cast<float>(p));
                // The forced step is used up here even if the condition then fails. Step 1 only
                // adds the bonus; a higher step also scales p, so 3 with a condition power of 1.5
                // becomes 5. With a rate of 50 the bonus makes 110, which is certain.
                s.stats->forceConditionStep = 0;
                bonus = kForcedBonus;
            }
            if (engine::Random::Range(0, 100) < bonus + s.dd->cData->rate) {
                ApplyCondition(s, victim, s.stats->attackRange);
            }
        }
        Hit(s, victim, *params, p);
        co_await engine::Seconds(kBlowInterval);
    }
}

// The tag is taken by value because the coroutine reads it after its pauses; a reference could
// outlive the caller's string.
engine::Routine Volleys(Striker s, int32_t power, float impactRange, glm::vec3 centre, std::string victimTag) {
    const int32_t p = BlowPower(power, s.atkCount);
    const float range = impactRange == 0.0f ? s.stats->atkImpact : impactRange;
    // Victims may be destroyed between volleys, so they are kept as Refs and looked up again for
    // each blow.
    engine::KeptList<engine::Ref<engine::SceneObject>> gathered;
    {
        // The inner block ends the buffer's life before the first co_await, so it is not held
        // through the pauses.
        engine::ColliderBuffer found;
        engine::Physics::OverlapSphere(centre, range, *found);
        for (engine::Collider* c : *found) gathered.emplace_back(c->Owner());
    }
    for (int32_t i = 0; i < s.atkCount; ++i) {
        for (const engine::Ref<engine::SceneObject>& ref : gathered) {
            engine::SceneObject* victim = ref.Get();
            if (!victim || !victim->CompareTag(victimTag)) continue;
            CharacterParams* params = victim->GetComponent<CharacterParams>();
            if (!params || params->isDead) continue;
            if (Missed(s)) {
                ShowMiss(s, victim, p);
                continue;
            }
            if (i == 0 && HasCondition(*s.dd) && engine::Random::Range(0, 100) < s.dd->cData->rate) {
                ApplyCondition(s, victim, range);
            }
            Hit(s, victim, *params, p);
        }
        // The pause is per volley, not per victim: a miss or a dead victim only skips to the next
        // one.
        co_await engine::Seconds(kBlowInterval);
    }
}

}  // namespace strike
