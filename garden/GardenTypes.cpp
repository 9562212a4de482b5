/*
 * Ties the type names that scene files use to the classes built for them, so it has to run before
 * a scene holding these components is loaded.
 */
#include "garden/GardenTypes.h"

#include "engine/scene/SceneFields.h"
#include "garden/ChangePanel.h"
#include "garden/CraftPanel.h"
#include "garden/GimmickMeshButton.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "garden/PlantEffector.h"
#include "garden/SeedPanel.h"
#include "garden/SeedSelectButton.h"
#include "stage/DragScreenControl.h"

void RegisterGardenTypes() {
    // The string is the contract with the scene files: a class can be renamed freely, but its
    // string has to stay.
    engine::RegisterSceneType<GridEditPanel>("GridEditPanel");
    engine::RegisterSceneType<GridEditBlock>("GridEditBlock");
    engine::RegisterSceneType<GridEditButton>("GridEditButton");
    engine::RegisterSceneType<MeshButton>("MeshButton");
    engine::RegisterSceneType<GimmickMeshButton>("GimmickMeshButton");
    engine::RegisterSceneType<SeedPanel>("SeedPanel");
    engine::RegisterSceneType<SeedSelectButton>("SeedSelectButton");
    engine::RegisterSceneType<CraftPanel>("CraftPanel");
    engine::RegisterSceneType<CraftCard>("CraftCard");
    engine::RegisterSceneType<PlantEffector>("PlantEffector");
    engine::RegisterSceneType<PotAni>("PotAni");
    // Declared in ChangePanel.h, like CraftCard in CraftPanel.h.
    engine::RegisterSceneType<PlantPanel>("PlantPanel");
    engine::RegisterSceneType<ChangePanel>("ChangePanel");
}
