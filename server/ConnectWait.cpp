/*
 * Drives the waiting cover: ShowScreen raises it and sets the timer below zero, Update counts up
 * and turns the spinner on past zero, HideScreen lowers it. Update does nothing while the cover is
 * down.
 */
#include "server/ConnectWait.h"

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"

ConnectWait* ConnectWait::OnMainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Owner()->GetComponent<ConnectWait>() : nullptr;
}

void ConnectWait::ShowScreen() {
    isLoaded = true;
    if (cover) cover->SetActive(true);
    timer = -2.0f;
    if (circle) circle->SetActive(false);
    isHide = true;
}

void ConnectWait::HideScreen() {
    if (cover) cover->SetActive(false);
}

void ConnectWait::Update() {
    if (!cover || !cover->ActiveSelf()) return;
    timer += engine::Time::DeltaTime();
    if (timer > 0.0f && isHide) {
        if (circle) circle->SetActive(true);
        isHide = false;
    }
    if (timer > 0.2f) {
        // Restarts at 0, not -2, so the delay is not repeated; eight steps of 45 degrees make a
        // turn in about 1.6 seconds.
        timer = 0.0f;
        if (circle) circle->Rotate({0.0f, 0.0f, -45.0f});
    }
}

void ConnectWait::RemapReferences(const engine::RefRemap& remap) {
    remap.Apply(cover);
    remap.Apply(circle);
}
