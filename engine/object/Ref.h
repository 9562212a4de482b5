#pragma once
// engine::Ref<T>: a weak handle to a scene object or component. It reads null
// once its target is destroyed, so it is the only safe way to keep a reference
// across frames. Single-threaded: the count is a plain integer.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Object*>(target)->Handle() : nullptr) { Acquire(); }
    Ref(const Ref& other) : handle(other.handle) { Acquire(); }
    Ref(Ref&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (handle != other.handle) {
            Release();
            handle = other.handle;
            Acquire();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }

    T* Get() const { return handle && handle->target ? static_cast<T*>(handle->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const { return Same(Get(), other.Get()); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    // Typed view of the same target, null when it is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    template <class A, class B>
    static bool Same(A* a, B* b) {
        return static_cast<const Object*>(a) == static_cast<const Object*>(b);
    }
    void Acquire() {
        if (handle) ++handle->refs;
    }
    void Release() {
        if (handle && --handle->refs == 0) delete handle;
        handle = nullptr;
    }

    ObjectHandle* handle = nullptr;
};

// Source-to-copy map built while copying a hierarchy: references that point
// inside the copied tree are moved onto the copies, the rest stay as they are.
class RefRemap {
public:
    // Room for this many objects and components, so one block holds the copy's map.
    void Reserve(std::size_t count) { pairs.reserve(count); }
    void Add(const Object* source, Object* copy) {
        pairs.emplace_back(source, copy);
        sorted = false;
    }
    Object* Find(const Object* source) const {
        if (!sorted) Sort();
        auto it = std::lower_bound(pairs.begin(), pairs.end(), source,
                                   [](const Pair& p, const Object* key) { return std::less<>{}(p.first, key); });
        return it == pairs.end() || it->first != source ? nullptr : it->second;
    }
    template <class T>
    void Apply(Ref<T>& ref) const {
        if (Object* copy = Find(ref.Get())) ref = static_cast<T*>(copy);
    }
    template <class T>
    void Apply(T*& pointer) const {
        if (Object* copy = Find(pointer)) pointer = static_cast<T*>(copy);
    }

private:
    using Pair = std::pair<const Object*, Object*>;
    // Filled while copying, each source once, then only read: sorted at the first lookup.
    void Sort() const {
        std::sort(pairs.begin(), pairs.end(),
                  [](const Pair& a, const Pair& b) { return std::less<>{}(a.first, b.first); });
        sorted = true;
    }
    // Made for every copy: one kept block.
    mutable KeptList<Pair> pairs;
    mutable bool sorted = true;
};

}  // namespace engine
