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

struct EscapeTable {
    char letters[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 256; ++c) letters[c] = EscapeOf(static_cast<unsigned char>(c));
    }
};
constexpr EscapeTable kEscapes;

template <class T>
void AppendNumber(std::string& out, T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

Writer::Writer(Style style, LineEnd lineEnd)
    : style(style), lineEnd(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {}

void Writer::NewLine() {
    out.append(lineEnd);
    for (size_t i = 0; i < hasElement.size(); ++i) out.append(kIndent);
}

void Writer::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (hasElement.empty()) return;
    if (hasElement.back()) out += ',';
    hasElement.back() = true;
    if (style == Style::Indented) NewLine();
}

void Writer::Open(char bracket) {
    BeforeValue();
    out += bracket;
    hasElement.push_back(false);
}

void Writer::Close(char bracket) {
    bool any = hasElement.back();
    hasElement.pop_back();
    if (any && style == Style::Indented) NewLine();
    out += bracket;
}

void Writer::BeginObject() { Open('{'); }
void Writer::EndObject() { Close('}'); }
void Writer::BeginArray() { Open('['); }
void Writer::EndArray() { Close(']'); }

void Writer::Key(std::string_view key) {
    BeforeValue();
    AppendString(key);
    out += ':';
    if (style == Style::Indented) out += ' ';
    afterKey = true;
}

void Writer::Null() {
    BeforeValue();
    out.append("null");
}

void Writer::Bool(bool value) {
    BeforeValue();
    out.append(value ? "true" : "false");
}

void Writer::Int(int64_t value) {
    BeforeValue();
    AppendNumber(out, value);
}

void Writer::UInt(uint64_t value) {
    BeforeValue();
    AppendNumber(out, value);
}

void Writer::Float(float value) {
    BeforeValue();
    AppendNumber(out, std::isfinite(value) ? value : 0.0f);
}

void Writer::Double(double value) {
    BeforeValue();
    AppendNumber(out, std::isfinite(value) ? value : 0.0);
}

void Writer::String(std::string_view value) {
    BeforeValue();
    AppendString(value);
}

void Writer::AppendString(std::string_view value) {
    out += '"';
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        char letter = kEscapes.letters[static_cast<unsigned char>(value[i])];
        if (!letter) continue;
        out.append(value.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        out += letter;
        if (letter == 'u') {
            static const char* digits = "0123456789abcdef";
            unsigned char c = static_cast<unsigned char>(value[i]);
            out.append("00");
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    out.append(value.data() + plain, value.size() - plain);
    out += '"';
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace engine::json
