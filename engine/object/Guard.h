#pragma once
// Callbacks the engine makes never let an exception out of the frame: it is
// logged with the component's type, object and callback, and the frame goes on.
#include <exception>

namespace engine {

class Component;

void ReportCallbackFailure(const Component* c, const char* callback, const char* what);

template <class Fn>
void Guarded(const Component* c, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportCallbackFailure(c, callback, e.what());
    } catch (...) {
        ReportCallbackFailure(c, callback, "unknown exception");
    }
}

}  // namespace engine
