#pragma once
// Owns every running routine. Each started routine is a task: the root frame,
// the innermost frame that is waiting, and an owner id (a behaviour's instance
// id, 0 for none) so that all routines of an owner can be stopped at once.
// Waits sit in per-kind queues; stale entries are skipped by wait id, so
// stopping never walks the queues. Steady state allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memory/Kept.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. An invalid or finished routine yields no id.
    // A routine started by name can be stopped and asked for by that name.
    RoutineId Start(Routine routine, uint64_t owner = 0, std::string_view name = {});
    void Stop(RoutineId id);
    void StopOwner(uint64_t owner);
    // Every routine of the owner started under the name.
    void StopNamed(uint64_t owner, std::string_view name);
    bool IsRunningNamed(uint64_t owner, std::string_view name) const;
    void StopAll();
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return liveCount; }

    // The host sets the clocks before each phase.
    void SetTimes(double scaledNow, double realNow);
    double ScaledNow() const { return scaledNow; }
    double RealNow() const { return realNow; }

    // Phases of the frame. Waits for the next frame, seconds or a condition that
    // began during this frame are first looked at in the next one.
    void BeginFrame() { frameWaitId = nextWaitId; }
    void RunFrame();       // after the per-frame pass: seconds, next frame, until
    void RunFixedStep();   // after each fixed step
    void RunEndOfFrame();

    // Used by the waits.
    void WaitNextFrame(Routine::Handle leaf, const void* touches = nullptr);
    void WaitScaled(Routine::Handle leaf, float seconds);
    void WaitReal(Routine::Handle leaf, float seconds);
    void WaitFixedStep(Routine::Handle leaf);
    void WaitEndOfFrame(Routine::Handle leaf);
    void WaitUntil(Routine::Handle leaf, const Until* until);
    // A frame of the task failed: the task ends once it is back here.
    void Fail(uint32_t task);
    bool Failed(uint32_t task) const;

private:
    struct Task {
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;
        uint64_t owner = 0;
        KeptString name;
        uint64_t waitId = 0;
        const Until* until = nullptr;
        uint32_t generation = 1;
        uint32_t resumeDepth = 0;
        bool live = false;
        bool stopRequested = false;
    };
    struct WaitRef {
        uint32_t task;
        uint64_t waitId;
        // The waiting frame and what it reads first on resuming (may be null): asked for
        // ahead of the resume. Stale once the task moved on, which only wastes the hint.
        const void* frame = nullptr;
        const void* touches = nullptr;
    };
    struct TimedWait {
        double due;
        uint64_t waitId;
        uint32_t task;
    };

    uint64_t Park(Routine::Handle leaf);
    bool Current(const WaitRef& w) const;
    void Resume(uint32_t task);
    void Free(uint32_t task);
    void StopTask(uint32_t task);
    bool IsResuming(uint32_t task) const;
    void RunList(std::vector<WaitRef>& list, bool checkUntil);
    void RunTimed(std::vector<TimedWait>& heap, double now);
    static RoutineId MakeId(uint32_t index, uint32_t generation);

    std::vector<Task> tasks;
    // Each task's owner while it is live, kNoOwner when free: stopping an owner's
    // routines (every destroyed behaviour that ran one) reads this, not the tasks.
    static constexpr uint64_t kNoOwner = ~uint64_t{0};
    std::vector<uint64_t> liveOwners;
    std::vector<uint32_t> freeTasks;
    std::vector<WaitRef> frameWaits, fixedWaits, endWaits, untilWaits, scratch;
    std::vector<TimedWait> scaledWaits, realWaits, timedScratch;
    double scaledNow = 0.0;
    double realNow = 0.0;
    uint64_t nextWaitId = 1;
    uint64_t phaseWaitId = 0;
    uint64_t frameWaitId = 0;
    uint32_t running = kNoTask;
    size_t liveCount = 0;
};

}  // namespace engine
