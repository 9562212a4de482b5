#pragma once
// The headless text measurer. There is no font here, so sizes come from a fixed rule
// that tests can compute by hand: every UTF-16 unit of a line advances half the font
// size, and every line is one font size high. Counting UTF-16 units (not bytes, not
// code points) keeps the widths of Korean, Japanese and emoji texts in the same
// proportion as on the phone, where strings are UTF-16.
#include <cstddef>
#include <string_view>

namespace engine {

// UTF-16 code units of a UTF-8 text: one per code point below U+10000, two above.
// A byte that does not start a valid sequence counts as one unit (a replacement).
std::size_t Utf16Length(std::string_view utf8);

// True when the text is valid UTF-8 holding no control character (U+0000 to U+001F,
// U+007F to U+009F) and no line or paragraph separator: one line as typed by a person.
bool IsSingleLineText(std::string_view utf8);

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The preferred size of a text at a font size; lines break at "\n". Empty text: 0 x 0.
TextSize MeasureText(std::string_view utf8, float fontSize);

}  // namespace engine
