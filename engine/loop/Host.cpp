/*
 * Drives the game frame by frame: RunFrame advances the shared time state and then takes the world
 * through its phases in a fixed order, while the other Run methods call it in a loop with a delta
 * of their choice. A new host makes itself and its world current, and its destructor puts the
 * earlier ones back, so nested hosts must end in reverse order. Hooks are removed by marking them
 * and erased only once no hook is running.
 */
#include "engine/loop/Host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Guard.h"

namespace engine {
namespace {

Host* currentHost = nullptr;
// Rounding in the summed deltas can leave scaled time a hair short of a due step; within a
// millionth of a second it still runs this frame.
constexpr double kStepSlack = 1e-6;
// A long stall (a breakpoint, a slow load) must not turn into a burst of fixed steps.
constexpr float kMaxRealDelta = 1.0f / 3.0f;
constexpr uint32_t kDefaultSeed = 12345;
constexpr const char* kFrameHook = "a frame hook";

}  // namespace

Host::Host(std::unique_ptr<Clock> c) : clock(c ? std::move(c) : std::make_unique<ManualClock>()) {
    previous = currentHost;
    currentHost = this;
    previousWorld = World::Current();
    World::SetCurrent(&world);
    // Time, device, input and random state are shared between hosts, so each new host starts them
    // afresh; the destructor restores only the current host and world.
    Time::Reset();
    Device::Reset();
    Input::Reset();
    Random::InitState(kDefaultSeed);
}

Host::~Host() {
    // Comes first, while this host and world are still current for any code that destruction runs.
    world.DestroyAll();
    World::SetCurrent(previousWorld);
    currentHost = previous;
}

Host* Host::Current() { return currentHost; }

void Host::SetClock(std::unique_ptr<Clock> c) {
    if (c) clock = std::move(c);
}

void Host::SetFrameDelta(float seconds) {
    // Written as a negation so that not-a-number is refused too; RunSeconds divides by this value.
    if (!(seconds > 0.0f)) {
        Log::Error("Frame delta must be positive");
        return;
    }
    frameDelta = seconds;
}

void Host::RunFrame(float unscaledDelta) {
    if (quit) return;
    TimeState& t = Time::State();
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    t.deltaTime = unscaledDelta * t.timeScale;
    t.unscaledTime += unscaledDelta;
    t.scaledTime += t.deltaTime;
    clock->OnFrame(unscaledDelta);
    world.SetTimes(t.scaledTime, t.unscaledTime);
    world.Routines().BeginFrame();

    Input::BeginFrame();
    RunHooks(frameStartHooks, kFrameHook);
    world.RunStarts();
    RunFixedSteps();
    world.RunUpdate();
    world.Routines().RunFrame();
    world.RunInvokes();
    world.RunLateUpdate();
    world.Routines().RunEndOfFrame();
    world.Sweep();
    RunHooks(endOfFrameHooks, kFrameHook);
    if (Device::QuitRequested()) Quit();
}

void Host::RunFixedSteps() {
    TimeState& t = Time::State();
    // Steps catch up with scaled time, so a frame may run none or several. At 1/60 s a frame, the
    // first ends at 0.0167 and runs none, the second ends at 0.0333 and runs the step for 0.02;
    // six frames run five steps. A time scale of 0 adds none.
    while (t.fixedTime + t.fixedDeltaTime <= t.scaledTime + kStepSlack) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        world.SetTimes(t.fixedTime, t.unscaledTime);
        world.RunFixedUpdate();
        RunHooks(fixedStepHooks, kFrameHook);
        world.Routines().RunFixedStep();
        t.inFixedStep = false;
    }
    // Update and the later phases must see the frame's time again, not that of the last step.
    world.SetTimes(t.scaledTime, t.unscaledTime);
}

int Host::RunFrames(int count) {
    int ran = 0;
    for (; ran < count && !quit; ++ran) RunFrame(frameDelta);
    return ran;
}

