#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning
// `Routine` that suspends with `co_await` on one of the waits below; the
// RoutineScheduler resumes it in the matching phase of the frame.
//
// Rules that keep g++ 12 out of trouble (it double-frees temporaries with a
// destructor inside a co_await operand):
//  - awaiting a nested routine or `Until` needs a named local:
//        Routine child = Walk();  co_await child;
//        Until ready([this] { return loaded; });  co_await ready;
//    (the rvalue forms are deleted, so the mistake does not compile);
//  - NextFrame, Seconds, RealSeconds, NextFixedStep, EndOfFrame are trivially
//    destructible and may be awaited as temporaries;
//  - routines take no reference parameters and are not capturing lambdas
//    (member functions are fine: `this` is copied into the frame).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

inline constexpr uint32_t kNoTask = 0xffffffffu;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t task = kNoTask;
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        // Frames are kept by size for the next routine: routines start on most frames of
        // a fight, and a new frame each time would allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    // Awaiting a nested routine runs it inside the awaiting one's task.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    // Hands the frame over (the scheduler owns it from then on).
    Handle Release() { return std::exchange(handle, {}); }

    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{handle}; }
    NestedAwaiter operator co_await() && = delete;

private:
    Handle handle;
};

// Identifies a started routine; stale ids are harmless.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

struct NextFrame {
    // What the routine reads first when it resumes (the object it moves each frame), if
    // known: the scheduler asks for that memory a few routines ahead. Only a hint.
    const void* touches = nullptr;
    NextFrame() = default;
    explicit NextFrame(const void* touchesNext) : touches(touchesNext) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled seconds: frozen while the time scale is 0.
struct Seconds {
    float seconds = 0.0f;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds = 0.0f;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step (Time reads the fixed step there).
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame after the per-frame pass; must be a named local.
class Until {
public:
    explicit Until(std::function<bool()> condition) : pred(std::move(condition)) {}

    struct Awaiter {
        const Until* until;
        bool await_ready() const { return until->Holds(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };

    Awaiter operator co_await() & noexcept { return Awaiter{this}; }
    Awaiter operator co_await() && = delete;

    bool Holds() const { return pred && pred(); }

private:
    std::function<bool()> pred;
};

}  // namespace engine

namespace engine {
// These may be awaited as temporaries only because nothing needs destroying.
static_assert(std::is_trivially_destructible_v<NextFrame> && std::is_trivially_destructible_v<Seconds> &&
              std::is_trivially_destructible_v<RealSeconds> && std::is_trivially_destructible_v<NextFixedStep> &&
              std::is_trivially_destructible_v<EndOfFrame>);
}  // namespace engine
