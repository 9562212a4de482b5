/*
 * Swaps a star to its lit sprite and lets it shrink from 1.5 times its size back to the resting
 * scale kept by Start.
 */
#include "ui/StageClearStar.h"

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Graphics.h"

namespace {

constexpr float kPumpJump = 1.5f;

}  // namespace

void StageClearStar::Start() {
    // SetOnStar may have started a pump already; reading the scale then would keep the enlarged
    // size as the resting one.
    if (scaleKept) return;
    scaleKept = true;
    ogScale = Owner()->LocalScale();
}

void StageClearStar::SetOnStar() {
    isOn = true;
    // A star earned in the battle's first frame is lit before its own first frame.
    Start();
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->sprite = onStar;
    // On an inactive star only the flag and sprite change.
    if (Owner()->ActiveInHierarchy()) StartRoutine(Pump());
}

engine::Routine StageClearStar::Pump() {
    Owner()->SetLocalScale(ogScale * kPumpJump);
    while (true) {
        auto frame = engine::NextFrame();
        co_await frame;
        // Shrinks by a share of the frame time, so the return takes about 0.4 seconds at usual
        // frame rates.
        Owner()->SetLocalScale(Owner()->LocalScale() * (1.0f - engine::Time::DeltaTime()));
        if (Owner()->LocalScale().x <= ogScale.x) break;
    }
    // The last step can land slightly below the resting size.
    Owner()->SetLocalScale(ogScale);
}
