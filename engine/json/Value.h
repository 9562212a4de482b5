#pragma once
// A read-only view of one value of a parsed JSON document. The parser keeps values
// on a flat tape of 64-bit words (type in the top byte, payload below; numbers take a
// second word; strings point into a buffer as a 4-byte length and the bytes); walking
// it inline keeps the record readers as fast as the parse itself. A Value is valid as
// long as its Document lives and is not parsed again.
#include <cstdint>
#include <cstring>
#include <string_view>

// The record readers walk millions of values; these accessors must not become calls.
#define FARM_JSON_INLINE inline __attribute__((always_inline))

namespace engine::json {

enum class Type { Null, Bool, Int64, UInt64, Double, String, Array, Object };

std::string_view TypeName(Type type);

struct Member;
class MemberIterator;
class ElementIterator;

struct Tape {
    const uint64_t* words = nullptr;
    const uint8_t* strings = nullptr;
};

class Value {
public:
    Value() = default;
    Value(const Tape* tape, uint32_t index) : tape(tape), index(index) {}

    // False for the Value returned by a failed Find.
    bool IsValid() const { return tape != nullptr; }
    explicit operator bool() const { return IsValid(); }

    FARM_JSON_INLINE Type GetType() const {
        switch (Tag()) {
            case 't': case 'f': return Type::Bool;
            case 'l': return Type::Int64;
            case 'u': return Type::UInt64;
            case 'd': return Type::Double;
            case '"': return Type::String;
            case '[': return Type::Array;
            case '{': return Type::Object;
            default: return Type::Null;
        }
    }
    FARM_JSON_INLINE bool IsNull() const { return Tag() == 'n'; }
    FARM_JSON_INLINE bool IsBool() const { return Tag() == 't' || Tag() == 'f'; }
    FARM_JSON_INLINE bool IsInt64() const { return Tag() == 'l'; }
    FARM_JSON_INLINE bool IsInteger() const { return Tag() == 'l' || Tag() == 'u'; }
    FARM_JSON_INLINE bool IsNumber() const { return IsInteger() || Tag() == 'd'; }
    FARM_JSON_INLINE bool IsString() const { return Tag() == '"'; }
    FARM_JSON_INLINE bool IsArray() const { return Tag() == '['; }
    FARM_JSON_INLINE bool IsObject() const { return Tag() == '{'; }

    // Accessors assume the matching type (check first).
    FARM_JSON_INLINE bool AsBool() const { return Tag() == 't'; }
    FARM_JSON_INLINE int64_t AsInt64() const { return Bits<int64_t>(); }
    FARM_JSON_INLINE uint64_t AsUInt64() const { return Bits<uint64_t>(); }
    FARM_JSON_INLINE double AsDouble() const {
        if (Tag() == 'l') return static_cast<double>(AsInt64());
        if (Tag() == 'u') return static_cast<double>(AsUInt64());
        return Bits<double>();
    }
    FARM_JSON_INLINE std::string_view AsString() const {
        const uint8_t* at = tape->strings + (Word() & kPayload);
        uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }

    // Number of elements or members of an array or object.
    uint32_t Size() const;
    // The member's value, or an invalid Value when this is no object or lacks it.
    Value Find(std::string_view key) const;
    // The element at a position of an array, or an invalid Value.
    Value At(uint32_t position) const;

    using Member = ::engine::json::Member;
    template <class It>
    struct Range {
        It first, last;
        It begin() const { return first; }
        It end() const { return last; }
    };

    // Empty ranges unless this is an object (array).
    Range<MemberIterator> Members() const;
    Range<ElementIterator> Elements() const;

    // The tape position just past this value.
    FARM_JSON_INLINE uint32_t After() const {
        switch (Tag()) {
            case '[': case '{': return static_cast<uint32_t>(Word());
            case 'l': case 'u': case 'd': return index + 2;
            default: return index + 1;
        }
    }

private:
    static constexpr uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;

    FARM_JSON_INLINE uint64_t Word() const { return tape->words[index]; }
    FARM_JSON_INLINE char Tag() const { return tape ? static_cast<char>(Word() >> 56) : '\0'; }
    // The closing word of an array or object.
    FARM_JSON_INLINE uint32_t CloseIndex() const { return static_cast<uint32_t>(Word()) - 1; }
    template <class T>
    FARM_JSON_INLINE T Bits() const {
        T out;
        std::memcpy(&out, &tape->words[index + 1], sizeof out);
        return out;
    }

    const Tape* tape = nullptr;
    uint32_t index = 0;
};

struct Member {
    std::string_view key;
    Value value;
};

class MemberIterator {
public:
    MemberIterator(const Tape* tape, uint32_t index) : tape(tape), index(index) {}
    FARM_JSON_INLINE Member operator*() const { return {Value(tape, index).AsString(), Value(tape, index + 1)}; }
    FARM_JSON_INLINE MemberIterator& operator++() {
        index = Value(tape, index + 1).After();
        return *this;
    }
    FARM_JSON_INLINE bool operator!=(const MemberIterator& other) const { return index != other.index; }

private:
    const Tape* tape;
    uint32_t index;
};

class ElementIterator {
public:
    ElementIterator(const Tape* tape, uint32_t index) : tape(tape), index(index) {}
    FARM_JSON_INLINE Value operator*() const { return Value(tape, index); }
    FARM_JSON_INLINE ElementIterator& operator++() {
        index = Value(tape, index).After();
        return *this;
    }
    FARM_JSON_INLINE bool operator!=(const ElementIterator& other) const { return index != other.index; }

private:
    const Tape* tape;
    uint32_t index;
};

FARM_JSON_INLINE Value::Range<MemberIterator> Value::Members() const {
    uint32_t end = IsObject() ? CloseIndex() : index + 1;
    return {{tape, index + 1}, {tape, end}};
}

FARM_JSON_INLINE Value::Range<ElementIterator> Value::Elements() const {
    uint32_t end = IsArray() ? CloseIndex() : index + 1;
    return {{tape, index + 1}, {tape, end}};
}

}  // namespace engine::json
