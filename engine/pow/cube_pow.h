#pragma once
// x^3 in double-double with Dekker's products: the cube is x^2 x, both products exact as sums of
// two doubles, so the unrounded cube is known to 2^-104 relative and the rounding test settles all
// but the exact halfway cases. The curves' largest slider exponent, 3, takes this instead of the
// hot phase.

#include <cstdint>

#include "engine/pow/double_bits.h"
#include "engine/pow/double_double.h"

namespace vt_pow {

// x positive. Returns true and the correctly rounded x^3 in *result when 2^-300 <= x < 2^340 (x^3
// and every partial product of Dekker's stay normal and finite) and x^3 does not lie within 2^-100
// of a halfway point (exactly halfway, in practice); false sends x on to the general phases.
inline bool CubePow(double x, double* result) {
    const std::uint64_t field = Bits(x) >> 52;
    if (field - (1023 - 300) >= 640u) {
        return false;
    }
    const DoubleDouble xs = Split(x);
    const double square = x * x;
    const double square_error = ProductError(square, xs, xs);  // x^2 = square + square_error
    const double cube = square * x;
    const double cube_error =
        ProductError(cube, Split(square), xs);  // square x = cube + cube_error
    // x^3 = cube + (cube_error + square_error x): |square_error x| <= 2^-53 cube, rounded to
    // 2^-106 cube; the sum, below 2^-51.9 cube, to 2^-104.9 cube. The test's sums add 2^-104 each.
    const double lo = cube_error + square_error * x;
    const double err = cube * 0x1p-100;
    const double below = cube + (lo - err);
    const double above = cube + (lo + err);
    *result = below;
    return below == above;
}

}  // namespace vt_pow
