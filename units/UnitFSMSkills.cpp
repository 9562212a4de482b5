// The unit side of the skill slots: one record and one repeat component per slot, the
// firing checks the slots ask, and the short Skill state a firing holds the unit in.
#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/Room.h"
#include "engine/object/World.h"
#include "skills/SkillDefault.h"
#include "skills/SkillHandler.h"
#include "skills/SkillRepeat.h"
#include "units/CharacterParams.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

using Kind = UnitFSM::UnitSkillType;

// Gives a unit its timed and direct skills and carries out their firing. SetUnitSkill stores a
// RepeatSkillData record and adds a SkillRepeat component that knows it by id. The Run and
// CheckCan methods take such an id, test control, lock and target, and end in SetRunSkill. That
// stops the unit, enters the Skill state, calls SkillCalculate and starts SkillWait, which later
// moves the unit on to its next state.
constexpr float kSkillResetDelay = 0.5f;
// The Skill state lasts this long.
constexpr float kSeedDelay = 0.2f;
// Ranged add-on skills reach this far whatever the unit's own range.
constexpr float kRangedSkillReach = 8.0f;
// With a sight distance of 10, a dash at a current enemy needs it within 8.
constexpr float kDashSightShare = 0.8f;
constexpr size_t kFirstRecordRoom = 16;

// Works by exclusion: a kind added to the enum counts as a buff until it is listed here.
bool IsBuffKind(Kind k) { return k != Kind::Attack && k != Kind::AttackNova && k != Kind::AttackRange; }

// RunAttackRepeatSkill branches on these numbers, so both must change together. Buff kinds get 0
// too, the same as a plain attack.
int32_t AttackTypeOf(Kind k) {
    if (k == Kind::AttackNova) return 1;
    if (k == Kind::AttackRange) return 2;
    return 0;
}

}  // namespace

// Invoke and StartRoutine name their methods by string, so the names here must match those strings
// exactly.
void UnitFSM::DeclareMethods(engine::MethodTable& t) {
    t.Add("AttackCalculate", &UnitFSM::AttackCalculate);
    t.Add("ShowHitColor", &UnitFSM::ShowHitColor);
    t.Add("WaitUnitSkillReset", &UnitFSM::WaitUnitSkillReset);
    t.Add("SkillWait", &UnitFSM::SkillWait);
    t.Add("DelayCollider", &UnitFSM::DelayCollider);
    t.Add("RemoveMeFromWorld", &UnitFSM::RemoveMeFromWorld);
    t.Add("ClearWorld", &UnitFSM::ClearWorld);
}

void UnitFSM::SetUnitSkill(SkillHandler& sh, UnitSkillType kind, bool useBuffParam) {
    const SkillDefault* executor = Owner()->GetComponent<SkillDefault>();
    RepeatSkillData r;
    // Step 0 is used both when no buff step is wanted and when the unit has no SkillDefault.
    r.buffStep = useBuffParam && executor ? executor->GetCurrentBuffIndex() : 0;
    Invoke("WaitUnitSkillReset", kSkillResetDelay);
    SkillRepeat* slot = Owner()->AddComponent<SkillRepeat>();
    r.isBuff = IsBuffKind(kind);
    r.atkType = AttackTypeOf(kind);
    if (kind == Kind::Ghost) ghostStart = true;
    r.power = sh.power;
    r.range = sh.range;
    r.cData = sh.cData;
    r.effectId = sh.effectId;
    r.meeleId = sh.meeleId;
    r.type = sh.sType;
    // Taken before the push, so it is the index of the new record: with three records stored, the
    // new one gets id 3.
    const int id = static_cast<int>(repeatDatas.size());
    // Records of past lives stay (their slots' ids and shots in flight name them).
    engine::RoomForOne(repeatDatas, kFirstRecordRoom);
    repeatDatas.push_back(r);
    // A direct skill is handed the whole record; a repeating one gets its id and tick.
    if (sh.isDirectSkill) {
        slot->SetDirectInit(id, kind, r);
    } else {
        slot->SetRepeatInit(id, sh.tick, kind);
    }
}

