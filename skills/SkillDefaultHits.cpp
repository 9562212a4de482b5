// The hit entries and the three hit routines of the executor. A routine fixes its
// per-hit damage (and, for the areas, its centre and radius) when it starts; the
// single-target one reads the current target live, and every hit reads the status
// code and the strong-type fields live, so a newer launch recodes hits in progress.
#include <cmath>

#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"

namespace {

// Extra percentage points of the condition chance of the first hit after a forced step.
constexpr int32_t kForcedBonus = 60;
constexpr float kGroupFactor = 1.5f;

int32_t Ceil(float v) { return static_cast<int32_t>(std::ceil(v)); }

bool LiveUnit(const engine::SceneObject* unit, const CharacterParams* stats) {
    return unit && stats && !stats->isDead;
}

}  // namespace

void SkillDefault::PlayDefaultAttack(int32_t count, engine::SceneObject* hitTarget, const DamageData& dd) {
    if (!myParams || !Owner()->ActiveInHierarchy()) return;
    curTarget = hitTarget;
    curMonParam = hitTarget ? hitTarget->GetComponent<CharacterParams>() : nullptr;
    actorCount = count;
    if (dmgRange != 0.0f) {
        StartRoutine(DefaultGroupAttackPlay(true, dd));
    } else {
        StartRoutine(DefaultAttackPlay(dd));
    }
}

void SkillDefault::PlaySkillAttack(int32_t count, engine::SceneObject* hitTarget, const DamageData& dd) {
    curTarget = hitTarget;
    curMonParam = hitTarget ? hitTarget->GetComponent<CharacterParams>() : nullptr;
    actorCount = count;
    if (dd.buffStep >= 0) {
        SetBuffSkill(dd.buffStep, hitTarget);
        return;
    }
    if (dd.impRange != 0.0f) {
        StartRoutine(DefaultGroupAttackPlay(false, dd));
    } else {
        StartRoutine(DefaultAttackPlay(dd));
    }
}

void SkillDefault::PlayDefaultLocalAttack(int32_t count, glm::vec3 tPos, const DamageData& dd) {
    if (!Owner()->ActiveInHierarchy()) return;
    actorCount = count;
    StartRoutine(LocalAttackPlay(tPos, dd, true));
}

void SkillDefault::PlaySkillLocalAttack(int32_t count, glm::vec3 tPos, const DamageData& dd) {
    if (!Owner()->ActiveInHierarchy()) return;
    if (dd.buffStep >= 0) {
        // A buff's actor reports where it landed; its entry acts on the buff's own target.
        if (const AddBuffParam* e = GetBuffType(dd.buffStep)) SetBuffSkill(dd.buffStep, BuffTargetOf(*e));
        return;
    }
    actorCount = count;
    StartRoutine(LocalAttackPlay(tPos, dd, false));
}

int32_t SkillDefault::SplitPower(int32_t base) const {
    if (actorCount <= 0 || dmgCount <= 0) return 0;
    const int32_t d = base / actorCount / dmgCount;
    return d < 1 ? 1 : d;
}

bool SkillDefault::HitVictim(engine::SceneObject* victim, CharacterParams& stats, int32_t& d, int32_t pass,
                             const DamageData& dd, float knockRange, glm::vec3 knockPos) {
    CharacterParams* own = myParams.Get();
    UnitFSM* victimFsm = victim->GetComponent<UnitFSM>();
    if (own && own->missRate > 0 && engine::Random::Range(0, 100) < own->missRate) {
        if (victimFsm) victimFsm->ShowDamage(d, -10 - hitStatus % 10);
        return false;
    }
    if (pass == 0) {
        int32_t bonus = 0;
        if (own && own->forceConditionStep > 0) {
            // A dash scales the rest of this attack by its condition's power.
            if (own->forceConditionStep > 1 && dd.cData) d = Ceil(dd.cData->power * static_cast<float>(d));
            own->forceConditionStep = 0;
            bonus = kForcedBonus;
        }
        if (dd.cData && dd.cData->count > 0 && engine::Random::Range(0, 100) < dd.cData->rate + bonus) {
            dd.cData->knockRange = knockRange;
            dd.cData->knockPos = knockPos;
            SetPassiveAction(victim, dd);
        }
    }
    const BalanceReport::SkillHit kind(dd.skillType != 0 ? SkillTypeName(static_cast<SkillType>(dd.skillType))
                                                         : std::string_view());
    stats.SetEnemyAttack(StrongDamage(victimFsm, d), hitStatus, Owner());
    return true;
}

engine::Routine SkillDefault::DefaultAttackPlay(DamageData dd) {
    int32_t d = SplitPower(atkPower);
    if (d == 0) co_return;
    const int32_t passes = dmgCount;
    for (int32_t i = 0; i < passes; ++i) {
        engine::SceneObject* victim = curTarget.Get();
        CharacterParams* stats = curMonParam.Get();
        if (!LiveUnit(victim, stats)) co_return;
        // A miss moves on at once; one in pass 0 forgoes the attack's condition.
        if (!HitVictim(victim, *stats, d, i, dd, 1.0f, Owner()->Position())) continue;
        engine::Seconds wait(delay);
        co_await wait;
    }
}

engine::Routine SkillDefault::DefaultGroupAttackPlay(bool isDefault, DamageData dd) {
    if (!LiveUnit(curTarget.Get(), curMonParam.Get())) co_return;
    const int32_t d = SplitPower(atkPower);
    if (d == 0) co_return;
    const float impact = isDefault ? (myParams ? myParams->atkImpact : 0.0f) : dd.impRange;
    engine::Routine passes = AreaPasses(curTarget->Position(), kGroupFactor * impact, d, dd);
    co_await passes;
}

engine::Routine SkillDefault::LocalAttackPlay(glm::vec3 tPos, DamageData dd, bool isDefault) {
    const int32_t d = SplitPower(isDefault ? atkPower : dd.atkPower);
    if (d == 0) co_return;
    engine::Routine passes = AreaPasses(tPos, isDefault ? dmgRange : dd.impRange, d, dd);
    co_await passes;
}

engine::Routine SkillDefault::AreaPasses(glm::vec3 centre, float radius, int32_t d, DamageData dd) {
    const int32_t passes = dmgCount;
    const std::string tag = tTag;
    for (int32_t i = 0; i < passes; ++i) {
        engine::ColliderBuffer found;
        engine::Physics::OverlapSphere(centre, radius, *found);
        for (engine::Collider* c : *found) {
            engine::SceneObject* victim = c ? c->Owner() : nullptr;
            if (!victim || !victim->CompareTag(tag)) continue;
            CharacterParams* stats = victim->GetComponent<CharacterParams>();
            if (!LiveUnit(victim, stats)) continue;
            HitVictim(victim, *stats, d, i, dd, radius, centre);
        }
        engine::Seconds wait(delay);
        co_await wait;
    }
}
