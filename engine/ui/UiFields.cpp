/*
 * Converts sprites to and from the "sheet:name" string used in JSON. Reading looks the sprite up
 * in its sheet, which may load that sheet, so the size comes from there and is not written.
 */
#include "engine/ui/UiFields.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

Sprite SpriteFromReference(std::string_view reference) {
    if (reference.empty()) return {};
    // The last colon splits, so "a:b:c" means sprite c of sheet a:b.
    std::size_t colon = reference.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == reference.size()) {
        Log::Error(fmt::format("Sprite reference \"{}\" is not sheet:name", reference));
        return {};
    }
    return SpriteSheet::Find(reference.substr(0, colon), reference.substr(colon + 1));
}

std::string SpriteReference(const Sprite& sprite) {
    if (sprite.IsNone()) return {};
    return sprite.Sheet() + ":" + sprite.Name();
}

}  // namespace engine

namespace engine::json {

// Only a value that is neither null nor a string fails; an unknown sprite reads successfully as
// none.
bool Codec<Sprite>::Read(Value value, Sprite& out, Error& error) {
    if (value.IsNull()) {
        out = {};
        return true;
    }
    if (!value.IsString()) return error.WrongType("string", value);
    out = SpriteFromReference(value.AsString());
    return true;
}

void Codec<Sprite>::Write(Writer& writer, const Sprite& value) { writer.String(SpriteReference(value)); }

}  // namespace engine::json
