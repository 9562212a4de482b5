#include "units/UnitTypes.h"

#include "engine/scene/SceneFields.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"

void RegisterUnitTypes()
{
    engine::RegisterSceneType<PlayerParams>("PlayerParams");
    engine::RegisterSceneType<MonsterParams>("MonsterParams");
}
