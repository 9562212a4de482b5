#include "garden/GardenTypes.h"

#include "engine/scene/SceneFields.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "stage/DragScreenControl.h"

void RegisterGardenTypes() {
    engine::RegisterSceneType<GridEditPanel>("GridEditPanel");
    engine::RegisterSceneType<GridEditBlock>("GridEditBlock");
    engine::RegisterSceneType<GridEditButton>("GridEditButton");
    engine::RegisterSceneType<MeshButton>("MeshButton");
}
