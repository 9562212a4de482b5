/*
 * Computes text sizes without a font by decoding UTF-8 one sequence at a time. Counting and the
 * single-line check share the same decoder but treat malformed bytes differently: the first counts
 * them, the second rejects the text. MeasureText splits at newlines and takes the widest line's
 * count.
 */
#include "engine/ui/TextMeasure.h"

#include <algorithm>

namespace engine {
namespace {

// Length of the UTF-8 sequence that starts at text[at], or 0 when it is malformed
// (bad lead byte, missing or bad continuation, overlong form, surrogate, > U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t at, unsigned& codePoint) {
    // Plain char may be signed, and a negative lead byte would break the comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned lead = byte(at);
    std::size_t length;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated text.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by sequence length; C0 80 decodes to 0, below the 0x80 needed for two bytes, and is
    // refused.
    static constexpr unsigned kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kMinimum[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        unsigned codePoint = 0;
        std::size_t length = SequenceLength(utf8, at, codePoint);
        if (length == 0) {
            ++units;
            // Moving on by one byte lets decoding resume at the next valid lead; a lone E2 82
            // counts as two units.
            ++at;
            continue;
        }
        units += codePoint >= 0x10000 ? 2 : 1;
        at += length;
    }
    return units;
}

bool IsSingleLineText(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        unsigned codePoint = 0;
        const std::size_t length = SequenceLength(utf8, at, codePoint);
        if (length == 0) return false;
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return false;
        if (codePoint == 0x2028 || codePoint == 0x2029) return false;
        at += length;
    }
    return true;
}

TextSize MeasureText(std::string_view utf8, float fontSize) {
    if (utf8.empty()) return {};
    std::size_t widest = 0;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, Utf16Length(line));
        // A trailing newline adds an empty line: "ab\n" at size 20 measures 20 x 40.
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {static_cast<float>(widest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize};
}

}  // namespace engine
