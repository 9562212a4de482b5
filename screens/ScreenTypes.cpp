#include "screens/ScreenTypes.h"

#include "engine/scene/SceneFields.h"
#include "screens/PostCard.h"
#include "screens/PostPanel.h"

void RegisterScreenTypes() {
    engine::RegisterSceneType<PostPanel>("PostPanel");
    engine::RegisterSceneType<PostCard>("PostCard");
}
