#pragma once
// How UI fields are written in scene and template files:
//   vectors  [x, y] and colours [r, g, b, a] (engine/scene/SceneFields.h)
//   sprites  "Icons/iconItem:item_1001" (sheet path, a colon, the sprite name; "" none)
//   events   a list of bound calls, each as engine/scene/PersistentCall.h reads one:
//            "onClick": [{"target": "Canvas/Panel", "method": "RunConfirm", "int": 3}]
#include "engine/event/Event.h"
#include "engine/json/Fields.h"
#include "engine/scene/PersistentCall.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {

// "sheet:name" to the sprite (logged and none when it is missing); "" is none.
Sprite SpriteFromReference(std::string_view reference);
std::string SpriteReference(const Sprite& sprite);

}  // namespace engine

namespace engine::json {

template <>
struct Codec<Sprite> {
    static bool Read(Value value, Sprite& out, Error& error);
    static void Write(Writer& writer, const Sprite& value);
};

template <class... Args>
struct Codec<Event<Args...>> {
    static bool Read(Value value, Event<Args...>& out, Error& error) {
        std::vector<PersistentCall> calls;
        if (!ReadValue(value, calls, error)) return false;
        out.ClearBoundListeners();
        for (PersistentCall& call : calls) {
            out.AddBoundListener(BoundCall{Ref<Object>(call.target.Get()), std::move(call.method), std::move(call.arg)});
        }
        return true;
    }
    static void Write(Writer& writer, const Event<Args...>& value) {
        std::vector<PersistentCall> calls;
        for (const BoundCall& bound : value.BoundListeners()) {
            calls.push_back(PersistentCall{bound.target.template As<SceneObject>(), bound.method, bound.arg});
        }
        WriteValue(writer, calls);
    }
};

}  // namespace engine::json
