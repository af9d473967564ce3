#include "engine/pow/pow_special_values.h"

#include <cstdint>
#include <limits>

#include "engine/pow/double_bits.h"
#include "engine/pow/positive_pow.h"

namespace vt_pow {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsNaN(double d) {
    return (Bits(d) & ~(std::uint64_t{1} << 63)) > 0x7ff0000000000000u;
}

bool IsInfinite(double d) {
    return (Bits(d) & ~(std::uint64_t{1} << 63)) == 0x7ff0000000000000u;
}

double Abs(double d) {
    return FromBits(Bits(d) & ~(std::uint64_t{1} << 63));
}

// For finite y: 0 not an integer, 1 an odd integer, 2 an even one.
int IntegerKind(double y) {
    const std::uint64_t bits = Bits(y);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    if (field >= 1076) {
        return 2;  // |y| >= 2^53: the last bit is worth 2 or more
    }
    if (field < 1023) {
        return y == 0.0 ? 2 : 0;
    }
    const int fraction_bits = 1075 - field;  // bits below the units, 0 to 52
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    if ((mantissa & ((std::uint64_t{1} << fraction_bits) - 1)) != 0) {
        return 0;
    }
    return ((mantissa >> fraction_bits) & 1) != 0 ? 1 : 2;
}

}  // namespace

double SpecialValuePow(double x, double y) {
    if (y == 0.0 || x == 1.0) {
        return 1.0;  // even for a NaN x or y
    }
    if (IsNaN(x) || IsNaN(y)) {
        return x + y;
    }
    const double ax = Abs(x);
    const bool x_negative = (Bits(x) >> 63) != 0;
    if (IsInfinite(y)) {
        if (ax == 1.0) {
            return 1.0;  // (-1)^(+-inf)
        }
        return (ax < 1.0) == (y > 0.0) ? 0.0 : kInfinity;
    }
    const bool y_odd = IntegerKind(y) == 1;
    if (ax == 0.0) {
        if (y < 0.0) {
            return y_odd ? 1.0 / x : kInfinity;  // +-inf for an odd exponent, keeping 0's sign
        }
        return y_odd ? x : 0.0;
    }
    if (IsInfinite(x)) {
        const double magnitude = y < 0.0 ? 0.0 : kInfinity;
        return x_negative && y_odd ? -magnitude : magnitude;
    }
    if (x_negative && IntegerKind(y) == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double r;
    const double ay = Abs(y);
    if (ax == 1.0) {
        r = 1.0;
    } else if (ay >= 0x1p64) {
        // |y log x| >= 2^64 2^-53: far beyond both ends of the range.
        r = (ax < 1.0) == (y > 0.0) ? 0.0 : kInfinity;
    } else if (ay < 0x1p-70) {
        // |y log x| < 2^-60: within a quarter of the spacing around 1.
        r = 1.0;
    } else {
        r = PositivePow(ax, y);
    }
    return x_negative && y_odd ? -r : r;
}

}  // namespace vt_pow
