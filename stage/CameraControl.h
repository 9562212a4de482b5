#pragma once
// The follow camera on the main camera. For now the target it follows.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class CameraControl : public engine::Behaviour {
public:
    void InitFollowCamera(engine::SceneObject* tr) { target = tr; }

    engine::Ref<engine::SceneObject> target;
};
