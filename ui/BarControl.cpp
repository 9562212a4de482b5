/*
 * Draws an amount as text and as the width of a front image, and turns a button's pulse on once
 * the cap is reached. Init keeps the image's scale and draws curVege; while isRun is set, Update
 * counts timer down and redraws, then settles on the exact end value, checks the button and clears
 * isRun.
 */
#include "ui/BarControl.h"

#include <glm/common.hpp>

#include "engine/loop/Time.h"
#include "ui/FractureControl.h"

void BarControl::Start() {
    if (!isLoaded) Init();
}

void BarControl::Init() {
    isLoaded = true;
    // Draw replaces x with the rate and takes only y and z from this scale.
    if (barFront) barScale = barFront->Owner()->LocalScale();
    Draw(static_cast<float>(curVege));
    CheckFull();
}

void BarControl::Draw(float value) {
    if (barOverT) barOverT->SetText(std::to_string(static_cast<int32_t>(value)) + "/" + std::to_string(curCap));
    // No cap in the scene: an empty bar rather than an infinite one.
    barRate = curCap > 0 ? value / static_cast<float>(curCap) : 0.0f;
    if (barFront) barFront->Owner()->SetLocalScale(glm::vec3(barRate, barScale.y, barScale.z));
}

void BarControl::CheckFull() {
    if (!barButton) return;
    FractureControl* pulse = barButton->GetComponent<FractureControl>();
    const bool full = curVege >= curCap;
    if (pulse) pulse->SetEnabled(full);
    if (!full) barButton->SetLocalScale(glm::vec3(1.0f));
}

void BarControl::Update() {
    if (!isRun) return;
    timer -= engine::Time::DeltaTime();
    if (timer > 0.0f) {
        // With preVege 10, curVege 30 and timer 0.25 the weight is 0.75 and the bar shows 25. The
        // timer must start at 1 or less, or the weight turns negative.
        Draw(glm::mix(static_cast<float>(preVege), static_cast<float>(curVege), 1.0f - timer));
        return;
    }
    Draw(static_cast<float>(curVege));
    CheckFull();
    isRun = false;
}
