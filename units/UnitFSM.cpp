#include "units/UnitFSM.h"

#include "engine/object/SceneObject.h"
#include "units/CharacterParams.h"

bool UnitFSM::CheckMatchType(int8_t type) const {
    const CharacterParams* params = Owner()->GetComponent<CharacterParams>();
    return params && params->setType == type;
}

void UnitFSM::StopUnit(bool clear) {
    (void)clear;
    isLock = true;
}
