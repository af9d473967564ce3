#pragma once
// Error-free transformations of double arithmetic (Dekker, Knuth, Veltkamp), exact in round to
// nearest without fused multiply-add: the pieces of the fast phase's double-double arithmetic.

namespace vt_pow {

struct DoubleDouble {
    double hi;
    double lo;
};

// a + b = hi + lo exactly, provided |a| >= |b| (or a == 0).
inline DoubleDouble FastTwoSum(double a, double b) {
    const double hi = a + b;
    return {hi, (a - hi) + b};
}

// a + b = hi + lo exactly, whatever their magnitudes.
inline DoubleDouble TwoSum(double a, double b) {
    const double hi = a + b;
    const double b_part = hi - a;
    return {hi, (a - (hi - b_part)) + (b - b_part)};
}

// a = hi + lo with hi and lo of at most 26 significant bits each, so that their products with
// other such halves are exact (|a| below 2^996).
inline DoubleDouble Split(double a) {
    const double c = a * 134217729.0;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// The rounding error of a * b, given both split: a * b = fl(a * b) + error exactly (no underflow).
inline double ProductError(double product, DoubleDouble a, DoubleDouble b) {
    return ((a.hi * b.hi - product) + a.hi * b.lo + a.lo * b.hi) + a.lo * b.lo;
}

}  // namespace vt_pow