void UnitFSM::WaitUnitSkillReset() {
    // The timed skills fire through their slots only.
    if (myParam) myParam->RemoveRepeatSkill();
}

void UnitFSM::RunAttackRepeatSkill(int id) {
    const RepeatSkillData* r = RepeatRecord(id);
    if (!r || isUnControl || isLock) return;
    // A nova needs no sight check. It keeps a current enemy at whatever distance, and otherwise
    // takes a near target within the record's range or does not fire.
    if (r->atkType == 1) {
        if (!curEnemy) {
            engine::SceneObject* near = GameUtil::SelectNearTarget(Owner()->Position(), r->range, tTag, blindDistance);
            if (!near) return;
            curEnemy = near;
        }
        SetRunSkill(id, false);
        return;
    }
    const float reach = r->atkType == 2 ? kRangedSkillReach : 0.0f;
    if (curEnemy && CheckAttackSight(reach)) SetRunSkill(id, false);
}

// Returns whether the skill fired. The record's buffStep picks the buff entry, and the entry's
// type picks the test; without an entry nothing fires.
bool UnitFSM::CheckCanBuffSkill(int id, const RepeatSkillData& r) {
    if (isUnControl || isLock) return false;
    const SkillDefault* executor = Owner()->GetComponent<SkillDefault>();
    const AddBuffParam* entry = executor ? executor->GetBuffType(r.buffStep) : nullptr;
    if (!entry) return false;
    const glm::vec3 at = Owner()->Position();
    const std::string& ownTag = Owner()->Tag();
    bool fire = true;
    switch (entry->type) {
    case SkillType::RangeHeal: fire = GameUtil::CheckHealTarget(at, entry->buffRange, ownTag, nullptr); break;
    // Sub id 1 looks around with the unit's own tag, 2 with the target tag. Other sub ids fire
    // untested, as do types the switch does not list.
    case SkillType::RangeDespell:
        if (entry->buffSubId == 1) fire = GameUtil::CheckValidDespellSkill(at, entry->buffRange, ownTag);
        if (entry->buffSubId == 2) fire = GameUtil::CheckValidBreakBuffSkill(at, entry->buffRange, tTag);
        break;
    case SkillType::RangeDebuff:
    case SkillType::RangeBuff:
    case SkillType::ElementAttackBuff:
    case SkillType::ElementDefenseCurse: fire = GameUtil::CheckValidAttackSight(at, sightDistance, tTag); break;
    default: break;
    }
    if (fire) SetRunSkill(id, false);
    return fire;
}

// The avatar's version of the check. Kinds other than Buff, AttackDash and Attack fire as soon as
// the unit is neither controlled nor locked, and of the buffs only RangeHeal tests for a target.
bool UnitFSM::CheckCanAvataSkill(int id, UnitSkillType kind, const RepeatSkillData& r) {
    if (isUnControl || isLock) return false;
    if (kind == Kind::Buff) {
        const SkillDefault* executor = Owner()->GetComponent<SkillDefault>();
        const AddBuffParam* entry = executor ? executor->GetBuffType(r.buffStep) : nullptr;
        if (!entry) return false;
        if (entry->type == SkillType::RangeHeal &&
            !GameUtil::CheckHealTarget(Owner()->Position(), entry->buffRange, Owner()->Tag(), Owner()))
            return false;
    } else if (kind == Kind::AttackDash) {
        const bool ready = curEnemy ? CheckAttackSight(sightDistance * kDashSightShare) : CheckAround(true);
        if (!ready) return false;
        if (uEffect) uEffect->ShowSlamEffect();
        // The dash ends in an attack without waiting.
        attackTimer = 100.0f;
    } else if (kind == Kind::Attack) {
        // Having a target is not enough: the sight check on the next line must pass as well.
        if (!curEnemy && !CheckAround(true)) return false;
        if (!CheckAttackSight(0.0f)) return false;
    }
    SetRunSkill(id, false);
    return true;
}

