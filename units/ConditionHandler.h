#pragma once
// The conditions running on one unit. For now what the readiness checks of the
// skills ask (whether an on-hit condition or a self condition runs) and the end of
// the unit's shield.
#include "engine/object/Component.h"
#include "skills/SkillHandler.h"
#include "skills/SkillType.h"

class ConditionHandler : public engine::Behaviour {
public:
    bool CheckPassiveCondition() const { return lastPassiveAction != SkillHandler::ReturnAction::None; }
    bool CheckSelfCondition() const { return lastSelfAction != SkillType{}; }
    // The shield's numbers on the stat component go back to none.
    void StopShield();

    SkillHandler::ReturnAction lastPassiveAction = SkillHandler::ReturnAction::None;
    // None (0) while no self condition runs.
    SkillType lastSelfAction{};
};
