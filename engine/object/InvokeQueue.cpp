/*
 * Keeps delayed calls in a binary heap with the earliest due at the front. Add stamps each call
 * with a due time and a sequence number, and Run pops those that are due, calls them by name and
 * pushes repeating ones back. Cancels from inside a running call reach Run through the running
 * fields.
 */
#include "engine/object/InvokeQueue.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace engine {
namespace {
// Lets a call whose due time was rounded to just above now run in this frame.
constexpr double kDueSlack = 1e-6;
}

// The standard heap functions keep the greatest element in front, so "later" as the order puts the
// earliest there. With equal due times, seq 5 comes before seq 7.
bool InvokeQueue::Later(const Entry& a, const Entry& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
}

void InvokeQueue::Push(Entry entry) {
    heap.push_back(std::move(entry));
    std::push_heap(heap.begin(), heap.end(), Later);
}

InvokeQueue::Entry InvokeQueue::Pop() {
    std::pop_heap(heap.begin(), heap.end(), Later);
    Entry e = std::move(heap.back());
    heap.pop_back();
    return e;
}

void InvokeQueue::Add(Behaviour* target, std::string_view method, float delay, float period) {
    // Negative and NaN delays both become zero.
    double d = delay > 0.0f ? delay : 0.0;
    Push(Entry{now + d, nextSeq++, Ref<Behaviour>(target), KeptString(method), period > 0.0f ? period : 0.0});
}

template <class Pred>
void InvokeQueue::CancelWhere(Pred pred) {
    auto end = std::remove_if(heap.begin(), heap.end(), pred);
    if (end == heap.end()) return;
    heap.erase(end, heap.end());
    // Removal breaks the heap order, so it is rebuilt.
    std::make_heap(heap.begin(), heap.end(), Later);
}

void InvokeQueue::Cancel(const Behaviour* target) {
    // The running call has already left the heap, so only this flag can stop its repeat.
    if (runningTarget == target) runningCancelled = true;
    CancelWhere([&](const Entry& e) { return e.target.Get() == target || !e.target; });
}

void InvokeQueue::Cancel(const Behaviour* target, std::string_view method) {
    if (runningTarget == target && runningMethod == method) runningCancelled = true;
    CancelWhere([&](const Entry& e) { return (e.target.Get() == target && e.method == method) || !e.target; });
}

bool InvokeQueue::Has(const Behaviour* target) const {
    return std::any_of(heap.begin(), heap.end(), [&](const Entry& e) { return e.target.Get() == target; });
}

bool InvokeQueue::Has(const Behaviour* target, std::string_view method) const {
    return std::any_of(heap.begin(), heap.end(),
                       [&](const Entry& e) { return e.target.Get() == target && e.method == method; });
}

void InvokeQueue::Run() {
    // Calls made while this runs wait for the next frame, even when already due.
    uint64_t phaseSeq = nextSeq;
    heldBack.clear();
    while (!heap.empty() && heap.front().due <= now + kDueSlack) {
        Entry e = Pop();
        Behaviour* target = e.target.Get();
        if (!target) continue;
        // Sequence numbers from phaseSeq on were given out during this run. Repeats keep their old
        // number and may go again: due 1.0 with period 0.25 at now 1.6 runs for 1.0, 1.25 and 1.5,
        // then waits at 1.75.
        if (e.seq >= phaseSeq) {
            heldBack.push_back(std::move(e));
            continue;
        }
        runningTarget = target;
        runningMethod = e.method;
        runningCancelled = false;
        target->CallMethod(e.method);
        // The target is read again because the call may have destroyed it.
        bool repeat = e.period > 0.0 && !runningCancelled && e.target;
        runningTarget = nullptr;
        runningMethod = {};
        if (repeat) {
            e.due += e.period;
            Push(std::move(e));
        }
    }
    for (Entry& e : heldBack) Push(std::move(e));
    heldBack.clear();
}

}  // namespace engine
