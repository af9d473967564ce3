#pragma once
// Defined conversions of the numbers a host passes in its records: ratios whose denominator may
// be 0 and doubles that become 32-bit integers. Nothing here divides by zero or converts a value
// that is not finite or does not fit.

#include "host_ae/ae_interface.h"

namespace host_values {

// numerator / denominator; the numerator alone when the denominator is 0.
inline double RatioOrNumerator(const PF_RationalScale& scale) {
    return scale.den == 0 ? static_cast<double>(scale.num)
                          : static_cast<double>(scale.num) / static_cast<double>(scale.den);
}

// numerator / denominator; 1.0 when the denominator is 0.
inline double RatioOrOne(const PF_RationalScale& scale) {
    return scale.den == 0 ? 1.0 : static_cast<double>(scale.num) / static_cast<double>(scale.den);
}

// value truncated toward zero, or fallback when value is not finite or outside 32 bits.
inline A_long TruncateOr(double value, A_long fallback) {
    // Written so that NaN fails the test.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return fallback;
    }
    return static_cast<A_long>(value);
}

// The host time of a frame: trunc(frame x local_time_step), or current_time when that has no
// 32-bit value (local_time_step 0 makes the frame number infinite or undefined).
inline A_long FrameTime(double frame, const PF_InData& in_data) {
    return TruncateOr(frame * static_cast<double>(in_data.local_time_step), in_data.current_time);
}

}  // namespace host_values
