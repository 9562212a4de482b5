/*
 * Drives a looping motion on its owner and the text countdowns of a plant. Init records the
 * resting scale, and for the bob the resting position; Update then rebuilds scale and position
 * from those records every frame, so the motion never drifts. After the motion, Update steps the
 * fill and the once-a-second countdowns, whose flags and timers RepeatFilled, ResetVital and
 * CancleRemainTime set. Scene references may be empty, and the steps that need them are then
 * skipped.
 */
#include "ui/FractureControl.h"

#include <cmath>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "skills/ExplodeShatter.h"
#include "ui/MessagePanel.h"

namespace {

constexpr float kPulseRate = 15.0f;
constexpr float kBobY = 0.2f;
constexpr float kBobX = 0.3f;
constexpr int32_t kGrowStartText = 1011202;
constexpr int32_t kGrowText = 1011203;
constexpr int32_t kVitalText1 = 1011204;
constexpr int32_t kVitalEndText = 1011205;
constexpr int32_t kVitalText2 = 1011206;

std::string TwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// "{0}:{1:00}" up to an hour, "{0}:{1:00}:{2:00}" above.
std::string Clock(int32_t seconds) {
    // Exactly 3600 seconds still takes the short form and reads "60:00"; 3661 reads "1:01:01".
    if (seconds <= 3600) return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

void Show(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    text->Owner()->SetActive(true);
}

// Moves one bob coordinate, turning back beyond +-bound.
void Bob(float& at, int32_t& dir, float bound, float speed) {
    // The bound grows with the speed, so a faster bob travels farther in the same time: at speed 2
    // the Y bob turns at 0.4 instead of 0.2. The turn is tested before the step, so the value may
    // pass the bound by one step.
    if (at < -bound * speed) dir = 1;
    else if (at > bound * speed) dir = -1;
    at += engine::Time::DeltaTime() * static_cast<float>(dir) * speed;
}

}  // namespace

void FractureControl::Awake() { Init(); }

void FractureControl::Init() {
    // Awake, Update and SetOriginSizeFix all come through here. The guard keeps a later call from
    // recording a scale that is already pulsing, or from undoing a size fix made before Awake.
    if (isLoaded) return;
    isLoaded = true;
    if (loopAction == LoopAction::Updown) centerPos = Owner()->LocalPosition();
    oriSize = Owner()->LocalScale();
}

void FractureControl::ShowObject(bool show) {
    Owner()->SetActive(show);
    fixedDeltaTime = 0.0f;
    // With time stopped the pulse takes a fixed step instead of the frame time. The step is chosen
    // only here, so a later change of time scale counts from the next call.
    if (!show || engine::Time::TimeScale() != 0.0f) return;
    const ::TimeManager* time = GameInstance::TimeManager();
    fixedDeltaTime = time ? time->GetDeviceTick() : TimeManager::DeviceTickFallback;
}

// StepBob writes the position from centerPos every frame, so an object moved by other code returns
// to its old place unless this is called after the move.
void FractureControl::SetCenter() { centerPos = Owner()->LocalPosition(); }

void FractureControl::SetOriginSizeFix(float fixSize) {
    // The scale must be recorded before it is multiplied, or Init would overwrite the fix. Calls
    // add up: a fix of 2 made twice gives 4 times the size.
    Init();
    oriSize *= fixSize;
}

void FractureControl::SpawnFracturedObject() {
    if (fracturedObject) {
        engine::SceneObject* copy =
            engine::Instantiate(fracturedObject.Get(), Owner()->Position(), Owner()->Rotation());
        if (ExplodeShatter* shatter = copy ? copy->GetComponent<ExplodeShatter>() : nullptr) shatter->PlayAction();
    }
    // The owner goes even when there is no shattered copy to leave in its place.
    engine::Destroy(Owner());
}

void FractureControl::Update() {
    Init();
    if (loopAction == LoopAction::Updown) {
        StepPulse();
        StepBob();
    } else if (loopAction == LoopAction::Rotation) {
        glm::vec3 axis(0.0f);
        // The RotPole values double as vector indices (X 0, Y 1, Z 2), so their order must not
        // change. rotAngle is the turn of a single Update.
        axis[static_cast<int>(rPole)] = rotAngle;
        Owner()->Rotate(axis, true);
    }
    StepCountdowns();
}

void FractureControl::StepPulse() {
    const float d = fixedDeltaTime > 0.0f ? fixedDeltaTime : engine::Time::DeltaTime();
    pumpTimer += kPulseRate * d;
    // With the default base 1 and rate 0.1 the scale swings between 0.9 and 1.1 of oriSize, about
    // once every 0.42 seconds.
    Owner()->SetLocalScale(oriSize * (pumpBase + std::sin(pumpTimer) * pumpRate));
}

void FractureControl::StepBob() {
    if (rPole == RotPole::Z) return;
    if (rPole == RotPole::Y) Bob(upPos.y, upDownDir, kBobY, updownSpeed);
    else Bob(upPos.x, upDownDir, kBobX, updownSpeed);
    Owner()->SetLocalPosition(centerPos + upPos);
}

void FractureControl::RepeatFilled(int32_t grow, int32_t time, const PlantData& data) {
    curPotData = data;
    growTimer = grow;
    fillTime = static_cast<float>(time);
    fTimer = static_cast<float>(grow);
    Show(growT.Get(), PopupText(kGrowStartText));
    if (engine::Image* image = Owner()->GetComponent<engine::Image>()) image->fillAmount = 1.0f;
    isGrow = false;
    isFilled = false;
}

void FractureControl::ResetVital(int32_t state, int32_t vital) {
    Show(vitalT.Get(), "");
    vitalTimer = vital;
    vitalState = state;
    // A countdown already running keeps its part of the current second, so only the remaining time
    // and the state change.
    if (isVital) return;
    isVital = true;
    vSecTime = 0.0f;
}

void FractureControl::CancleRemainTime() {
    isGrow = false;
    isFilled = false;
    isVital = false;
    if (growT) growT->Owner()->SetActive(false);
    if (vitalT) vitalT->Owner()->SetActive(false);
}

void FractureControl::StepCountdowns() {
    const float dt = engine::Time::DeltaTime();
    if (isFilled) {
        fTimer -= dt;
        // The timer runs down while the image fills up: 15 seconds left of 60 gives 0.75. A spent
        // timer or a zero fillTime counts as full, which also avoids the division.
        const float fill = fTimer > 0.0f && fillTime > 0.0f ? 1.0f - fTimer / fillTime : 1.0f;
        if (engine::Image* image = Owner()->GetComponent<engine::Image>()) image->fillAmount = fill;
    }
    if (isGrow) {
        rSecTime += dt;
        // A long frame pays for each whole second it covered: 2.5 seconds make two calls and carry
        // 0.5 over. The flag is tested again because VitalSecond, in the loop below, can end its
        // own countdown.
        for (; rSecTime >= 1.0f && isGrow; rSecTime -= 1.0f) GrowSecond();
    }
    if (isVital) {
        vSecTime += dt;
        for (; vSecTime >= 1.0f && isVital; vSecTime -= 1.0f) VitalSecond();
    }
}

void FractureControl::GrowSecond() {
    // Zero is shown for a second before the timer wraps to the full fillTime. fTimer restarts with
    // it, which brings the fill and the text back in step.
    if (--growTimer < 0) {
        growTimer = static_cast<int32_t>(fillTime);
        fTimer = fillTime;
    }
    if (growT) growT->SetText(DebugUtil::Format(PopupText(kGrowText), growTimer / 60, TwoDigits(growTimer % 60)));
}

void FractureControl::VitalSecond() {
    --vitalTimer;
    std::string text;
    if (vitalTimer > 0) {
        const int32_t label = vitalState == 1 ? kVitalText1 : vitalState == 2 ? kVitalText2 : 0;
        // States other than 1 and 2 have no label and show the bare clock.
        text = (label ? PopupText(label) + "  " : std::string()) + Clock(vitalTimer);
    } else if (vitalState == 2) {
        // State 2 does not end the countdown but passes into state 1 with a fresh base time; any
        // other state ends it below.
        vitalState = 1;
        vitalTimer = TimeDefine::TimeVitalBase;
        text = PopupText(kVitalText1) + "  " + std::to_string(vitalTimer / 3600) + ":" +
               TwoDigits(vitalTimer % 3600 / 60);
    } else {
        text = PopupText(kVitalEndText);
        isVital = false;
    }
    if (vitalT) vitalT->SetText(text);
}
