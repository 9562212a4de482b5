#pragma once
// Field lists: a record declares its fields once, in declaration order, and that one
// list drives JSON reading and writing, scene and template files and the form encoder.
//
//   struct NetThing {
//       int32_t id = 0;
//       std::string name;
//       std::vector<SubRecord> list;
//       FIELDS(id, name, list)      // the order is the JSON order
//   };
//
// A derived record lists its base's fields too, first. Field kinds: bool, integers of
// every width (range-checked, 64 bits exact), float, double, std::string, enums (as
// their underlying integer), std::vector and std::optional of any kind, nested records,
// and any type with a Codec<T> specialisation (Read and Write, see below).
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/NameTable.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"

namespace engine::json {

struct Access {
    template <class T>
    static constexpr auto Names() -> decltype(T::FarmFieldNames()) { return T::FarmFieldNames(); }
    template <class T>
    static auto Tie(T& value) -> decltype(value.FarmFieldTie()) { return value.FarmFieldTie(); }
};

template <class T>
concept Record = requires(T& value) { Access::Tie(value); };

// The path and message of a failed read; paths are built while unwinding, so a good
// read costs nothing for them.
class Error {
public:
    bool Fail(std::string message);
    bool WrongType(std::string_view expected, Value found);
    bool DoesNotFit(Value found, std::string_view typeName);
    void AtMember(std::string_view name);
    void AtIndex(size_t index);
    std::string Text() const;

private:
    std::string message;
    std::vector<std::string> path;  // innermost first
};

// Extra field kinds: specialise with
//   static bool Read(Value value, T& out, Error& error);  // false after error.Fail(...)
//   static void Write(Writer& writer, const T& value);
template <class T>
struct Codec;

struct ReadResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

namespace detail {

constexpr bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr size_t CountNames(std::string_view text) {
    size_t count = 0;
    bool inName = false;
    for (char c : text) {
        if (IsNameChar(c) && !inName) ++count;
        inName = IsNameChar(c);
    }
    return count;
}

template <size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view text) {
    std::array<std::string_view, N> names{};
    size_t count = 0, start = 0;
    bool inName = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool nameChar = i < text.size() && IsNameChar(text[i]);
        if (nameChar && !inName) start = i;
        if (!nameChar && inName) names[count++] = text.substr(start, i - start);
        inName = nameChar;
    }
    return names;
}

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
concept HasCodec = requires { Codec<T>::Read; };
template <class>
inline constexpr bool kNoForm = false;

template <class T>
FARM_JSON_INLINE bool ReadInteger(Value value, T& out, Error& error) {
    constexpr std::string_view names[] = {"int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64"};
    constexpr size_t slot = (sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3) +
                            (std::is_signed_v<T> ? 0 : 4);
    using Limits = std::numeric_limits<T>;
    if (value.IsInt64()) {
        int64_t v = value.AsInt64();
        bool fits = std::is_signed_v<T> ? (v >= static_cast<int64_t>(Limits::min()) &&
                                           v <= static_cast<int64_t>(Limits::max()))
                                        : (v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max()));
        if (fits) {
            out = static_cast<T>(v);
            return true;
        }
        return error.DoesNotFit(value, names[slot]);
    }
    if (value.GetType() == Type::UInt64) {
        // The parser uses this only above the signed 64-bit range.
        uint64_t v = value.AsUInt64();
        if (!std::is_signed_v<T> && v <= static_cast<uint64_t>(Limits::max())) {
            out = static_cast<T>(v);
            return true;
        }
        return error.DoesNotFit(value, names[slot]);
    }
    return error.WrongType("integer", value);
}

bool ReadFloat(Value value, float& out, Error& error);
bool ReadDouble(Value value, double& out, Error& error);
bool ReadBool(Value value, bool& out, Error& error);
bool ReadString(Value value, std::string& out, Error& error);

}  // namespace detail

template <class T>
bool ReadValue(Value value, T& out, Error& error);
template <class T>
void WriteValue(Writer& writer, const T& value);

namespace detail {

// One reader per field, picked by index: no chain of comparisons per member.
template <class T, size_t I>
bool ReadFieldOf(Value value, T& out, Error& error) {
    auto fields = Access::Tie(out);
    return ReadValue(value, std::get<I>(fields), error);
}

template <class T, size_t... I>
constexpr auto FieldReaders(std::index_sequence<I...>) {
    using Reader = bool (*)(Value, T&, Error&);
    return std::array<Reader, sizeof...(I)>{&ReadFieldOf<T, I>...};
}

template <class T>
bool ReadRecord(Value value, T& out, Error& error) {
    if (value.IsNull()) return true;
    if (!value.IsObject()) return error.WrongType("object", value);
    constexpr auto names = Access::Names<T>();
    constexpr size_t count = names.size();
    if constexpr (count > 0) {
        auto fields = Access::Tie(out);
        auto members = value.Members();
        auto it = members.begin();
        const auto end = members.end();
        // Fast path: members in field order, each read with its field known at compile time.
        bool inOrder = true, ok = true;
        [&]<size_t... I>(std::index_sequence<I...>) {
            (void)((inOrder && it != end && SameKeyAs<names[I].size()>((*it).key, names[I].data())
                        ? ((ok = ReadValue((*it).value, std::get<I>(fields), error)) ? (++it, true)
                                                                                  : (error.AtMember(names[I]), inOrder = false))
                        : (inOrder = false)) &&
                   ...);
        }(std::make_index_sequence<count>{});
        if (!ok) return false;
        // The rest in any order (unknown members, other orders, repeats: the last wins).
        static constexpr NameTable<count> table(names);
        static constexpr auto readers = FieldReaders<T>(std::make_index_sequence<count>{});
        for (; it != end; ++it) {
            Value::Member member = *it;
            size_t i = table.Find(member.key);
            if (i == count) continue;
            if (!readers[i](member.value, out, error)) {
                error.AtMember(names[i]);
                return false;
            }
        }
    }
    return true;
}

template <class V>
bool ReadVector(Value value, V& out, Error& error) {
    if (value.IsNull()) return true;
    if (!value.IsArray()) return error.WrongType("array", value);
    out.clear();
    out.reserve(value.Size());
    size_t index = 0;
    for (Value element : value.Elements()) {
        bool ok;
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool item = false;
            ok = ReadValue(element, item, error);
            out.push_back(item);
        } else {
            // Filled in place; on error the caller throws the whole object away.
            ok = ReadValue(element, out.emplace_back(), error);
        }
        if (!ok) {
            error.AtIndex(index);
            return false;
        }
        ++index;
    }
    return true;
}

