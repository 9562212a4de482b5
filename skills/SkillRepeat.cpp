/*
 * Counts time for one skill slot and asks the unit to fire each time the period has passed.
 * SetRepeatInit prepares a slot that Update drives; SetDirectInit prepares one that Update skips
 * and RunAvataSkill launches from its own copy of the data. One of them must run first, since both
 * find the unit that firing needs. RunSkill may also move the timer, to try a held-back skill
 * again early.
 */
#include "skills/SkillRepeat.h"

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "skills/ActionIcon.h"
#include "stage/MainUpdate.h"
#include "ui/BattleMessage.h"
#include "ui/UIManager.h"
#include "units/PlayerControl.h"

namespace {

// A dash skill runs only once the target is farther than this.
constexpr float kDashReach = 3.0f;

}  // namespace

void SkillRepeat::SetRepeatInit(int32_t slotId, float tick, UnitFSM::UnitSkillType kind) {
    id = slotId;
    myType = kind;
    checkTime = tick;
    // With a tick of 5 the timer starts at 4 and passes 5 after one second.
    timer = tick - 1.0f;
    fsm = Owner()->GetComponent<UnitFSM>();
}

void SkillRepeat::SetDirectInit(int32_t slotId, UnitFSM::UnitSkillType kind, const RepeatSkillData& data) {
    id = slotId;
    isDynamic = true;
    myType = kind;
    curData = data;
    fsm = Owner()->GetComponent<UnitFSM>();
    if (auto* control = Owner()->GetComponent<PlayerControl>()) control->SetDirectSlot(this);
}

void SkillRepeat::Update() {
    // Time spent stopped or held is not counted, so the wait goes on from where it was.
    if (isDynamic || isStop || MainUpdate::HoldsForStart()) return;
    timer += engine::Time::DeltaTime();
    if (timer <= checkTime) return;
    // Reset before RunSkill, which may set the timer forward for a quicker retry; a reset
    // afterwards would wipe that out.
    timer = 0.0f;
    RunSkill();
}

void SkillRepeat::RunSkill() {
    using K = UnitFSM::UnitSkillType;
    UnitFSM* unit = fsm.Get();
    if (!unit) return;
    switch (myType) {
    case K::Buff: {
        // A timed slot carries no copy: it checks its own record.
        const RepeatSkillData* record = unit->RepeatRecord(id);
        if (!record) {
            DebugUtil::LogErrorFormat("{0} has no skill record {1}", Owner()->Name(), id);
            return;
        }
        // A refused buff is tried again after about one second instead of a full tick.
        if (!unit->CheckCanBuffSkill(id, *record)) timer = checkTime - 1.0f;
        break;
    }
    case K::Ghost: unit->RunGhostSkill(); break;
    case K::DistanceCheck: unit->GetDistanceCurrentEnemy(); break;
    case K::RepeatDistance:
        // At 3 units or nearer nothing runs and the timer stays at 0, so the next try comes a full
        // tick later.
        if (unit->GetDashDistance() > kDashReach) {
            unit->SetConditionIcon(ActionIcon::ActionList::Angry, true);
            unit->RunBuffRepeatSkill(id);
        }
        break;
    case K::AttackNova:
    case K::AttackRange:
        if (unit->GetisRushControl()) {
            // During a rush the attack is put off by one to three seconds: with a tick of 10 the
            // timer resumes between 7 and 9.
            timer = checkTime - engine::Random::Range(1.0f, 3.0f);
            break;
        }
        unit->RunAttackRepeatSkill(id);
        break;
    case K::Attack: unit->RunAttackRepeatSkill(id); break;
    default: break;
    }
}

bool SkillRepeat::RunAvataSkill() {
    UnitFSM* unit = fsm.Get();
    // A slot whose unit is gone counts as a refusal too and shows the same message.
    if (unit && unit->CheckCanAvataSkill(id, myType, curData)) return true;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->bMessage) hub->bMessage->ShowBattleMessage(BattleMessage::MessageType::InvalidTarget);
    return false;
}
