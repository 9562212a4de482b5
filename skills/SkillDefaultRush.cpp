// The executor's services that go through no launcher: the rush hits of a charging
// unit, the explosion around a point at its unit's death, and the looping actors.
#include <cmath>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "skills/BulletAction.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"

namespace {

// A rush sphere is this many capsule radii wide, measured from the unit's position: a capsule of
// radius 0.5 reaches 0.6, a little past its own body.
constexpr float kRushReach = 1.2f;

// A living unit of `tag` behind the collider, or null.
CharacterParams* LiveVictim(const engine::Collider* c, const std::string& tag) {
    engine::SceneObject* victim = c ? c->Owner() : nullptr;
    if (!victim || !victim->CompareTag(tag)) return nullptr;
    CharacterParams* stats = victim->GetComponent<CharacterParams>();
    return stats && !stats->isDead ? stats : nullptr;
}

// Ends a loop actor by setting its duTime to 0 and leaves the object in place. Null, or an object
// without a BulletAction, is passed over, so the stop methods need no checks of their own.
void EndActor(engine::SceneObject* actor) {
    if (BulletAction* bullet = actor ? actor->GetComponent<BulletAction>() : nullptr) bullet->duTime = 0.0f;
}

}  // namespace

// Rounds the half up, so a positive heal stays at least 1: 7 becomes 4 and 1 stays 1.
int32_t SkillDefault::ReduceHealAmount(int32_t power) {
    return static_cast<int32_t>(std::ceil(0.5f * static_cast<float>(power)));
}

// power is the added fraction, and the result is rounded up: d 50 with power 0.25 gives 62.5, so
// 63. A null victim or a type that does not match gets d back unchanged, and the report is told
// only of a real change.
int32_t SkillDefault::StrongBlow(const engine::SceneObject& caster, const UnitFSM* victim, int8_t type, float power,
                                 int32_t d) {
    if (!victim || !victim->CheckMatchType(type)) return d;
    const int32_t raised = static_cast<int32_t>(std::ceil((1.0f + power) * static_cast<float>(d)));
    if (raised != d) BalanceReport::Raised(SkillTypeName(SkillType::StrongType), caster, *victim->Owner(), d, raised);
    return raised;
}

int32_t SkillDefault::StrongDamage(const UnitFSM* victimFsm, int32_t d) const {
    return StrongBlow(*Owner(), victimFsm, strongType, strongPower, d);
}

void SkillDefault::PlayRushAttack() {
    CharacterParams* own = myParams.Get();
    if (!own || !Owner()->ActiveInHierarchy()) return;
    // The roll takes the element bonus against the unit's own element.
    const DamageData roll = own->GetAttackPower(own->element, false);
    // Packs two facts in one number: the ones digit is the player side, the tens carry the
    // benefit. A player's roll with benefit 2 gives 21; the miss display in HitVictim reads back
    // the ones digit.
    hitStatus = (isPlayer ? 1 : 0) + 10 * roll.benefit;
    // Integer halving: 75 becomes 37, and a roll of 1 becomes 0, which RushAttackPlay lifts to 1.
    atkPower = roll.power / 2;
    const auto* capsule = Owner()->GetComponent<engine::CapsuleCollider>();
    const float rushRange = kRushReach * (capsule ? capsule->radius : 0.0f);
    // Must be set before the routine starts, since its loop tests the flag first and would
    // otherwise end without a hit.
    isRush = true;
    StartRoutine(RushAttackPlay(rushRange));
}

// Each pass deals the full d to every victim in reach; nothing is divided by a count. The damage
// and radius are fixed at the start, and the loop runs until isRush is cleared or the unit dies.
engine::Routine SkillDefault::RushAttackPlay(float rushRange) {
    const int32_t d = atkPower < 1 ? 1 : atkPower;
    while (isRush) {
        const CharacterParams* own = myParams.Get();
        // Checked anew after each wait, because the unit can die or lose its params in between.
        // Clearing the flag keeps it in step with the ended routine.
        if (!own || own->isDead) {
            isRush = false;
            co_return;
        }
        // Read in each pass, so the sphere travels with the charging unit, whereas an explosion
        // keeps its centre.
        const glm::vec3 at = Owner()->Position();
        engine::ColliderBuffer found;
        engine::Physics::OverlapSphere(at, rushRange, *found);
        for (engine::Collider* c : *found) {
            CharacterParams* stats = LiveVictim(c, tTag);
            if (!stats) continue;
            UnitFSM* victimFsm = c->Owner()->GetComponent<UnitFSM>();
            if (victimFsm) victimFsm->SetKnockBack(at, rushRange);
            const BalanceReport::SkillHit kind(SkillTypeName(SkillType::Rush));
            stats->SetEnemyAttack(StrongDamage(victimFsm, d), hitStatus, Owner());
        }
        engine::Seconds wait(rushDelay);
        co_await wait;
    }
}

