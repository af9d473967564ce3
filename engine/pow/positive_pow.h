#pragma once
// x^y for x > 0 and finite (subnormal too) and 2^-70 <= |y| < 2^64: the phases in turn, each
// asked only when the one before cannot settle the rounding.

#include <cstdint>

#include "engine/pow/double_bits.h"
#include "engine/pow/fast_pow.h"

namespace vt_pow {

// The general fast phase, then the exact halfway test and the accurate phase at 256 and 512 bits;
// out of line (the hot phase's fallback).
double GeneralPositivePow(double x, double y);

// y = 1, 2 and -1: true and x^y in *result, one correctly rounded operation each. Compared as bit
// patterns: one integer comparison each, no floating-point flags to read.
inline bool OneOperationPow(double x, double y, double* result) {
    const std::uint64_t iy = Bits(y);
    if (iy == 0x3ff0000000000000u) {  // 1
        *result = x;
        return true;
    }
    if (iy == 0x4000000000000000u) {  // 2
        *result = x * x;
        return true;
    }
    if (iy == 0xbff0000000000000u) {  // -1
        *result = 1.0 / x;
        return true;
    }
    return false;
}

inline double PositivePow(double x, double y) {
    double r;
    if (OneOperationPow(x, y, &r)) {
        return r;
    }
    return GeneralPositivePow(x, y);
}

}  // namespace vt_pow
