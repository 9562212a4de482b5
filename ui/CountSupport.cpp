/*
 * Animates a battle's earnings into the player's gold. StartCount copies the amounts and fixes one
 * step per counter from the current frame time; Update then takes those steps once per frame until
 * the gold is used up. Steps are not adjusted later, so a changing frame rate changes the
 * duration.
 */
#include "ui/CountSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConfigManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace {

constexpr float kCountSeconds = 3.0f;

// The amount taken once per frame empties it in about three seconds. A frame time of 0
// (the first frame of a scene) would make every step 0 and the count endless: the
// target frame time stands in.
int32_t StepOf(int32_t amount, float frameTime) {
    if (frameTime <= 0.0f) frameTime = 1.0f / static_cast<float>(ConfigManager::TargetFrameRate);
    // At 60 frames a second there are about 180 frames: 1000 gold gives a step of 6, and rounding
    // up keeps a small amount from getting a step of 0.
    const float frames = kCountSeconds / frameTime;
    return static_cast<int32_t>(std::ceil(static_cast<float>(amount) / frames));
}

void Show(engine::Text* text, int64_t value) {
    if (text) text->SetText(std::to_string(value));
}

void CountDown(int32_t& left, int32_t step) {
    if (left > 0) left = std::max(0, left - step);
}

}  // namespace

void CountSupport::StartCount(const CountParam& param) {
    cg = ocg = param.curGold;
    ug = oug = param.lastGold;
    cex = param.curExp;
    cbx = param.curBox;
    csrs = param.curSource;
    const float frameTime = engine::Time::DeltaTime();
    pointG = StepOf(cg, frameTime);
    pointX = StepOf(cex, frameTime);
    pointBox = StepOf(cbx, frameTime);
    pointSource = StepOf(csrs, frameTime);
    isRun = true;
}

void CountSupport::Update() {
    if (!isRun) return;
    // A battle without gold ends here on the first Update, hiding the other counters whatever they
    // still hold.
    if (cg <= 0) {
        Show(playerGold.Get(), oug + ocg);
        for (engine::Text* text : {currentGold.Get(), currentExp.Get(), currentBox.Get(), currentSource.Get()}) {
            if (text) text->Owner()->SetActive(false);
        }
        isRun = false;
        return;
    }
    // The last step takes only what is left, so the top bar never overshoots.
    const int32_t taken = std::min(cg, pointG);
    cg -= taken;
    ug += taken;
    CountDown(cex, pointX);
    CountDown(cbx, pointBox);
    CountDown(csrs, pointSource);
    ShowCounts();
}

void CountSupport::ShowCounts() {
    Show(currentGold.Get(), cg);
    Show(playerGold.Get(), ug);
    Show(currentExp.Get(), cex);
    Show(currentBox.Get(), cbx);
    Show(currentSource.Get(), csrs);
}
