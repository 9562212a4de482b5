#pragma once
// How UI fields are written in scene and template files:
//   vectors  [x, y] and colours [r, g, b, a] (engine/scene/SceneFields.h)
//   sprites  "Icons/iconItem:item_1001" (sheet path, a colon, the sprite name; "" none)
//   events   a list of bound calls (engine/scene/EventFields.h):
//            "onClick": [{"target": "Canvas/Panel", "method": "RunConfirm", "int": 3}]
#include "engine/json/Fields.h"
#include "engine/scene/EventFields.h"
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

}  // namespace engine::json
