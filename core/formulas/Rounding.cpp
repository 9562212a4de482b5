/*
 * Implements the shared conversions, roundings and clamps. The float conversions round first, then
 * widen to double, which is exact, and pass through the saturating cast. FloorDiv ends in the
 * 64-bit version of that cast. No function keeps state.
 */
#include "core/formulas/Rounding.h"

#include <cmath>
#include <limits>

int32_t Rounding::SaturateToInt(double value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

int64_t Rounding::SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    // A sum overflows only when both operands share a sign, so the sign of b alone tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t Rounding::SaturatingMul(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) {
        return product;
    }
    // An overflowing product has no zero operand, so differing signs mean it fell below the range.
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int32_t Rounding::SaturateToInt(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

int32_t Rounding::FloorToInt(float value)
{
    return SaturateToInt(static_cast<double>(std::floor(value)));
}

int32_t Rounding::CeilToInt(float value)
{
    return SaturateToInt(static_cast<double>(std::ceil(value)));
}

int32_t Rounding::RoundToInt(float value)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return SaturateToInt(static_cast<double>(std::nearbyint(value)));
}

int32_t Rounding::TruncateToInt(float value)
{
    return SaturateToInt(static_cast<double>(std::trunc(value)));
}

double Rounding::RoundDigits(double value, int digits)
{
    double power = 1.0;
    for (int i = 0; i < digits; ++i) {
        power *= 10.0;
    }
    // Beyond this every double is already whole to far more digits than asked.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    double scaled = value * power;
    return std::nearbyint(scaled) / power;
}

int32_t Rounding::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Rounding::Clamp01(float value)
{
    // NaN fails both comparisons and is returned as it came.
    if (value < 0.0f) {
        return 0.0f;
    }
    if (value > 1.0f) {
        return 1.0f;
    }
    return value;
}

float Rounding::Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

int32_t Rounding::FloorDiv(int32_t value, int32_t divisor)
{
    int64_t quotient = static_cast<int64_t>(value) / divisor;
    // Integer division cuts toward zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3 and becomes -4.
    if ((static_cast<int64_t>(value) % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return SaturateToInt(quotient);
}
