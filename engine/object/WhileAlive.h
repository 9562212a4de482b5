#pragma once
// engine::WhileAlive: a call of one of an object's methods that does nothing once the
// object is gone; the callback of an answer or a popup, which can come after the screen
// that asked is destroyed.
#include <utility>

#include "engine/object/Ref.h"

namespace engine {

template <class T, class... Args>
auto WhileAlive(T* owner, void (T::*method)(Args...)) {
    return [self = Ref<T>(owner), method](Args... args) {
        if (T* alive = self.Get()) (alive->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace engine
