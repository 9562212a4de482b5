#include "skills/SkillHandler.h"

#include <array>
#include <utility>

#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "units/CharacterParams.h"
#include "engine/object/SceneObject.h"
#include "units/ConditionData.h"
#include "core/DebugUtil.h"
#include "skills/SkillManager.h"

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

SkillHandler::SkillHandler() : cData(std::make_shared<ConditionData>()) {}

SkillHandler::~SkillHandler() = default;

int32_t SkillHandler::LookupChangeId() const {
    const CharacterParams* unit = Owner() ? Owner()->GetComponent<CharacterParams>() : nullptr;
    const ::DataManager* data = GameInstance::DataManager();
    return unit && data ? data->LoadChangeMonsterFromCSV(unit->unitId) : 0;
}

bool SkillHandler::SetSkillType() { return SetSkillType(LookupChangeId()); }

bool SkillHandler::SetSkillType(int32_t unitChangeId) {
    changeId = unitChangeId;
    sUse = sParam.use;
    sType = sParam.type;
    // Skills up to id 2000 never carry an on-hit condition, whatever they name.
    if (sParam.id > 2000 && sParam.actionSkill >= 1) SetAdditionalAction();
    switch (sUse) {
    case SkillUse::OnceStart: SetSkillOnceStart(); return true;
    case SkillUse::OnceLive: SetSkillOnceLive(); return true;
    case SkillUse::OnceDistance: SetSkillOnceDistance(); return true;
    case SkillUse::OnceDead: SetSkillOnceDead(); return true;
    case SkillUse::RepeatAttack: SetSkillRepeatAttack(); return true;
    case SkillUse::RepeatTime: SetSkillRepeatTime(); return true;
    case SkillUse::RepeatTimeTrigger: SetSkillRepeatTimeTrigger(); return true;
    case SkillUse::RepeatCount: SetSkillRepeatCount(); return true;
    default: return false;
    }
}

void SkillHandler::InitSkill(int32_t sid, int32_t lv, bool isDirect) {
    if (sid == 0) return;
    isDirectSkill = isDirect;
    const ::SkillManager* skills = GameInstance::SkillManager();
    if (!skills || !skills->LoadSkillParamsFromCSV(sid, sParam)) {
        DebugUtil::LogErrorFormat("skill {0} has no record; slot left empty", sid);
        return;
    }
    if (sParam.actionSkill > 0) skills->LoadSkillParamsFromCSV(sParam.actionSkill, aParam);
    sParam.lev = lv;
    // The slot's effect object comes with the skill executor's launchers.
    if (!SetSkillType()) return;
    CharacterParams* unit = Owner()->GetComponent<CharacterParams>();
    if (!unit) return;
    unit->ReadySkillAction(this);
    const ReturnAction passive = sUse == SkillUse::RepeatAttack ? ActionOfPassive(sType) : ReturnAction::None;
    if (passive != ReturnAction::None) unit->ReadyPassiveAction(passive, sParam);
}
