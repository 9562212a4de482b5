#pragma once
// A call bound in a scene file: a target object of the same document, a method
// name and one constant argument. In the file:
//   {"target": "Canvas/Panel/OkButton", "method": "RunConfirm", "int": 3}
// with at most one of "int", "float", "bool", "text" or "object" (an object path or
// {"ref": id}). The target is a path from the document's roots or {"ref": id}.
#include <string>
#include <vector>

#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"

namespace engine {

struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;
    MethodArg arg;

    // Sends the method to the target's behaviours; a gone target or a method nobody
    // declares is logged.
    void Invoke() const;
};

using PersistentCalls = std::vector<PersistentCall>;

void InvokeAll(const PersistentCalls& calls);

}  // namespace engine

namespace engine::json {

template <>
struct Codec<PersistentCall> {
    static bool Read(Value value, PersistentCall& out, Error& error);
    // Targets only mean something inside their own document: the method alone is kept.
    static void Write(Writer& writer, const PersistentCall& value);
};

}  // namespace engine::json
