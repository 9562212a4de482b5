#pragma once

#include <cstdint>

// The number rules every formula shares: float to integer conversions that saturate
// instead of being undefined out of range (NaN gives 0), rounding to nearest with
// halves to even, and the clamp and blend of the original engine.
class Rounding {
public:
    static int32_t FloorToInt(float value);
    static int32_t CeilToInt(float value);
    static int32_t RoundToInt(float value);
    // Cut toward zero, as a cast to an integer does.
    static int32_t TruncateToInt(float value);
    static int32_t SaturateToInt(double value);
    static int32_t SaturateToInt(int64_t value);
    // Sum and product of two 64-bit numbers held at the ends of the range instead of
    // wrapping: server numbers may be anything.
    static int64_t SaturatingAdd(int64_t a, int64_t b);
    static int64_t SaturatingMul(int64_t a, int64_t b);

    // Round to `digits` decimals in double precision, halves to even.
    static double RoundDigits(double value, int digits);

    // min wins over max when they cross, as the original clamp does.
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    // a + (b - a) * t with t clamped to 0..1, in single precision.
    static float Lerp(float a, float b, float t);
    // Division rounded toward negative infinity; divisor must not be 0.
    static int32_t FloorDiv(int32_t value, int32_t divisor);
};
