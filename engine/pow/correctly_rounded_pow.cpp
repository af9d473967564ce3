#include "engine/pow/correctly_rounded_pow.h"

#include <cstdint>

#include "engine/pow/double_bits.h"
#include "engine/pow/positive_pow.h"
#include "engine/pow/pow_special_values.h"

double CorrectlyRoundedPow(double x, double y) {
    using vt_pow::Bits;
    // The curves' case first: x positive and normal, 2^-70 <= |y| < 2^64 (the exponent field of y
    // from 1023 - 70 to 1023 + 63).
    const std::uint64_t ix = Bits(x);
    const std::uint64_t y_field = (Bits(y) >> 52) & 0x7ff;
    if (ix - 0x0010000000000000u < 0x7fe0000000000000u && y_field - (1023 - 70) < 134u) {
        return vt_pow::PositivePow(x, y);
    }
    return vt_pow::SpecialValuePow(x, y);
}
