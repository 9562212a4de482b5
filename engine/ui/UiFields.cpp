#include "engine/ui/UiFields.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

Sprite SpriteFromReference(std::string_view reference) {
    if (reference.empty()) return {};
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
namespace {

template <int N>
bool ReadFloats(Value value, float* out, int least, Error& error) {
    if (!value.IsArray() || value.Size() < static_cast<uint32_t>(least) || value.Size() > N) {
        return error.Fail(fmt::format("expected an array of {} to {} numbers", least, N));
    }
    for (uint32_t i = 0; i < value.Size(); ++i) {
        if (!ReadValue(value.At(i), out[i], error)) {
            error.AtIndex(i);
            return false;
        }
    }
    return true;
}

void WriteFloats(Writer& writer, const float* values, int count) {
    writer.BeginArray();
    for (int i = 0; i < count; ++i) writer.Float(values[i]);
    writer.EndArray();
}

}  // namespace

bool Codec<glm::vec2>::Read(Value value, glm::vec2& out, Error& error) {
    float v[2] = {0.0f, 0.0f};
    if (!ReadFloats<2>(value, v, 2, error)) return false;
    out = {v[0], v[1]};
    return true;
}

void Codec<glm::vec2>::Write(Writer& writer, const glm::vec2& value) {
    const float v[2] = {value.x, value.y};
    WriteFloats(writer, v, 2);
}

bool Codec<glm::vec4>::Read(Value value, glm::vec4& out, Error& error) {
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadFloats<4>(value, v, 3, error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void Codec<glm::vec4>::Write(Writer& writer, const glm::vec4& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    WriteFloats(writer, v, 4);
}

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
