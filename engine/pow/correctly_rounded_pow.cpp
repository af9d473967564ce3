#include "engine/pow/correctly_rounded_pow.h"

#include <cstdint>

#include "engine/pow/cube_pow.h"
#include "engine/pow/double_bits.h"
#include "engine/pow/hot_pow.h"
#include "engine/pow/positive_pow.h"
#include "engine/pow/pow_special_values.h"

namespace {

// Everything outside the hot phase's domain, out of line so that the hot path stays short.
[[gnu::noinline]] double ColdPow(double x, double y) {
    using vt_pow::Bits;
    // x positive and normal, 2^-70 <= |y| < 2^64 (the exponent field of y from 1023 - 70 to 1023 +
    // 63): the general phases; the rest by the special-value rules.
    const std::uint64_t y_field = (Bits(y) >> 52) & 0x7ff;
    if (Bits(x) - 0x0010000000000000u < 0x7fe0000000000000u && y_field - (1023 - 70) < 134u) {
        return vt_pow::PositivePow(x, y);
    }
    return vt_pow::SpecialValuePow(x, y);
}

}  // namespace

double CorrectlyRoundedPow(double x, double y) {
    using vt_pow::Bits;
    const std::uint64_t iy = Bits(y);
    if (!vt_pow::InHotRange(Bits(x), iy)) {
        return ColdPow(x, y);
    }
    // Exponents of few significant bits, among them the integer soften values: 1, 2 and -1 are one
    // correctly rounded operation each, 3 an exact cube.
    double r;
    if ((iy & 0x0000ffffffffffffu) == 0) [[unlikely]] {
        if (vt_pow::OneOperationPow(x, y, &r) ||
            (iy == 0x4008000000000000u && vt_pow::CubePow(x, &r))) {
            return r;
        }
    }
    if (vt_pow::HotPow(x, y, &r)) {
        return r;
    }
    return vt_pow::GeneralPositivePow(x, y);
}
