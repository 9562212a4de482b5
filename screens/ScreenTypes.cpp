#include "screens/ScreenTypes.h"

#include "engine/scene/SceneFields.h"
#include "screens/CalendarPanel.h"
#include "screens/GiftParam.h"
#include "screens/PostCard.h"
#include "screens/PostPanel.h"

void RegisterScreenTypes() {
    engine::RegisterSceneType<PostPanel>("PostPanel");
    engine::RegisterSceneType<PostCard>("PostCard");
    engine::RegisterSceneType<CalendarPanel>("CalendarPanel");
    engine::RegisterSceneType<GiftParam>("GiftParam");
}