template <class T>
void WriteRecord(Writer& writer, const T& value) {
    constexpr auto names = Access::Names<T>();
    auto fields = Access::Tie(value);
    writer.BeginObject();
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((writer.Key(names[I]), WriteValue(writer, std::get<I>(fields))), ...);
    }(std::make_index_sequence<names.size()>{});
    writer.EndObject();
}

bool ParseRoot(std::string_view text, Value& root, std::string& error, int depth);
bool ParseRoot(const std::string& text, Value& root, std::string& error, int depth);
void ReleaseParse(int depth);
int AcquireParse();

}  // namespace detail

template <class T>
bool ReadValue(Value value, T& out, Error& error) {
    if constexpr (detail::HasCodec<T>) {
        return Codec<T>::Read(value, out, error);
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::ReadBool(value, out, error);
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(value, out, error);
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::ReadFloat(value, out, error);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::ReadDouble(value, out, error);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(value, raw, error)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ReadString(value, out, error);
    } else if constexpr (detail::IsVector<T>::value) {
        return detail::ReadVector(value, out, error);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return true;
        }
        return ReadValue(value, out.emplace(), error);
    } else if constexpr (Record<T>) {
        return detail::ReadRecord(value, out, error);
    } else {
        static_assert(detail::kNoForm<T>, "this field type has no JSON form");
    }
}

template <class T>
void WriteValue(Writer& writer, const T& value) {
    if constexpr (detail::HasCodec<T>) {
        Codec<T>::Write(writer, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (detail::IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) WriteValue(writer, static_cast<const typename T::value_type&>(element));
        writer.EndArray();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value) WriteValue(writer, *value);
        else writer.Null();
    } else if constexpr (Record<T>) {
        detail::WriteRecord(writer, value);
    } else {
        static_assert(detail::kNoForm<T>, "this field type has no JSON form");
    }
}

// Reads an already parsed value (a table's row, a scene object's component). On
// error `out` holds a freshly made T again, never a half-filled one.
template <class T>
ReadResult ReadFrom(Value value, T& out) {
    T fresh{};
    Error error;
    if (!value.IsObject()) {
        out = std::move(fresh);
        error.WrongType("object", value);
        return {false, error.Text()};
    }
    if (!ReadValue(value, fresh, error)) {
        out = T{};
        return {false, error.Text()};
    }
    out = std::move(fresh);
    return {true, {}};
}

// Reads into a live object that cannot be remade (a component); on error its fields
// may be partly set, so the caller must treat the object as broken.
template <class T>
ReadResult ReadInto(Value value, T& out) {
    Error error;
    if (!value.IsObject()) {
        error.WrongType("object", value);
        return {false, error.Text()};
    }
    if (!ReadValue(value, out, error)) return {false, error.Text()};
    return {true, {}};
}

namespace detail {

template <class T, class Text>
ReadResult ReadText(const Text& text, T& out) {
    int lease = AcquireParse();
    Value root;
    std::string parseError;
    ReadResult result;
    if (ParseRoot(text, root, parseError, lease)) {
        result = ReadFrom(root, out);
    } else {
        out = T{};
        result = {false, std::move(parseError)};
    }
    ReleaseParse(lease);
    return result;
}

}  // namespace detail

// Reads a text that must be one JSON object. On error `out` holds a freshly made T.
// A std::string with room past its end for the parser's padding is read in place.
template <class T>
ReadResult Read(std::string_view text, T& out) {
    return detail::ReadText(text, out);
}
template <class T>
ReadResult Read(const std::string& text, T& out) {
    return detail::ReadText(text, out);
}
template <class T>
ReadResult Read(const char* text, T& out) {
    return detail::ReadText(std::string_view(text), out);
}

// Writes a record (or any field kind) into a writer the caller composes with.
template <class T>
void WriteTo(Writer& writer, const T& value) {
    WriteValue(writer, value);
}

template <class T>
std::string Write(const T& value, Style style = Style::Compact, LineEnd lineEnd = LineEnd::Lf) {
    Writer writer(style, lineEnd);
    WriteValue(writer, value);
    return writer.Take();
}

}  // namespace engine::json

#define FIELDS(...)                                                                                   \
    friend struct ::engine::json::Access;                                                             \
    static constexpr auto FarmFieldNames() {                                                          \
        constexpr std::string_view farmFieldText = #__VA_ARGS__;                                      \
        return ::engine::json::detail::SplitNames<::engine::json::detail::CountNames(farmFieldText)>( \
            farmFieldText);                                                                           \
    }                                                                                                 \
    auto FarmFieldTie() { return std::tie(__VA_ARGS__); }                                             \
    auto FarmFieldTie() const { return std::tie(__VA_ARGS__); }
