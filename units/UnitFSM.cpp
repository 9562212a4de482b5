/*
 * Small helpers for a unit's state machine: matching its set type, restoring its agent's speed,
 * leaving the world's lists and keeping track of its current target.
 */
#include "units/UnitFSM.h"

#include "engine/object/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "core/DebugUtil.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"

bool UnitFSM::CheckMatchType(int8_t type) const {
    const CharacterParams* params = Owner()->GetComponent<CharacterParams>();
    return params && params->setType == type;
}

void UnitFSM::ResetAgentSpeed() {
    if (agent) agent->speed = moveSpeed;
}


void UnitFSM::LeaveRegistries() {
    GameManager* world = GameManager::instance.Get();
    if (!world) return;
    // Both removals are requested without checking which list holds the unit.
    world->RemoveMonster(Owner());
    world->RemoveCompanions(Owner());
}

void UnitFSM::CurrentEnemyDisappear() {
    DebugUtil::Log("curEnemy was disappeared");
    // Cleared before the switch, so Idle is not entered with the vanished target.
    curEnemy = nullptr;
    stateHandler->SetState(static_cast<int>(State::Idle));
}

void UnitFSM::CheckCurTargetAgressive() {
    const UnitFSM* target = curEnemy ? curEnemy->GetComponent<UnitFSM>() : nullptr;
    // No target, or one without a UnitFSM, counts as not aggressive.
    curEnemyAgressive = target && target->aType != ActionType::Dummy && target->aType != ActionType::None;
}
