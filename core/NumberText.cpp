/*
 * Formats with fmt, whose plain specifiers ignore the locale; Grouped builds on Fixed, Padded on
 * digits alone.
 */
#include "core/NumberText.h"

#include <fmt/format.h>

namespace numbertext {

std::string Fixed(float value, int decimals) { return fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals); }

std::string Grouped(float value, int decimals) {
    std::string plain = Fixed(value, decimals);
    const size_t sign = (!plain.empty() && plain[0] == '-') ? 1 : 0;
    size_t end = plain.find('.');
    if (end == std::string::npos) end = plain.size();
    // Working leftwards keeps the remaining positions valid: 12345.6 gets its comma at 2. Counting
    // the sign keeps -123 from reading -,123.
    for (size_t at = end; at > sign + 3; at -= 3) plain.insert(at - 3, ",");
    return plain;
}

std::string Padded(int value, int digits) {
    // Widened before negating, since the lowest int has no positive counterpart.
    const std::string plain = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    const size_t width = digits < 0 ? 0 : static_cast<size_t>(digits);
    return (value < 0 ? "-" : "") + std::string(plain.size() < width ? width - plain.size() : 0, '0') + plain;
}

std::string Percent(float fraction) { return Grouped(fraction * 100.0f, 2) + "%"; }

std::string Clock(const std::tm& time) { return Padded(time.tm_hour, 2) + ":" + Padded(time.tm_min, 2); }

}  // namespace numbertext
