#pragma once
// The headless host: owns the world, the clock and the frame loop. One frame:
// input, frame-start hooks, Start, fixed steps (0.02 s of scaled time each, as
// many as the frame needs: FixedUpdate, fixed-step hooks, routines waiting for
// it), Update, routines, delayed calls, LateUpdate, end-of-frame routines, the
// destroy sweep, end-of-frame hooks. Tests run frames at a fixed delta; the
// client runs in real time. Scene-change hooks run outside the frame, when the scene
// manager has loaded or unloaded a scene and before the load counts as done.
#include <deque>
#include <functional>
#include <memory>

#include "engine/loop/Clock.h"
#include "engine/object/World.h"

namespace engine {

class Host {
public:
    // A manual clock that follows frame time unless another one is given.
    explicit Host(std::unique_ptr<Clock> clock = nullptr);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* Current();

    World& GetWorld() { return world; }
    Clock& GetClock() { return *clock; }
    void SetClock(std::unique_ptr<Clock> clock);

    // The fixed delta of RunFrame/RunFrames/RunSeconds/RunUntil (default 1/60 s).
    void SetFrameDelta(float seconds);
    float FrameDelta() const { return frameDelta; }

    void RunFrame() { RunFrame(frameDelta); }
    void RunFrame(float unscaledDelta);
    // Each returns the number of frames run; all stop once the host has quit.
    int RunFrames(int count);
    int RunSeconds(float seconds);
    // Checks before each frame; true when the condition held within the limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Paced by Device::TargetFrameRate (60 when unset) until quit or maxSeconds (0: no limit).
    int RunRealTime(double maxSeconds = 0.0);

    using HookId = int;
    HookId AddFrameStartHook(std::function<void()> hook);
    HookId AddFixedStepHook(std::function<void()> hook);
    HookId AddEndOfFrameHook(std::function<void()> hook);
    // What a scene needs before its first frame (the navigation mesh) is made while it
    // loads, not in a frame after it shows.
    HookId AddSceneChangeHook(std::function<void()> hook);
    void RemoveHook(HookId id);
    // Run by the scene manager; a hook added meanwhile runs from the next change on.
    void RunSceneChangeHooks();

    // Sends OnApplicationPause to the running behaviours when the state changes.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // OnApplicationQuit, then every object destroyed. Also after Device::Quit.
    void Quit();
    bool HasQuit() const { return quit; }

private:
    struct Hook {
        HookId id;
        std::function<void()> run;
    };
    HookId AddHook(std::deque<Hook>& list, std::function<void()> hook);
    void RunHooks(std::deque<Hook>& list, const char* what);
    void RunFixedSteps();

    std::unique_ptr<Clock> clock;
    float frameDelta = 1.0f / 60.0f;
    bool paused = false;
    bool quit = false;
    HookId nextHook = 1;
    int hookDepth = 0;
    bool hooksRemoved = false;
    // A deque: a hook that adds a hook must not move the one running.
    std::deque<Hook> frameStartHooks, fixedStepHooks, endOfFrameHooks, sceneChangeHooks;
    Host* previous = nullptr;
    World* previousWorld = nullptr;
    World world;
};

}  // namespace engine
