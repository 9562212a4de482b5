#pragma once
// Event<Args...>: listeners added and removed at run time, plus bound
// listeners (BoundCall: from scene files, a target, a method name, a constant argument).
// Bound listeners run first, then runtime ones, each in the order added.
// Copying an event copies only its bound listeners, as copying a template does.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/BoundCall.h"

namespace engine {

template <class... Args>
class Event {
public:
    using ListenerId = int;

    Event() = default;
    Event(const Event& other) : bound(other.bound) {}
    Event& operator=(const Event& other) {
        if (this != &other) bound = other.bound;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId AddListener(std::function<void(Args...)> fn) {
        ListenerId id = nextId++;
        listeners.push_back(std::make_unique<Listener>(Listener{id, std::move(fn)}));
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners) {
            if (l->id == id) l->id = 0;
        }
        Compact();
    }
    // Runtime listeners only, as bound ones belong to the scene.
    void RemoveAllListeners() {
        for (auto& l : listeners) l->id = 0;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners) n += l->id != 0 ? 1 : 0;
        return n;
    }

    void AddBoundListener(BoundCall call) { bound.push_back(std::move(call)); }
    const std::vector<BoundCall>& BoundListeners() const { return bound; }
    void ClearBoundListeners() { bound.clear(); }
    void RemapReferences(const RefRemap& remap) {
        for (BoundCall& b : bound) b.RemapReferences(remap);
    }

    void Invoke(Args... args) {
        ++depth;
        // A call may add listeners: a bound call runs from a copy, and each runtime
        // listener lives on the heap, so growing the lists never moves the running one.
        for (size_t i = 0, n = bound.size(); i < n && i < bound.size(); ++i) {
            BoundCall call = bound[i];
            call.Invoke();
        }
        for (size_t i = 0, n = listeners.size(); i < n; ++i) {
            Listener* l = listeners[i].get();
            if (l->id != 0) l->fn(args...);
        }
        --depth;
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        if (depth > 0) return;
        std::erase_if(listeners, [](const std::unique_ptr<Listener>& l) { return l->id == 0; });
    }

    std::vector<BoundCall> bound;
    std::vector<std::unique_ptr<Listener>> listeners;
    ListenerId nextId = 1;
    int depth = 0;
};

}  // namespace engine
