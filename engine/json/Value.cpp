/*
 * Finds members and elements by walking the tape from the container's first entry, stepping over
 * nested containers in one jump. A wrong type or an invalid Value gives an empty walk, hence a
 * zero size or an invalid Value.
 */
#include "engine/json/Value.h"

namespace engine::json {

std::string_view TypeName(Type type) {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Int64: case Type::UInt64: return "integer";
        case Type::Double: return "number";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Object: return "object";
    }
    return "null";
}

uint32_t Value::Size() const {
    if (!IsArray() && !IsObject()) return 0;
    // The stored count saturates; count by walking past that.
    constexpr uint32_t kSaturated = 0xFFFFFF;
    // Bits 32 to 55 hold the count; the low 32 bits hold the position past the closing word.
    uint32_t count = static_cast<uint32_t>((Word() >> 32) & kSaturated);
    if (count < kSaturated) return count;
    count = 0;
    if (IsArray()) {
        for (Value v : Elements()) (void)v, ++count;
    } else {
        for (Member m : Members()) (void)m, ++count;
    }
    return count;
}

Value Value::Find(std::string_view key) const {
    for (Member m : Members()) {
        // With duplicate keys the first one wins.
        if (m.key == key) return m.value;
    }
    return {};
}

Value Value::At(uint32_t position) const {
    uint32_t i = 0;
    for (Value v : Elements()) {
        if (i++ == position) return v;
    }
    return {};
}

}  // namespace engine::json
