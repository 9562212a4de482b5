/*
 * Drives coroutines through the phases of a frame. Start places a routine in a task slot and
 * resumes it at once; when it suspends, a Wait function has Park stamp the task with a fresh wait
 * id and queues an entry carrying that id. The phase functions drain those queues through RunList
 * and RunTimed, which resume a task only while its current wait id still equals the entry's.
 * Stopping or resuming a task changes that id, so old entries drop out when reached. BeginFrame
 * has to come before RunFrame, because it sets the id limit that separates earlier waits from this
 * frame's.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of deltas; a wait due "now" must not slip a frame on rounding.
constexpr double kDueSlack = 1e-6;

// Turns the standard max-heap into one with the earliest due time in front. Equal times fall back
// to the wait id, so routines due together resume in the order they began waiting.
bool Later(const auto& a, const auto& b) {
    return a.due > b.due || (a.due == b.due && a.waitId > b.waitId);
}

void Prefetch2(const void* at) {
    __builtin_prefetch(at);
    __builtin_prefetch(static_cast<const char*>(at) + 64);
}

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::MakeId(uint32_t index, uint32_t generation) {
    // The index is stored plus one so that no id equals 0, the "no routine" value: slot 2 in
    // generation 1 gives 0x100000003.
    return RoutineId{(static_cast<uint64_t>(generation) << 32) | (static_cast<uint64_t>(index) + 1)};
}

RoutineId RoutineScheduler::Start(Routine routine, uint64_t owner, std::string_view name) {
    if (routine.Done()) return {};
    Routine::Handle h = routine.Release();
    uint32_t index;
    if (!freeTasks.empty()) {
        index = freeTasks.back();
        freeTasks.pop_back();
    } else {
        index = static_cast<uint32_t>(tasks.size());
        // Both lists grow together and by four, so the owners cost no more growing
        // than the tasks alone did.
        if (tasks.size() == tasks.capacity()) {
            const size_t room = std::max<size_t>(16, 4 * tasks.capacity());
            tasks.reserve(room);
            liveOwners.reserve(room);
        }
        tasks.emplace_back();
        liveOwners.push_back(kNoOwner);
    }
    liveOwners[index] = owner;
    Task& t = tasks[index];
    t.root = h;
    t.leaf = h;
    t.owner = owner;
    t.name.assign(name);
    t.waitId = 0;
    t.until = nullptr;
    t.live = true;
    t.stopRequested = false;
    ++liveCount;
    h.promise().scheduler = this;
    h.promise().task = index;
    // Taken before the first step, which may already finish the routine: Free then raises the
    // generation, and IsRunning refuses the returned id. `t` must not be used after Resume, since
    // a routine started inside it can grow `tasks`.
    RoutineId id = MakeId(index, t.generation);
    Resume(index);
    return id;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (!id) return false;
    uint32_t index = static_cast<uint32_t>(id.value & 0xffffffffu) - 1;
    uint32_t generation = static_cast<uint32_t>(id.value >> 32);
    if (index >= tasks.size()) return false;
    const Task& t = tasks[index];
    return t.live && !t.stopRequested && t.generation == generation;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (IsRunning(id)) StopTask(static_cast<uint32_t>(id.value & 0xffffffffu) - 1);
}

void RoutineScheduler::StopOwner(uint64_t owner) {
    for (uint32_t i = 0; i < liveOwners.size(); ++i) {
        if (liveOwners[i] == owner) StopTask(i);
    }
}

void RoutineScheduler::StopNamed(uint64_t owner, std::string_view name) {
    for (uint32_t i = 0; i < liveOwners.size(); ++i) {
        if (liveOwners[i] == owner && tasks[i].name == name) StopTask(i);
    }
}

bool RoutineScheduler::IsRunningNamed(uint64_t owner, std::string_view name) const {
    for (uint32_t i = 0; i < liveOwners.size(); ++i) {
        const Task& t = tasks[i];
        if (liveOwners[i] == owner && !t.stopRequested && t.name == name) return true;
    }
    return false;
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 0; i < tasks.size(); ++i) {
        // A freed slot must be skipped, or it would enter `freeTasks` twice and later be given to
        // two routines.
        if (tasks[i].live) StopTask(i);
    }
}

void RoutineScheduler::StopTask(uint32_t task) {
    Task& t = tasks[task];
    // Wait ids start at 1, so 0 matches no queued entry.
    t.waitId = 0;
    // A frame cannot be destroyed while it runs: the resume that is under way frees it.
    if (t.stopRequested) return;
    t.stopRequested = true;
    // `running` names only the innermost resume. If routine A starts B and B stops A, `running` is
    // B while A's depth is 1, so A is left for its own Resume to free.
    if (running == task || IsResuming(task)) return;
    Free(task);
}

void RoutineScheduler::Fail(uint32_t task) {
    if (task < tasks.size()) {
        tasks[task].stopRequested = true;
        tasks[task].waitId = 0;
    }
}

bool RoutineScheduler::Failed(uint32_t task) const {
    return task < tasks.size() && tasks[task].stopRequested;
}

// The slot is fully released before the frame is destroyed, because destructors of the frame's
// locals may call back into the scheduler. The raised generation makes earlier ids for the slot
// stale.
void RoutineScheduler::Free(uint32_t task) {
    Task& t = tasks[task];
    std::coroutine_handle<> root = t.root;
    t.root = {};
    t.leaf = {};
    t.live = false;
    liveOwners[task] = kNoOwner;
    t.waitId = 0;
    t.until = nullptr;
    ++t.generation;
    --liveCount;
    freeTasks.push_back(task);
    if (root) root.destroy();
}

void RoutineScheduler::Resume(uint32_t task) {
    tasks[task].waitId = 0;
    tasks[task].until = nullptr;
    tasks[task].resumeDepth++;
    uint32_t previous = running;
    running = task;
    std::coroutine_handle<> leaf = tasks[task].leaf;
    leaf.resume();
    running = previous;
    // Looked up again because the step may have started routines and reallocated `tasks`. Only the
    // outermost resume of a task may free it.
    Task& t = tasks[task];
    t.resumeDepth--;
    if (t.resumeDepth == 0 && (t.root.done() || t.stopRequested)) Free(task);
}

bool RoutineScheduler::IsResuming(uint32_t task) const { return tasks[task].resumeDepth > 0; }

// Ids only grow, so they also tell whether a wait began before or after a phase's limit.
uint64_t RoutineScheduler::Park(Routine::Handle leaf) {
    Task& t = tasks[leaf.promise().task];
    t.leaf = leaf;
    t.waitId = nextWaitId++;
    return t.waitId;
}

void RoutineScheduler::WaitNextFrame(Routine::Handle leaf, const void* touches) {
    uint32_t task = leaf.promise().task;
    frameWaits.push_back({task, Park(leaf), leaf.address(), touches});
}

void RoutineScheduler::WaitScaled(Routine::Handle leaf, float seconds) {
    uint32_t task = leaf.promise().task;
    scaledWaits.push_back({scaledNow + seconds, Park(leaf), task});
    std::push_heap(scaledWaits.begin(), scaledWaits.end(), Later<TimedWait, TimedWait>);
}

void RoutineScheduler::WaitReal(Routine::Handle leaf, float seconds) {
    uint32_t task = leaf.promise().task;
    realWaits.push_back({realNow + seconds, Park(leaf), task});
    std::push_heap(realWaits.begin(), realWaits.end(), Later<TimedWait, TimedWait>);
}

void RoutineScheduler::WaitFixedStep(Routine::Handle leaf) {
    uint32_t task = leaf.promise().task;
    fixedWaits.push_back({task, Park(leaf), leaf.address()});
}

void RoutineScheduler::WaitEndOfFrame(Routine::Handle leaf) {
    uint32_t task = leaf.promise().task;
    endWaits.push_back({task, Park(leaf), leaf.address()});
}

void RoutineScheduler::WaitUntil(Routine::Handle leaf, const Until* until) {
    uint32_t task = leaf.promise().task;
    uint64_t waitId = Park(leaf);
    // Only the pointer is kept, so the condition has to stay alive in the waiting frame until
    // Resume clears it.
    tasks[task].until = until;
    untilWaits.push_back({task, waitId, leaf.address()});
}

void RoutineScheduler::SetTimes(double scaled, double real) {
    scaledNow = scaled;
    realNow = real;
}

bool RoutineScheduler::Current(const WaitRef& w) const {
    const Task& t = tasks[w.task];
    return t.live && !t.stopRequested && t.waitId == w.waitId;
}

void RoutineScheduler::RunList(std::vector<WaitRef>& list, bool checkUntil) {
    scratch.clear();
    // Waits added by resumed routines go into the emptied list, not the one being walked.
    // `scratch` is shared by the phases, so a routine must not run a phase itself.
    scratch.swap(list);
    // Routine frames and what they move lie all over the heap: ask for those a few places
    // ahead while this runs (a frame and its object each span up to two cache lines).
    constexpr size_t kAhead = 12;
    for (size_t i = 0; i < scratch.size(); ++i) {
        if (i + kAhead < scratch.size()) {
            const WaitRef& next = scratch[i + kAhead];
            // A task spans two lines; its flags and wait id are in the second.
            Prefetch2(&tasks[next.task]);
            Prefetch2(next.frame);
            if (next.touches) Prefetch2(next.touches);
        }
        WaitRef w = scratch[i];
        if (!Current(w)) continue;
        // With a limit of 40, wait 39 may run now and wait 40 goes back into the list for a later
        // pass.
        bool ready = w.waitId < phaseWaitId;
        // The condition is outside code that may stop this very task, hence the second Current
        // check.
        if (ready && checkUntil) ready = tasks[w.task].until->Holds() && Current(w);
        if (!ready) {
            if (Current(w)) list.push_back(w);
            continue;
        }
        Resume(w.task);
    }
    scratch.clear();
}

void RoutineScheduler::RunTimed(std::vector<TimedWait>& heap, double now) {
    timedScratch.clear();
    while (!heap.empty() && heap.front().due <= now + kDueSlack) {
        std::pop_heap(heap.begin(), heap.end(), Later<TimedWait, TimedWait>);
        TimedWait w = heap.back();
        heap.pop_back();
        WaitRef ref{w.task, w.waitId};
        if (!Current(ref)) continue;
        // Due but too new, as when a resumed routine waits zero seconds again. Pushing it straight
        // back would make this loop pop it forever, so it is set aside until the loop ends.
        if (w.waitId >= phaseWaitId) {
            timedScratch.push_back(w);
            continue;
        }
        Resume(w.task);
    }
    for (const TimedWait& w : timedScratch) {
        heap.push_back(w);
        std::push_heap(heap.begin(), heap.end(), Later<TimedWait, TimedWait>);
    }
    timedScratch.clear();
}

void RoutineScheduler::RunFrame() {
    // Before the first BeginFrame this limit is 0 and no wait qualifies.
    phaseWaitId = frameWaitId;
    RunTimed(scaledWaits, scaledNow);
    RunTimed(realWaits, realNow);
    RunList(frameWaits, false);
    RunList(untilWaits, true);
}

void RoutineScheduler::RunFixedStep() {
    // Everything queued so far qualifies, even waits begun this frame; those begun during the pass
    // wait for the next fixed step.
    phaseWaitId = nextWaitId;
    RunList(fixedWaits, false);
}

void RoutineScheduler::RunEndOfFrame() {
    phaseWaitId = nextWaitId;
    RunList(endWaits, false);
}

}  // namespace engine
