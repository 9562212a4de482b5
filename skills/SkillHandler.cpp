/*
 * Turns a skill slot's table record into the numbers and on-hit condition its unit acts on, then
 * hands the slot over. SetSkillType copies use and type, fills the condition from the action
 * record when the skill has one, and lets the use choose the routine that derives the numbers. The
 * unit receives the slot last, so it sees finished values. sParam must be filled beforehand, and
 * aParam too for a skill with an action.
 */
#include "skills/SkillHandler.h"

#include <array>
#include <utility>

#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "engine/object/SceneObject.h"
#include "units/ConditionData.h"
#include "units/PlayerParams.h"

// The first bound above the id wins, so the order of the table matters: 1310 passes 1300 and stops
// at 1320, Knockback. Every id below 1050 is Poison.
SkillHandler::ReturnAction SkillHandler::ActionOfRecord(int32_t actionId) {
    using A = ReturnAction;
    // Upper bound (exclusive) of each band, ascending; ids from 1540 carry nothing.
    static constexpr std::array<std::pair<int32_t, A>, 15> bands{{
        {1050, A::Poison},      {1100, A::Stun},        {1150, A::Burn},     {1200, A::Freeze},
        {1250, A::Curse},       {1300, A::DrainBlood},  {1320, A::Knockback}, {1350, A::PullUp},
        {1400, A::Blind},       {1450, A::Fear},        {1500, A::Slow},     {1510, A::DefenseDown},
        {1520, A::HealDown},    {1530, A::AttackDown},  {1540, A::NearSight},
    }};
    for (const auto& [below, action] : bands) {
        if (actionId < below) return action;
    }
    return A::None;
}

SkillHandler::ReturnAction SkillHandler::ActionOfPassive(SkillType type) {
    using A = ReturnAction;
    switch (type) {
    case SkillType::PassivePoison: return A::Poison;
    case SkillType::PassiveDrainBlood: return A::DrainBlood;
    case SkillType::PassiveBurn: return A::Burn;
    case SkillType::PassiveFreeze: return A::Freeze;
    case SkillType::PassiveStun: return A::Stun;
    case SkillType::PassiveBlind: return A::Blind;
    case SkillType::PassiveCurse: return A::Curse;
    case SkillType::PassiveFear: return A::Fear;
    case SkillType::PassiveSlow: return A::Slow;
    case SkillType::PassiveDefenseDown: return A::DefenseDown;
    case SkillType::PassiveHealDown: return A::HealDown;
    case SkillType::PassiveAttackDown: return A::AttackDown;
    case SkillType::PassiveNearSight: return A::NearSight;
    case SkillType::PassivePullUp: return A::PullUp;
    case SkillType::PassiveKnockback: return A::Knockback;
    default: return A::None;
    }
}

// The condition exists from the start because SetAdditionalAction writes into it without a null
// check.
SkillHandler::SkillHandler() : cData(std::make_shared<ConditionData>()) {}

SkillHandler::~SkillHandler() = default;

int32_t SkillHandler::LookupChangeId() const {
    // A player-side unit id is no monster id: its change comes from its own table, as
    // for servants, instead of a missing monster row logged for every skill.
    const CharacterParams* unit = Unit();
    // The cast of a null unit is null too, so a slot without a unit falls through to the 0 below.
    // Fusion and decomposition read 0 as having no change monster.
    if (dynamic_cast<const PlayerParams*>(unit)) return unit->GetServantId(false);
    const ::DataManager* data = GameInstance::DataManager();
    return unit && data ? data->LoadChangeMonsterFromCSV(unit->unitId) : 0;
}

bool SkillHandler::SetSkillType() { return SetSkillType(LookupChangeId()); }

bool SkillHandler::SetSkillType(int32_t unitChangeId) {
    // Stored before the switch, since SetSpawnFromChange copies it into subIndex while the numbers
    // are derived.
    changeId = unitChangeId;
    sUse = sParam.use;
    sType = sParam.type;
    // Skills up to id 2000 never carry an on-hit condition, whatever they name.
    if (sParam.id > 2000 && sParam.actionSkill >= 1) SetAdditionalAction();
    // Only the use decides this: a type that the chosen routine has no case for is still handed to
    // the unit.
    bool handed = true;
    switch (sUse) {
    case SkillUse::OnceStart: SetSkillOnceStart(); break;
    case SkillUse::OnceLive: SetSkillOnceLive(); break;
    case SkillUse::OnceDistance: SetSkillOnceDistance(); break;
    case SkillUse::OnceDead: SetSkillOnceDead(); break;
    case SkillUse::RepeatAttack: SetSkillRepeatAttack(); break;
    case SkillUse::RepeatTime: SetSkillRepeatTime(); break;
    case SkillUse::RepeatTimeTrigger: SetSkillRepeatTimeTrigger(); break;
    case SkillUse::RepeatCount: SetSkillRepeatCount(); break;
    default: handed = false; break;
    }
    if (handed) {
        if (CharacterParams* unit = Unit()) {
            unit->ReadySkillAction(this);
            // A hand-launched skill fires only when the player presses the avatar's card.
            if (!isDirectSkill || sUse != SkillUse::RepeatTime) BalanceReport::Slot(SkillTypeName(sType), *Owner());
        }
    }
    return handed;
}

CharacterParams* SkillHandler::Unit() const { return Owner() ? Owner()->GetComponent<CharacterParams>() : nullptr; }

// Derives no numbers: the unit gets the raw record with the action. A type that is not a passive
// arms nothing, yet SetSkillType still hands the slot on.
void SkillHandler::SetSkillRepeatAttack() {
    const ReturnAction action = ActionOfPassive(sType);
    if (action == ReturnAction::None) return;
    if (CharacterParams* unit = Unit()) unit->ReadyPassiveAction(action, sParam);
}
