#pragma once
// Frame time as game code reads it. The host writes it; inside a fixed step
// (FixedUpdate and routines resumed after a fixed step) the delta and the time
// are those of the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative scales are refused (logged); 0 freezes scaled time.
    static void SetTimeScale(float scale);
    // Scaled seconds since the host started.
    static float SinceStart();
    static double SinceStartPrecise();
    static float UnscaledSinceStart();
    static float RealtimeSinceStartup() { return UnscaledSinceStart(); }
    static float FixedDeltaTime();
    // The next fixed step comes one fixed delta after the current time, whatever the
    // phase of the steps was: what starts now meets its fixed steps on the same frames
    // whenever it starts.
    static void RestartFixedSteps();
    static int FrameCount();

    static TimeState& State();
    static void Reset();
};

}  // namespace engine
