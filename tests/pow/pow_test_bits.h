#pragma once
// Bit counts and grids of doubles, for the tests of the properties the error analysis relies on
// (products exact because their factors are short, sums exact because their terms share a grid).

#include <cmath>

namespace pow_test {

// The number of significant bits of d (0 for zero).
inline int SignificantBits(double d) {
    if (d == 0.0) {
        return 0;
    }
    int e;
    double m = std::frexp(std::fabs(d), &e);
    int bits = 0;
    while (m != 0.0) {
        m = m * 2.0;
        const double whole = std::floor(m);
        m -= whole;
        ++bits;
    }
    return bits;
}

// d is a multiple of 2^exponent.
inline bool OnGrid(double d, int exponent) {
    const double scaled = std::ldexp(d, -exponent);
    return std::floor(scaled) == scaled;
}

}  // namespace pow_test
