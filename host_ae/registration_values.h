#pragma once
// The defined conversions of parameter values into the host's record fields: single precision,
// 16.16 fixed point and 8-bit channels. A plain cast of a value outside the target's range (or
// of NaN) is undefined behaviour, so each one says what happens there.

#include <cmath>
#include <cstdint>
#include <limits>

namespace registration_values {

// value rounded to the nearest float, as the hardware rounds it; beyond the float range
// (the lowest and highest double among them) the result is minus or plus infinity.
inline float ToSinglePrecision(double value) {
    // Round to nearest overflows to infinity from FLT_MAX plus half a unit in the last place.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (value >= kOverflow) {
        return kInfinity;
    }
    if (value <= -kOverflow) {
        return -kInfinity;
    }
    return static_cast<float>(value);  // NaN stays NaN
}

// trunc(value), saturated to the 32-bit range; NaN gives 0.
inline std::int32_t TruncateSaturated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Degrees in 16.16 fixed point: trunc(degrees x 65536).
inline std::int32_t FixedFromDegrees(double degrees) {
    return TruncateSaturated(degrees * 65536.0);
}

// A 0 to 1 colour value as an 8-bit channel: trunc(value x 255), within 0 to 255.
inline std::uint8_t ChannelFromUnit(double value) {
    const std::int32_t channel = TruncateSaturated(value * 255.0);
    return static_cast<std::uint8_t>(channel < 0 ? 0 : (channel > 255 ? 255 : channel));
}

// A fraction of the layer size as percent in 16.16 fixed point: trunc(fraction x 100) x 65536.
inline std::int32_t PercentFixedFromFraction(double fraction) {
    return TruncateSaturated(std::trunc(fraction * 100.0) * 65536.0);
}

}  // namespace registration_values
