#pragma once
// A call bound in data rather than code: a target, a method name and one constant
// argument (int, float, bool, text or an object). Scene files bind controls and
// events this way (their codec is in engine/scene/EventFields.h).
#include <string>
#include <vector>

#include "engine/object/Methods.h"
#include "engine/object/Ref.h"

namespace engine {

struct BoundCall {
    Ref<Object> target;
    std::string method;
    MethodArg arg;

    // A target behaviour gets the call; a target scene object passes it to its
    // behaviours that have the method. A gone target is skipped; a method nobody
    // has is logged.
    void Invoke() const;
    // After a copy: the target and an object argument move onto the copies.
    void RemapReferences(const RefRemap& remap);
};

using BoundCalls = std::vector<BoundCall>;

// Each in order; a call may change the list's owner, so this walks a copy.
void InvokeAll(const BoundCalls& calls);

}  // namespace engine
