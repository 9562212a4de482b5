/*
 * Ties unit component classes to string keys in the engine's registry, and has to run before
 * CheckUnitTemplates, which needs the game's types registered. Each string is spelled separately
 * from its class, so renaming a class leaves the key unchanged, while editing a string breaks
 * templates still using the old name.
 */
#include "units/UnitTypes.h"

#include "engine/scene/SceneFields.h"
#include "units/ConditionHandler.h"
#include "units/MonsterAni.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"
#include "units/PlayerControl.h"
#include "units/PlayerParams.h"
#include "units/UnitAni.h"
#include "units/UnitControl.h"
#include "units/UnitDeco.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

void RegisterUnitTypes()
{
    engine::RegisterSceneType<PlayerParams>("PlayerParams");
    engine::RegisterSceneType<MonsterParams>("MonsterParams");
    engine::RegisterSceneType<UnitFSM>("UnitFSM");
    engine::RegisterSceneType<PlayerControl>("PlayerControl");
    engine::RegisterSceneType<MonsterControl>("MonsterControl");
    engine::RegisterSceneType<UnitInfo>("UnitInfo");
    engine::RegisterSceneType<UnitEffector>("UnitEffector");
    engine::RegisterSceneType<UnitControl>("UnitControl");
    // These four register directly with TypeRegistry, not through the RegisterSceneType helper
    // used above.
    engine::TypeRegistry::Register<UnitAni>("UnitAni");
    engine::TypeRegistry::Register<ConditionHandler>("ConditionHandler");
    engine::TypeRegistry::Register<UnitDeco>("UnitDeco");
    engine::TypeRegistry::Register<MonsterAni>("MonsterAni");
}
