/*
 * Gives numbers and bools their text through FormText for the pair-building templates, then joins
 * finished pairs in EncodeForm, which escapes names as well as values, so a field name ids[] comes
 * out as ids%5B%5D.
 */
#include "engine/json/Form.h"

#include <charconv>

namespace engine::json {
namespace {

void AppendEncoded(std::string& out, std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    // Unsigned, so that a byte of 0x80 or more still shifts to a digit index below 16; UTF-8 é
    // becomes %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
}

template <class T>
std::string NumberText(T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

namespace detail {

std::string FormText(int64_t value) { return NumberText(value); }
std::string FormText(uint64_t value) { return NumberText(value); }
std::string FormText(double value) { return NumberText(value); }
std::string FormText(float value) { return NumberText(value); }
std::string FormText(bool value) { return value ? "True" : "False"; }

}  // namespace detail

std::string EncodeForm(const FormPairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Even an empty pair writes its '=', so out is empty only before the first pair.
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

}  // namespace engine::json
