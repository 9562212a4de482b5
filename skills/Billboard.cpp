/*
 * Turns objects by the main camera's view, per frame in `Billboard` and from a stored rotation in
 * `BillboardStart`.
 */
#include "skills/Billboard.h"

#include "engine/object/Rotation.h"
#include "engine/render/Camera.h"
#include "stage/CameraControl.h"

void Billboard::Start() {
    if (engine::Camera* main = engine::Camera::Main()) cam = main->Owner();
}

void Billboard::Update() {
    const engine::SceneObject* eye = cam.Get();
    if (!eye) return;
    engine::SceneObject* self = Owner();
    // Uses the camera's direction rather than its position, so all such objects stay parallel to
    // each other; its up vector makes them follow camera roll.
    self->LookAt(self->Position() + eye->Forward(), eye->Up());
}

void BillboardStart::Start() {
    if (mainPlayer) {
        StartRoutine("BillboardObject");
    } else {
        Owner()->SetRotation(billboardRot);
    }
}

engine::Routine BillboardStart::BillboardObject() {
    auto frame = engine::NextFrame();
    co_await frame;
    engine::Camera* main = engine::Camera::Main();
    const CameraControl* follow = main ? main->Owner()->GetComponent<CameraControl>() : nullptr;
    if (!follow) co_return;
    // A height of 10 and a dist of 10 give (0, -10, 10), a view tilted 45 degrees down.
    billboardRot = engine::LookRotation(glm::vec3(0.0f, -follow->height, follow->dist));
}
