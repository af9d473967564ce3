#pragma once
// x^y for x > 0 and finite (subnormal too) and 2^-70 <= |y| < 2^64: the phases in turn, each
// asked only when the one before cannot settle the rounding.

#include "engine/pow/fast_pow.h"

namespace vt_pow {

// The exact halfway test, then the accurate phase at 256 and at 512 bits.
double SettleSlowly(double x, double y);

inline double PositivePow(double x, double y) {
    // One correctly rounded operation each.
    if (y == 1.0) {
        return x;
    }
    if (y == 2.0) {
        return x * x;
    }
    if (y == -1.0) {
        return 1.0 / x;
    }
    double r;
    if (FastPow(x, y, &r)) {
        return r;
    }
    return SettleSlowly(x, y);
}

}  // namespace vt_pow
