/*
 * Writes JSON straight into a string kept larger than its text: out.size() is the room, used the
 * length written so far. Values and keys first pass BeforeValue, which places commas and line
 * breaks from two pieces of state: hasElement, one flag per open container, and afterKey. Begin
 * and End calls must pair up, each Key needs one value after it, and Take comes last.
 */
#include "engine/json/Writer.h"

#include <charconv>
#include <cmath>

namespace engine::json {
namespace {

constexpr std::string_view kIndent = "    ";

// 0 = plain byte, otherwise the escape letter ('u' for \u00XX).
constexpr char EscapeOf(unsigned char c) {
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case '\b': return 'b';
        case '\f': return 'f';
        case '\n': return 'n';
        case '\r': return 'r';
        case '\t': return 't';
        default: return c < 0x20 ? 'u' : 0;
    }
}

// Filled at compile time, so escaping costs one lookup per byte.
struct EscapeTable {
    char letters[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 256; ++c) letters[c] = EscapeOf(static_cast<unsigned char>(c));
    }
};
constexpr EscapeTable kEscapes;

constexpr size_t kNumberRoom = 32;

}  // namespace

Writer::Writer(Style style, LineEnd lineEnd)
    : style(style), lineEnd(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {}

// Doubling keeps repeated appends cheap; the second test covers a request larger than that: with
// size 400, 300 used and 1000 wanted, the new size is 1300.
void Writer::Grow(size_t bytes) {
    size_t size = out.size() * 2;
    if (size < used + bytes) size = used + bytes;
    if (size < 256) size = 256;
    out.resize(size);
}

std::string Writer::Take() {
    out.resize(used);
    used = 0;
    return std::move(out);
}

// The pointer at must lie inside out with kNumberRoom bytes free, because the new length is
// measured from the start of out.
template <class T>
void AppendNumberTo(std::string& out, size_t& used, char* at, T value) {
    auto result = std::to_chars(at, at + kNumberRoom, value);
    used = static_cast<size_t>(result.ptr - out.data());
}

void Writer::NewLine() {
    Append(lineEnd);
    for (size_t i = 0; i < hasElement.size(); ++i) Append(kIndent);
}

void Writer::BeforeValue() {
    // The key has already placed the comma and line break for this pair.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (hasElement.empty()) return;
    if (hasElement.back()) Append(',');
    hasElement.back() = 1;
    if (style == Style::Indented) NewLine();
}

void Writer::Open(char bracket) {
    BeforeValue();
    Append(bracket);
    hasElement.push_back(0);
}

void Writer::Close(char bracket) {
    bool any = hasElement.back() != 0;
    // Popped before the line break, so the bracket is indented one level less than the elements;
    // an empty container stays together as {} or [].
    hasElement.pop_back();
    if (any && style == Style::Indented) NewLine();
    Append(bracket);
}

void Writer::BeginObject() { Open('{'); }
void Writer::EndObject() { Close('}'); }
void Writer::BeginArray() { Open('['); }
void Writer::EndArray() { Close(']'); }

void Writer::Key(std::string_view key) {
    BeforeValue();
    AppendString(key);
    Append(':');
    if (style == Style::Indented) Append(' ');
    afterKey = true;
}

void Writer::Null() {
    BeforeValue();
    Append("null");
}

void Writer::Bool(bool value) {
    BeforeValue();
    Append(value ? "true" : "false");
}

void Writer::Int(int64_t value) {
    BeforeValue();
    AppendNumberTo(out, used, Room(kNumberRoom), value);
}

void Writer::UInt(uint64_t value) {
    BeforeValue();
    AppendNumberTo(out, used, Room(kNumberRoom), value);
}

void Writer::Float(float value) {
    BeforeValue();
    // "-0" would read back as the integer 0; the fraction keeps the sign.
    if (value == 0.0f && std::signbit(value)) return Append("-0.0");
    // JSON has no NaN or infinity, so they become 0. Staying in float writes 0.1f as 0.1, not
    // 0.10000000149011612.
    AppendNumberTo(out, used, Room(kNumberRoom), std::isfinite(value) ? value : 0.0f);
}

void Writer::Double(double value) {
    BeforeValue();
    if (value == 0.0 && std::signbit(value)) return Append("-0.0");
    AppendNumberTo(out, used, Room(kNumberRoom), std::isfinite(value) ? value : 0.0);
}

void Writer::String(std::string_view value) {
    BeforeValue();
    AppendString(value);
}

void Writer::AppendString(std::string_view value) {
    // Worst case every byte becomes \u00XX.
    char* at = Room(value.size() * 6 + 2);
    char* p = at;
    *p++ = '"';
    for (char raw : value) {
        unsigned char c = static_cast<unsigned char>(raw);
        char letter = kEscapes.letters[c];
        // Bytes from 0x80 up have no escape letter, so UTF-8 text passes unchanged.
        if (!letter) {
            *p++ = raw;
            continue;
        }
        *p++ = '\\';
        *p++ = letter;
        if (letter == 'u') {
            static const char* digits = "0123456789abcdef";
            *p++ = '0';
            *p++ = '0';
            *p++ = digits[c >> 4];
            *p++ = digits[c & 15];
        }
    }
    *p++ = '"';
    // Only bytes really written count: a"b asks for 20 and uses 6.
    used += static_cast<size_t>(p - at);
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Expects bare \n endings; an existing \r\n would turn into \r\r\n.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace engine::json
