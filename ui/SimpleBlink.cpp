/*
 * Drives the alpha of one child text or image with a sine wave cut off at zero, so the graphic is
 * dark for half of each cycle. BlinkStart takes the graphic's colour and resets the wave, Update
 * advances it, and SetColor writes it back. The colour is held in bColor for the whole run, so a
 * colour set from outside meanwhile is overwritten on the next frame.
 */
#include "ui/SimpleBlink.h"

#include <algorithm>
#include <cmath>

#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace {

// Keeps the phase small, so that adding a frame's step to it stays precise.
constexpr float kPhaseWrap = 100.0f;

}  // namespace

void SimpleBlink::InitLoad() {
    isLoad = true;
    if (bType == BlinkType::Image) {
        isText = false;
        targetI = Owner()->GetComponentInChildren<engine::Image>();
    } else {
        isText = true;
        targetT = Owner()->GetComponentInChildren<engine::Text>();
    }
    const ::TimeManager* time = GameInstance::TimeManager();
    tick = time ? time->GetDeviceTick() : TimeManager::DeviceTickFallback;
}

void SimpleBlink::Start() {
    // An earlier BlinkStart has already loaded the graphic, and its run must not be started over
    // here.
    if (isLoad) return;
    InitLoad();
    if (isAuto) BlinkStart();
}

engine::Graphic* SimpleBlink::Graphic() const {
    return isText ? static_cast<engine::Graphic*>(targetT.Get()) : static_cast<engine::Graphic*>(targetI.Get());
}

void SimpleBlink::BlinkStart() {
    if (!isLoad) InitLoad();
    if (isRun) return;
    isRun = true;
    // The graphic's own alpha does not matter: the blink runs from 0 to 1.
    if (const engine::Graphic* graphic = Graphic()) bColor = graphic->color;
    bColor.a = 0.0f;
    timer = 0.0f;
}

void SimpleBlink::StopBlink(bool disappear) {
    if (!isRun) return;
    isRun = false;
    bColor.a = disappear ? 0.0f : 1.0f;
    SetColor();
}

void SimpleBlink::SetColor() {
    if (engine::Graphic* graphic = Graphic()) graphic->color = bColor;
}

void SimpleBlink::Update() {
    if (!isRun) return;
    const float step = engine::Time::TimeScale() > 0.0f ? engine::Time::DeltaTime() : tick;
    timer += step * blinkSpeed;
    if (timer > kPhaseWrap) timer -= kPhaseWrap;
    // At the default speed of 5 the peak comes after about 0.31 seconds, and the dark half lasts
    // from 0.63 to 1.26.
    bColor.a = std::clamp(std::sin(timer), 0.0f, 1.0f);
    SetColor();
}
