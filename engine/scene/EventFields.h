#pragma once
// Bound calls and events in scene and template files. A call:
//   {"target": "Canvas/Panel/OkButton", "method": "RunConfirm", "int": 3}
// with at most one of "int", "float", "bool", "text" or "object" (an object path or
// {"ref": id}). The target is a path from the document's roots or {"ref": id}.
// An event (Event<Args...>) is a list of calls: "onClick": [{...}, {...}]; reading
// one replaces its bound listeners and leaves those added at run time.
#include <vector>

#include "engine/event/BoundCall.h"
#include "engine/event/Event.h"
#include "engine/json/Fields.h"
#include "engine/scene/SceneFields.h"

namespace engine::json {

template <>
struct Codec<BoundCall> {
    static bool Read(Value value, BoundCall& out, Error& error);
    // Targets only mean something inside their own document: the method alone is kept.
    static void Write(Writer& writer, const BoundCall& value);
};

template <class... Args>
struct Codec<Event<Args...>> {
    static bool Read(Value value, Event<Args...>& out, Error& error) {
        std::vector<BoundCall> calls;
        if (!ReadValue(value, calls, error)) return false;
        out.ClearBoundListeners();
        for (BoundCall& call : calls) out.AddBoundListener(std::move(call));
        return true;
    }
    static void Write(Writer& writer, const Event<Args...>& value) { WriteValue(writer, value.BoundListeners()); }
};

}  // namespace engine::json
