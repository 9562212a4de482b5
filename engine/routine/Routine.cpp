#include "engine/routine/Routine.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {

// Sizes are kept in steps of 64 bytes up to 4 KB; a larger frame is not kept. Under the
// address sanitizer nothing is kept, so a frame used after its routine ended is caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kKeptFrameMax = 4096;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

// Never destroyed: a routine may end while statics are torn down.
std::vector<void*>& SpareFrames(std::size_t step) {
    thread_local auto* spare = new std::vector<void*>[kKeptFrameMax / kFrameStep];
    return spare[step];
}

std::size_t FrameStep(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!kKeepFrames || size == 0 || size > kKeptFrameMax) return ::operator new(size);
    const std::size_t step = FrameStep(size);
    std::vector<void*>& spare = SpareFrames(step);
    if (spare.empty()) return ::operator new((step + 1) * kFrameStep);
    void* frame = spare.back();
    spare.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!kKeepFrames || size == 0 || size > kKeptFrameMax) {
        ::operator delete(frame);
        return;
    }
    try {
        SpareFrames(FrameStep(size)).push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    promise_type& p = done.promise();
    bool failed = p.scheduler && p.task != kNoTask && p.scheduler->Failed(p.task);
    if (p.continuation && !failed) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine stopped by an exception: " + what);
    if (scheduler && task != kNoTask) scheduler->Fail(task);
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.scheduler = parent.promise().scheduler;
    c.task = parent.promise().task;
    c.continuation = parent;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h); }
void Seconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitScaled(h, seconds); }
void RealSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitReal(h, seconds); }
void NextFixedStep::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitFixedStep(h); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h); }
void Until::Awaiter::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitUntil(h, until); }

}  // namespace engine
