#pragma once
// A stack of ready objects made by a create callback. The pool knows only its idle
// objects: one handed out is not tracked, and one made because the stack was
// empty joins the pool when it comes back, so the pool grows by what returns.
#include <functional>
#include <optional>
#include <vector>

#include "core/DebugUtil.h"

template <class T>
class ObjectPool {
public:
    using CreateDelegate = std::function<T()>;
    using DestoryDelegate = std::function<void(T)>;

    ObjectPool() = default;
    virtual ~ObjectPool() = default;

    // An earlier stack is dropped without destroying its objects.
    void Init(int count, CreateDelegate createFunc, DestoryDelegate destroyFunc) {
        objects.emplace();
        if (count > 0) objects->reserve(static_cast<size_t>(count));
        CreateFunc = std::move(createFunc);
        DestroyFunc = std::move(destroyFunc);
        for (int i = 0; i < count && CreateFunc; ++i) {
            T made = CreateFunc();
            if (!IsNull(made)) Push(made);
        }
    }

    virtual T Pop() {
        if (objects && !objects->empty()) {
            T top = objects->back();
            objects->pop_back();
            return top;
        }
        // Taking from a destroyed or never initialised pool: nothing to make it with.
        if (!CreateFunc) {
            DebugUtil::LogError("ObjectPool: Pop without a create callback");
            return T{};
        }
        return CreateFunc();
    }

    virtual void Push(T object) {
        if (!objects) objects.emplace();
        objects->push_back(object);
    }

    int Count() const { return objects ? static_cast<int>(objects->size()) : 0; }

    virtual void Destroy() {
        if (objects) {
            while (!objects->empty()) {
                T top = objects->back();
                objects->pop_back();
                if (!IsNull(top) && DestroyFunc) DestroyFunc(top);
            }
        }
        CreateFunc = nullptr;
        DestroyFunc = nullptr;
    }

protected:
    static bool IsNull(const T& object) {
        if constexpr (requires { object == nullptr; }) {
            return object == nullptr;
        } else {
            return false;
        }
    }

    CreateDelegate CreateFunc;
    DestoryDelegate DestroyFunc;
    std::optional<std::vector<T>> objects;
};
