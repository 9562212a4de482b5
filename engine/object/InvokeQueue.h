#pragma once
// Delayed calls by method name: one queue ordered by due time, calls due at the
// same time in the order they were made. An entry holds a Ref, so a call whose
// behaviour is gone is dropped; a repeating call adds its period to its own due
// time (no drift) and may run more than once in a long frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memory/Kept.h"
#include "engine/object/Ref.h"

namespace engine {

class Behaviour;

class InvokeQueue {
public:
    void SetNow(double scaledNow) { now = scaledNow; }
    double Now() const { return now; }

    // period <= 0: once.
    void Add(Behaviour* target, std::string_view method, float delay, float period);
    void Cancel(const Behaviour* target);
    void Cancel(const Behaviour* target, std::string_view method);
    bool Has(const Behaviour* target) const;
    bool Has(const Behaviour* target, std::string_view method) const;
    size_t Count() const { return heap.size(); }

    void Run();

private:
    struct Entry {
        double due;
        uint64_t seq;
        Ref<Behaviour> target;
        KeptString method;
        double period;
    };
    static bool Later(const Entry& a, const Entry& b);
    void Push(Entry entry);
    Entry Pop();
    template <class Pred>
    void CancelWhere(Pred pred);

    std::vector<Entry> heap;
    std::vector<Entry> heldBack;
    double now = 0.0;
    uint64_t nextSeq = 1;
    // The call being made, so that a cancel from inside it stops its repeat.
    const Behaviour* runningTarget = nullptr;
    std::string_view runningMethod;
    bool runningCancelled = false;
};

}  // namespace engine
