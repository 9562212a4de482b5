#include "units/ConditionHandler.h"

#include "engine/object/SceneObject.h"
#include "units/CharacterParams.h"

void ConditionHandler::StopShield()
{
    if (CharacterParams* stats = Owner()->GetComponent<CharacterParams>()) stats->StopShield();
}
