#include "units/CharacterParams.h"

#include "engine/object/SceneObject.h"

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

void CharacterParams::SetAllSkill() { ResetSkillAction(); }

void CharacterParams::ResetSkillAction()
{
    // Rebuilt from the slots' own triggers; a unit without slots has none.
    skUses.clear();
}