// The routine takes its damage from atkPower and actorCount, so both are written before it starts.
void SkillDefault::PlayExplosionAttack(glm::vec3 tPos, int32_t count, const DamageData& dd) {
    if (!Owner()->ActiveInHierarchy()) return;
    if (count <= 0) {
        // The damage is shared by the count; none leaves nothing to share.
        DebugUtil::LogWarning(fmt::format("{0}: explosion of count {1} skipped", Owner()->Name(), count));
        return;
    }
    atkPower = dd.atkPower;
    actorCount = count;
    StartRoutine(ExplosionAttackPlay(tPos, dd));
}

engine::Routine SkillDefault::ExplosionAttackPlay(glm::vec3 tPos, DamageData dd) {
    // Each pass deals this whole share; unlike SplitPower it is not divided by dmgCount as well.
    // Power 100 with count 3 gives 33 per pass, and a share below 1 is raised to 1.
    const int32_t share = actorCount > 0 ? atkPower / actorCount : atkPower;
    const int32_t d = share < 1 ? 1 : share;
    const int32_t passes = dmgCount;
    const std::string tag = tTag;
    for (int32_t i = 0; i < passes; ++i) {
        engine::ColliderBuffer found;
        engine::Physics::OverlapSphere(tPos, dd.impRange, *found);
        for (engine::Collider* c : *found) {
            CharacterParams* stats = LiveVictim(c, tag);
            if (!stats) continue;
            engine::SceneObject* victim = c->Owner();
            UnitFSM* victimFsm = victim->GetComponent<UnitFSM>();
            // The condition roll and the knock back belong to the first pass. A unit that enters
            // the area later takes damage only.
            if (i == 0) {
                if (dd.cData && dd.cData->count > 0 && engine::Random::Range(0, 100) < dd.cData->rate) {
                    dd.cData->knockRange = dd.impRange;
                    dd.cData->knockPos = tPos;
                    SetPassiveAction(victim, dd);
                }
                if (victimFsm) victimFsm->SetKnockBack(tPos, dd.impRange);
            }
            const BalanceReport::SkillHit kind(SkillTypeName(static_cast<SkillType>(dd.skillType)));
            stats->SetSelfAttack(d, dd.el);
            if (victimFsm) victimFsm->ShowHitEffect(-1);
        }
        engine::Seconds wait(delay);
        co_await wait;
    }
}

// Buff actors add up in a list, but there is one protect actor at a time: a new one ends the one
// before it.
void SkillDefault::AddLoopActor(engine::SceneObject* actor, bool isBuff) {
    if (isBuff) {
        loopBuffs.emplace_back(actor);
        return;
    }
    EndActor(loopProtect.Get());
    loopProtect = actor;
}

// Only forgets the actor and does not end it. The return right after the erase matters, as the
// erase invalidates the loop's iterator.
void SkillDefault::RemoveLoopActor(engine::SceneObject* actor) {
    if (!actor) return;
    if (loopProtect.Get() == actor) {
        loopProtect = nullptr;
        return;
    }
    for (auto it = loopBuffs.begin(); it != loopBuffs.end(); ++it) {
        if (it->Get() == actor) {
            loopBuffs.erase(it);
            return;
        }
    }
}

void SkillDefault::LoopProtectStop() { EndActor(loopProtect.Get()); }

// Ending an actor here only sets a field, so the list is not changed while it is walked; entries
// stay until RemoveLoopActor takes them out.
void SkillDefault::AllLoopStop() {
    EndActor(loopProtect.Get());
    for (const auto& actor : loopBuffs) EndActor(actor.Get());
}
