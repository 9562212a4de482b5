/*
 * Connects coroutine frames to the scheduler that drives them. Awaiting a nested routine gives it
 * the parent's scheduler and task and jumps straight into it; its end jumps back to the parent.
 * The wait types hand the suspended handle to the scheduler in its promise, so that pointer must
 * be set before the first wait.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <new>
#include <string>

#include "engine/log/Log.h"
#include "engine/memory/Kept.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return TakeKept(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { GiveKept(frame, size); }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    promise_type& p = done.promise();
    // If A awaits B and B throws, the shared task is already marked failed here, so A stays
    // suspended instead of continuing without B's result.
    bool failed = p.scheduler && p.task != kNoTask && p.scheduler->Failed(p.task);
    if (p.continuation && !failed) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, just to learn its type.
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
        // Emptying the source keeps its destructor from destroying the same frame twice.
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h, touches); }
void Seconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitScaled(h, seconds); }
void RealSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitReal(h, seconds); }
void NextFixedStep::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitFixedStep(h); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h); }
void Until::Awaiter::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitUntil(h, until); }

}  // namespace engine
