#include "skills/SpellAction.h"

#include <cmath>

#include "core/DebugUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Collider.h"
#include "skills/SkillKinds.h"
#include "skills/SkillType.h"
#include "stage/BalanceReport.h"
#include "stage/MainUpdate.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace {

constexpr int32_t kHasteSubType = 4;

}  // namespace

void SpellAction::SetSpell(SpellType type, const std::string& targetTag, float duration, int32_t tickCount,
                           float range, float value, float subRange) {
    if (tickCount < 1) {
        DebugUtil::LogError(fmt::format("spell on \"{0}\" refused: tick count {1}", Owner()->Name(), tickCount));
        return;
    }
    tTag = targetTag;
    curType = type;
    count = tickCount;
    spRange = range;
    power = value;
    tickRange = subRange;
    stepValue = static_cast<int32_t>(std::ceil(value / static_cast<float>(tickCount)));
    duTime = duration / static_cast<float>(tickCount);
    timer = 0.0f;
    isRun = true;
    if (CircleProjection* circle = circleP.Get()) {
        const auto draw = type == SpellType::RangeHeal ? CircleProjection::DrawType::RangeHeal
                                                       : CircleProjection::DrawType::BuffSpeed;
        circle->RunFadeOutDuration(draw, spRange, duration);
    }
}

void SpellAction::Update() {
    // Like every other skill timer, the ticks wait for the battle's start.
    if (!isRun || MainUpdate::HoldsForStart()) return;
    // A fallen spell unit casts no more; its own death removes it.
    if (const CharacterParams* own = Owner()->GetComponent<CharacterParams>(); own && own->isDead) {
        isRun = false;
        return;
    }
    timer += engine::Time::DeltaTime();
    if (timer <= duTime) return;
    --count;
    timer = 0.0f;
    RunSpell();
}

void SpellAction::RunSpell() {
    const SkillType kind = curType == SpellType::RangeFast ? SkillType::SpellFast : SkillType::SpellHeal;
    BalanceReport::Skill(SkillTypeName(kind), *Owner(), Owner());
    if (curType == SpellType::RangeFast) {
        RunFast();
    } else {
        RunHeal();
    }
    if (count > 0) return;
    isRun = false;
    Invoke("RemoveSpellUnit", duTime);
}

// Every collider found counts, so a unit with two colliders in range is served twice.
template <class Apply>
void SpellAction::ForEachTarget(Apply apply) {
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(Owner()->Position(), spRange, *found);
    for (engine::Collider* c : *found) {
        engine::SceneObject* unit = c ? c->Owner() : nullptr;
        if (!unit || !unit->CompareTag(tTag)) continue;
        CharacterParams* stats = unit->GetComponent<CharacterParams>();
        if (!stats || stats->isDead) continue;
        apply(*unit, *stats);
    }
}

void SpellAction::RunHeal() {
    ForEachTarget([this](engine::SceneObject&, CharacterParams& stats) { stats.SetHeal(stepValue); });
}

void SpellAction::RunFast() {
    ForEachTarget([this](engine::SceneObject& unit, CharacterParams&) {
        if (auto* conditions = unit.GetComponent<ConditionHandler>()) {
            conditions->SetSelfCondition(SkillType::Berserk, power, tickRange, kHasteSubType);
        }
    });
}

// Through the unit's own removal, so its spawner counts it gone as it counts a fallen
// unit (the unit's destruction drops the world manager's entries); a plain object, or
// one its removal leaves standing, is destroyed.
void SpellAction::RemoveSpellUnit() {
    engine::SceneObject* self = Owner();
    BalanceReport::Leave(*self);
    if (UnitFSM* unit = self->GetComponent<UnitFSM>()) unit->RemoveMe();
    if (self->ActiveInHierarchy() && !self->DestroyPending()) engine::Destroy(self);
}
