#include "units/CharacterParams.h"

#include <typeinfo>

#include "engine/object/SceneObject.h"
#include "units/UnitInfo.h"

namespace {

// What GetComponentInChildren<UnitInfo>(true) finds. No type derives from UnitInfo (a
// test keeps it so), so a part of its exact type is the one a cast would take, and the
// dozens of other parts of a unit are passed over without a cast's walk of their types.
UnitInfo* FirstUnitInfo(const engine::SceneObject& o)
{
    for (const auto& c : o.Components()) {
        if (typeid(*c) != typeid(UnitInfo)) continue;
        if (UnitInfo* found = o.GetComponent<UnitInfo>()) return found;
        break;  // those here are being destroyed
    }
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (UnitInfo* found = FirstUnitInfo(*o.Child(i))) return found;
    }
    return nullptr;
}

}  // namespace

void CharacterParams::Awake()
{
    // The head-up display lives under the unit.
    if (!uInfo) uInfo = FirstUnitInfo(*Owner());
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