void UnitFSM::RunBuffRepeatSkill(int id) {
    if (!isUnControl && !isLock) SetRunSkill(id, false);
}

// With dash set, the agent's path and the current state are left alone. A negative id skips
// SkillCalculate but still starts the wait.
void UnitFSM::SetRunSkill(int id, bool dash) {
    if (!dash) {
        // Clears the path and stops the dust first, so the unit does not slide on during the Skill
        // state.
        StopAgent();
        stateHandler->SetState(static_cast<int>(State::Skill));
    }
    if (id >= 0) SkillCalculate(id);
    CancleGimmick();
    StartRoutine("SkillWait");
}

engine::Routine UnitFSM::SkillWait() {
    co_await engine::Seconds(kSeedDelay);
    if (uType != UnitType::Player) {
        // A monster or other non-player under control keeps its present state; the control flag is
        // not cleared here.
        if (!isUnControl) stateHandler->SetState(static_cast<int>(State::AttackWait));
        co_return;
    }
    // A forced dash goes on towards the enemy with isUnControl still set. MoveTo would not do
    // here: it refuses a controlled player and would drop curEnemy.
    if (isUnControl && curUnconType == UnControlType::ForceDash && curEnemy) {
        if (dustEffect) dustEffect->Play();
        CancleGimmick();
        curTargetPos = curEnemy->Position();
        SetMoveAction();
        co_return;
    }
    // Any other forced state, and a dash whose target is gone, ends here.
    curUnconType = UnControlType::None;
    // Must be cleared for the player, or MoveTo and the skill checks would go on refusing.
    isUnControl = false;
    stateHandler->SetState(static_cast<int>(State::Idle));
}

void UnitFSM::StopAllRepeatSkill() {
    for (SkillRepeat* slot : Owner()->GetComponents<SkillRepeat>()) slot->SetStop();
}

void UnitFSM::RestartAllRepeatSkill() {
    for (SkillRepeat* slot : Owner()->GetComponents<SkillRepeat>()) slot->ResetRun();
}

// Destroys the slots but leaves repeatDatas as it is, so ids go on counting: after three records,
// the next slot still gets id 3.
void UnitFSM::ResetAllRepeatSkill() {
    for (SkillRepeat* slot : Owner()->GetComponents<SkillRepeat>()) engine::Destroy(slot);
}

// Stops the DistanceCheck slots alone; the unit's other skills keep running.
void UnitFSM::StopGetDistanceFromTarget() {
    for (SkillRepeat* slot : Owner()->GetComponents<SkillRepeat>()) {
        if (slot->myType == Kind::DistanceCheck) slot->SetStop();
    }
}

void UnitFSM::GetDistanceCurrentEnemy() {
    if (curEnemy) GetDistanceCurrentTarget();
}

void UnitFSM::GetDistanceCurrentTarget() {
    if (myParam && curEnemy) myParam->UpdateRecieveDistance(glm::distance(Owner()->Position(), curEnemy->Position()));
}

// Zero has two meanings: no enemy, which also clears isDash, or a dash already under way.
// Otherwise it is the straight distance to the enemy, height included.
float UnitFSM::GetDashDistance() {
    if (!curEnemy) {
        isDash = false;
        return 0.0f;
    }
    if (isDash) return 0.0f;
    return glm::distance(Owner()->Position(), curEnemy->Position());
}

void UnitFSM::SetSearchType(int8_t type, float power) {
    searchType = type;
    searchPower = power;
}

// The values are kept here and also passed to SkillDefault if the unit has one, so change them
// through this method to keep both in step.
void UnitFSM::SetStrongType(int8_t type, float power) {
    strongType = type;
    strongPower = power;
    if (SkillDefault* executor = Owner()->GetComponent<SkillDefault>()) executor->SetStrongType(type, power);
}
