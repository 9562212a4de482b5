/*
 * Faces an object to the main camera, then moves it `dist` along its new forward direction, so the
 * turn must come first.
 */
#include "skills/AutoBillboardReposition.h"

#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"

void AutoBillboardReposition::Start() {
    if (!isLoaded) SetReposition(1.0f);
}

void AutoBillboardReposition::SetReposition(float dist) {
    // Set even when no camera is found, so `Start` will not try again after an explicit call.
    isLoaded = true;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::SceneObject* self = Owner();
    self->LookAt(camera->Owner()->Position());
    self->SetPosition(self->Position() + self->Forward() * dist);
}