int Host::RunSeconds(float seconds) {
    // The small subtraction keeps a quotient just above a whole number from costing an extra
    // frame: 60.00001 gives 60, while 60.5 still gives 61.
    int frames = static_cast<int>(std::ceil(seconds / frameDelta - 1e-4f));
    return RunFrames(frames);
}

bool Host::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !quit; ++i) {
        if (condition()) return true;
        RunFrame(frameDelta);
    }
    // One last check, so a condition met by the final frame counts; with maxFrames at 0 it is the
    // only one.
    return condition();
}

int Host::RunRealTime(double maxSeconds) {
    using Steady = std::chrono::steady_clock;
    Steady::time_point last = Steady::now();
    double elapsed = 0.0;
    int frames = 0;
    while (!quit && (maxSeconds <= 0.0 || elapsed < maxSeconds)) {
        Steady::time_point start = Steady::now();
        float delta = std::chrono::duration<float>(start - last).count();
        last = start;
        if (frames == 0) delta = 0.0f;
        RunFrame(std::min(delta, kMaxRealDelta));
        // Adds the uncapped delta: a stall of 2 s moves the game on by a third of a second but
        // uses up 2 s of maxSeconds.
        elapsed += delta;
        ++frames;
        int fps = Device::TargetFrameRate() > 0 ? Device::TargetFrameRate() : 60;
        // The wait is measured from the frame's start, so its work is part of the interval; a
        // frame that overran does not sleep.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Steady::duration>(
                                                  std::chrono::duration<double>(1.0 / fps)));
    }
    return frames;
}

Host::HookId Host::AddHook(std::deque<Hook>& list, std::function<void()> hook) {
    HookId id = nextHook++;
    list.push_back(Hook{id, std::move(hook)});
    return id;
}

Host::HookId Host::AddFrameStartHook(std::function<void()> hook) { return AddHook(frameStartHooks, std::move(hook)); }
Host::HookId Host::AddFixedStepHook(std::function<void()> hook) { return AddHook(fixedStepHooks, std::move(hook)); }
Host::HookId Host::AddEndOfFrameHook(std::function<void()> hook) { return AddHook(endOfFrameHooks, std::move(hook)); }
Host::HookId Host::AddSceneChangeHook(std::function<void()> hook) { return AddHook(sceneChangeHooks, std::move(hook)); }

void Host::RemoveHook(HookId id) {
    for (auto* list : {&frameStartHooks, &fixedStepHooks, &endOfFrameHooks, &sceneChangeHooks}) {
        for (Hook& h : *list) {
            if (h.id == id) {
                // Only marked, since RunHooks may be walking this list: erasing here would shift
                // its entries and could destroy the function being run. Ids start at 1, which
                // leaves 0 free as the mark.
                h.id = 0;
                hooksRemoved = true;
            }
        }
    }
}

void Host::RunHooks(std::deque<Hook>& list, const char* what) {
    ++hookDepth;
    // The size is taken once, so a hook added during the run waits for the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].id != 0) Guarded(nullptr, what, list[i].run);
    }
    --hookDepth;
    // A hook can start another run of hooks; only the outermost may erase, because the outer loops
    // still index their lists.
    if (hookDepth == 0 && hooksRemoved) {
        for (auto* l : {&frameStartHooks, &fixedStepHooks, &endOfFrameHooks, &sceneChangeHooks}) {
            l->erase(std::remove_if(l->begin(), l->end(), [](const Hook& h) { return h.id == 0; }), l->end());
        }
        hooksRemoved = false;
    }
}

void Host::SetPaused(bool on) {
    if (paused == on) return;
    paused = on;
    world.SendApplicationPause(on);
}

void Host::Quit() {
    if (quit) return;
    // Behaviours get the message before they are destroyed. The flag set last makes later frames
    // and further calls return at once.
    world.SendApplicationQuit();
    world.DestroyAll();
    quit = true;
}

void Host::RunSceneChangeHooks() { RunHooks(sceneChangeHooks, "a scene change hook"); }

}  // namespace engine
