#pragma once
// A record read in one pass straight from JSON text, for the shape tables are written
// in: members in field order (fields may be left out), plain strings, integers and
// numbers. It gives up on anything else (a \u escape, null, an unknown or reordered
// member, a value of another kind or out of range, malformed text), and the caller then
// reads the text with the full parser: the values, or the error, are then exactly the
// full parser's. So whatever it accepts, it fills exactly as Read would.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

namespace engine::json {
namespace text {

// Whether the whole text is valid UTF-8 (the full parser checks every byte too).
bool ValidUtf8(std::string_view text);

struct Cursor {
    const char* at;
    const char* end;
};

FARM_JSON_INLINE char Peek(const Cursor& c) { return c.at < c.end ? *c.at : '\0'; }

// The byte under the cursor, stepping past it; '\0' at the end, where the cursor stays.
FARM_JSON_INLINE char Take(Cursor& c) { return c.at < c.end ? *c.at++ : '\0'; }

FARM_JSON_INLINE void SkipSpace(Cursor& c) {
    while (c.at < c.end && (*c.at == ' ' || *c.at == '\n' || *c.at == '\r' || *c.at == '\t')) ++c.at;
}

FARM_JSON_INLINE bool Eat(Cursor& c, char expected) {
    SkipSpace(c);
    if (Peek(c) != expected) return false;
    ++c.at;
    return true;
}

// A string's bytes up to its first escape, quote or control character; the cursor
// stops on that byte (or at the end). Eight bytes at a time while they are plain.
FARM_JSON_INLINE const char* PlainRun(Cursor& c) {
    const char* start = c.at;
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (c.end - c.at >= 8) {
        uint64_t word;
        std::memcpy(&word, c.at, sizeof word);
        const uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
        // Whether some byte is below 0x20, a quote or a backslash (each test is exact).
        const uint64_t stop = (((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote) |
                               ((backslash - kOnes) & ~backslash)) &
                              kHigh;
        if (stop) break;
        c.at += 8;
    }
    while (c.at < c.end) {
        const auto byte = static_cast<unsigned char>(*c.at);
        if (byte == '"' || byte == '\\' || byte < 0x20) break;
        ++c.at;
    }
    return start;
}

inline bool ReadString(Cursor& c, std::string& out) {
    if (!Eat(c, '"')) return false;
    const char* start = PlainRun(c);
    if (Peek(c) == '"') {
        out.assign(start, static_cast<size_t>(c.at - start));
        ++c.at;
        return true;
    }
    out.assign(start, static_cast<size_t>(c.at - start));
    // The short escapes; a \u one is left to the parser.
    while (Peek(c) == '\\') {
        if (c.end - c.at < 2) return false;
        char escaped;
        switch (c.at[1]) {
            case '"': escaped = '"'; break;
            case '\\': escaped = '\\'; break;
            case '/': escaped = '/'; break;
            case 'b': escaped = '\b'; break;
            case 'f': escaped = '\f'; break;
            case 'n': escaped = '\n'; break;
            case 'r': escaped = '\r'; break;
            case 't': escaped = '\t'; break;
            default: return false;
        }
        out.push_back(escaped);
        c.at += 2;
        start = PlainRun(c);
        out.append(start, static_cast<size_t>(c.at - start));
    }
    if (Peek(c) != '"') return false;
    ++c.at;
    return true;
}

struct Number {
    bool integer = false;
    int64_t whole = 0;
    double real = 0.0;
};

FARM_JSON_INLINE bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A JSON number: an integer of up to 18 digits exactly, anything with a fraction or
// an exponent as the nearest double. Longer integers and -0 are left to the parser.
inline bool ReadNumber(Cursor& c, Number& out) {
    SkipSpace(c);
    const char* start = c.at;
    const bool negative = Peek(c) == '-';
    if (negative) ++c.at;
    const char* digits = c.at;
    if (Peek(c) == '0') {
        ++c.at;
    } else {
        if (!IsDigit(Peek(c))) return false;
        while (IsDigit(Peek(c))) ++c.at;
    }
    const size_t count = static_cast<size_t>(c.at - digits);
    bool integer = true;
    if (Peek(c) == '.') {
        ++c.at;
        if (!IsDigit(Peek(c))) return false;
        while (IsDigit(Peek(c))) ++c.at;
        integer = false;
    }
    if (Peek(c) == 'e' || Peek(c) == 'E') {
        ++c.at;
        if (Peek(c) == '+' || Peek(c) == '-') ++c.at;
        if (!IsDigit(Peek(c))) return false;
        while (IsDigit(Peek(c))) ++c.at;
        integer = false;
    }
    if (integer) {
        if (count > 18 || (negative && *digits == '0')) return false;
        int64_t value = 0;
        for (const char* d = digits; d < c.at; ++d) value = value * 10 + (*d - '0');
        out.integer = true;
        out.whole = negative ? -value : value;
        return true;
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(start, c.at, value);
    if (error != std::errc() || end != c.at || !std::isfinite(value)) return false;
    out.integer = false;
    out.real = value;
    return true;
}

FARM_JSON_INLINE bool ReadWord(Cursor& c, std::string_view word) {
    SkipSpace(c);
    if (static_cast<size_t>(c.end - c.at) < word.size() || std::string_view(c.at, word.size()) != word) return false;
    c.at += word.size();
    return true;
}

template <class T>
FARM_JSON_INLINE bool ReadValue(Cursor& c, T& out);
template <class T>
bool ReadRecord(Cursor& c, T& out);

template <class V>
bool ReadVector(Cursor& c, V& out) {
    if (!Eat(c, '[')) return false;
    out.clear();
    SkipSpace(c);
    if (Peek(c) == ']') {
        ++c.at;
        return true;
    }
    while (true) {
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool item = false;
            if (!ReadValue(c, item)) return false;
            out.push_back(item);
        } else {
            if (!ReadValue(c, out.emplace_back())) return false;
        }
        SkipSpace(c);
        const char next = Take(c);
        if (next == ']') return true;
        if (next != ',') return false;
    }
}

// Computed once when compiling, never per member.
template <class T>
inline constexpr auto kNames = Access::Names<T>();

// Field I's member start as the tools write it, `"name":`, packed in words to compare
// a few bytes at a time.
template <class T, size_t I>
struct KeyPattern {
    static constexpr std::string_view name = kNames<T>[I];
    static constexpr size_t size = name.size() + 3;
    static constexpr size_t words = (size + 7) / 8;
    static constexpr char At(size_t i) { return i == 0 || i == name.size() + 1 ? '"' : i == size - 1 ? ':' : name[i - 1]; }
    static constexpr std::array<uint64_t, words> Pack(bool mask) {
        std::array<uint64_t, words> out{};
        for (size_t i = 0; i < size; ++i) {
            const uint64_t byte = mask ? 0xFF : static_cast<unsigned char>(At(i));
            out[i / 8] |= byte << (8 * (i % 8));  // little-endian loads
        }
        return out;
    }
    static constexpr std::array<uint64_t, words> bytes = Pack(false), masks = Pack(true);
};

// Whether the cursor is on field I's member; past its colon when it is.
template <class T, size_t I>
FARM_JSON_INLINE bool EatKey(Cursor& c) {
    using Key = KeyPattern<T, I>;
    static_assert(std::endian::native == std::endian::little);
    if (static_cast<size_t>(c.end - c.at) >= Key::words * 8) {
        bool same = true;
        for (size_t w = 0; w < Key::words; ++w) {
            uint64_t word;
            std::memcpy(&word, c.at + 8 * w, sizeof word);
            same &= (word & Key::masks[w]) == Key::bytes[w];
        }
        if (same) {
            c.at += Key::size;
            return true;
        }
    }
    // Spaces around the colon, or too near the end for whole words.
    constexpr std::string_view name = Key::name;
    if (static_cast<size_t>(c.end - c.at) < name.size() + 2 || c.at[0] != '"' || c.at[name.size() + 1] != '"') {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (c.at[i + 1] != name[i]) return false;
    }
    Cursor after{c.at + name.size() + 2, c.end};
    if (!Eat(after, ':')) return false;
    c = after;
    return true;
}

// Field I's member when the cursor is on it, and the comma or brace after it; a record
// may leave the field out (true, nothing read). `closed` once the brace is passed.
template <class T, size_t I, class F>
FARM_JSON_INLINE bool ReadMember(Cursor& c, F& field, bool& closed) {
    if (!EatKey<T, I>(c)) return true;
    if (!ReadValue(c, field)) return false;
    SkipSpace(c);
    const char after = Take(c);
    if (after == '}') {
        closed = true;
        return true;
    }
    if (after != ',') return false;
    SkipSpace(c);
    return true;
}

template <class T>
bool ReadRecord(Cursor& c, T& out) {
    if (!Eat(c, '{')) return false;
    SkipSpace(c);
    if (Peek(c) == '}') {
        ++c.at;
        return true;
    }
    constexpr size_t count = kNames<T>.size();
    auto fields = Access::Tie(out);
    // One look at each field in order; a member still ahead after the last field is
    // unknown or out of order, and the record is left to the parser.
    bool closed = false, ok = true;
    [&]<size_t... I>(std::index_sequence<I...>) {
        (void)((closed || (ok = ReadMember<T, I>(c, std::get<I>(fields), closed))) && ...);
    }(std::make_index_sequence<count>{});
    return ok && closed;
}

// An integer of up to 18 digits, nothing else (the parser takes the rest); in range of T.
template <class T>
FARM_JSON_INLINE bool ReadInteger(Cursor& c, T& out) {
    SkipSpace(c);
    const bool negative = Peek(c) == '-';
    if (negative) ++c.at;
    const char* digits = c.at;
    uint64_t value = 0;
    while (c.at < c.end && IsDigit(*c.at)) value = value * 10 + static_cast<uint64_t>(*c.at++ - '0');
    const size_t count = static_cast<size_t>(c.at - digits);
    if (count == 0 || count > 18 || (*digits == '0' && (count > 1 || negative))) return false;
    const char next = Peek(c);
    if (next == '.' || next == 'e' || next == 'E') return false;
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<T>) {
        const int64_t v = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
        if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max())) return false;
        out = static_cast<T>(v);
    } else {
        if (negative || value > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<T>(value);
    }
    return true;
}

template <class T>
FARM_JSON_INLINE bool ReadValue(Cursor& c, T& out) {
    if constexpr (detail::HasCodec<T>) {
        return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (ReadWord(c, "true")) {
            out = true;
            return true;
        }
        if (ReadWord(c, "false")) {
            out = false;
            return true;
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(c, out);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        Number number;
        if (!ReadNumber(c, number)) return false;
        const double v = number.integer ? static_cast<double>(number.whole) : number.real;
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(c, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(c, out);
    } else if constexpr (detail::IsVector<T>::value) {
        return ReadVector(c, out);
    } else if constexpr (detail::IsOptional<T>::value) {
        return ReadValue(c, out.emplace());
    } else if constexpr (Record<T>) {
        return ReadRecord(c, out);
    } else {
        static_assert(detail::kNoForm<T>, "this field type has no JSON form");
    }
}

}  // namespace text

// Fills `out` from a text that is one JSON object, in one pass; false when the text
// holds anything the pass leaves to the full parser (then `out` is partly filled and
// must be read again with Read).
template <class T>
bool ReadPlainText(std::string_view text, T& out) {
    if (!text::ValidUtf8(text)) return false;
    text::Cursor c{text.data(), text.data() + text.size()};
    if (!text::ReadRecord(c, out)) return false;
    text::SkipSpace(c);
    return c.at == c.end;
}

}  // namespace engine::json
