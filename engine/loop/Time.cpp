/*
 * Keeps the one time state that the host advances; while a fixed step runs, the delta and
 * scaled-time getters switch to its values.
 */
#include "engine/loop/Time.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
TimeState state;
}

TimeState& Time::State() { return state; }
void Time::Reset() { state = TimeState{}; }

float Time::DeltaTime() {
    if (state.inFixedStep) return state.fixedDeltaTime;
    return state.deltaTime;
}

float Time::UnscaledDeltaTime() {
    if (state.inFixedStep) return state.fixedDeltaTime;
    return state.unscaledDeltaTime;
}

float Time::TimeScale() { return state.timeScale; }

void Time::SetTimeScale(float scale) {
    // The negated test also refuses not-a-number, which would spoil the scaled time for good.
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be zero or positive");
        return;
    }
    state.timeScale = scale;
}

float Time::SinceStart() { return static_cast<float>(SinceStartPrecise()); }

double Time::SinceStartPrecise() { return state.inFixedStep ? state.fixedTime : state.scaledTime; }

float Time::UnscaledSinceStart() { return static_cast<float>(state.unscaledTime); }

float Time::FixedDeltaTime() { return state.fixedDeltaTime; }

void Time::RestartFixedSteps() {
    // With scaled time at 0.05 and fixed time at 0.04, the next step moves from 0.06 to 0.07.
    // Ignored inside a step.
    if (!state.inFixedStep) state.fixedTime = state.scaledTime;
}

int Time::FrameCount() { return static_cast<int>(state.frameCount); }

}  // namespace engine
