#pragma once
// x^y for x > 0 and finite (subnormal too) and 2^-70 <= |y| < 2^64: the phases in turn, each
// asked only when the one before cannot settle the rounding.

#include "engine/pow/fast_pow.h"

namespace vt_pow {

// The general fast phase, then the exact halfway test and the accurate phase at 256 and 512 bits;
// out of line (the hot phase's fallback).
double GeneralPositivePow(double x, double y);

// y = 1, 2 and -1: true and x^y in *result, one correctly rounded operation each.
inline bool OneOperationPow(double x, double y, double* result) {
    if (y == 1.0) {
        *result = x;
        return true;
    }
    if (y == 2.0) {
        *result = x * x;
        return true;
    }
    if (y == -1.0) {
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
