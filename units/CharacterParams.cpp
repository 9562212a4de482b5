/*
 * Finds the display and records the body's original size once, while EnterWorld clears death and
 * re-arms the skills before the combat numbers on each entry.
 */
#include "units/CharacterParams.h"

#include "engine/object/SceneObject.h"
#include "units/UnitInfo.h"

void CharacterParams::Awake()
{
    // The head-up display lives under the unit.
    if (!uInfo) uInfo = Owner()->GetComponentInChildren<UnitInfo>(true);
}

void CharacterParams::Start()
{
    ogScale = Owner()->LocalScale();
    ResetElementBuffs();
    dd.cData = std::make_shared<ConditionData>();
}

void CharacterParams::EnterWorld()
{
    isDead = false;
    SetAllSkill();
    InitParams();
}
