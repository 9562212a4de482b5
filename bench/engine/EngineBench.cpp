// Frame cost of the engine core: idle behaviours and routines waiting on
// seconds. Also counts heap allocations per frame, which must be zero in steady
// state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"

namespace {

std::atomic<long> allocations{0};

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

class Waiter : public engine::Behaviour {
public:
    float period = 0.5f;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) co_await engine::Seconds(period);
    }
};

void Report(benchmark::State& state, long allocated, int perFrame) {
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(perFrame), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_IdleBehaviours(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int count = static_cast<int>(state.range(0));
    engine::Host host;
    for (int i = 0; i < count; ++i) engine::SceneObject::Create("idle")->AddComponent<Idle>();
    host.RunFrames(10);
    long before = allocations.load();
    for (auto _ : state) host.RunFrame();
    Report(state, allocations.load() - before, count);
}
BENCHMARK(BM_IdleBehaviours)->Arg(10000);

void BM_RoutinesWaitingOnSeconds(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int count = static_cast<int>(state.range(0));
    engine::Host host;
    for (int i = 0; i < count; ++i) {
        auto* w = engine::SceneObject::Create("waiter")->AddComponent<Waiter>();
        w->period = 0.25f + 0.001f * static_cast<float>(i % 500);
    }
    // Long enough for every queue to reach its steady size.
    host.RunSeconds(2.0f);
    long before = allocations.load();
    for (auto _ : state) host.RunFrame();
    Report(state, allocations.load() - before, count);
}
BENCHMARK(BM_RoutinesWaitingOnSeconds)->Arg(1000);

}  // namespace

// Counting replacement of the global allocator; its delete pairs with this new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
