#include "ui/UITypes.h"

#include "engine/scene/SceneFields.h"
#include "ui/MessagePanel.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/SimpleBlink.h"
#include "ui/UIManager.h"

void RegisterUITypes() {
    engine::RegisterSceneType<UIManager>("UIManager");
    engine::RegisterSceneType<MessagePanel>("MessagePanel");
    engine::RegisterSceneType<SimpleBlink>("SimpleBlink");
    engine::RegisterSceneType<ObjectManager>("ObjectManager");
    engine::RegisterSceneType<NumbersRenderer>("NumbersRenderer");
}
