#pragma once
// The bits of a double and exact scaling by powers of two, written with integer operations so that
// no C library function decides a bit.

#include <bit>
#include <cstdint>

namespace vt_pow {

inline std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

inline double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// 2^n for a normal exponent, -1022 <= n <= 1023.
inline double PowerOfTwo(int n) {
    return FromBits(static_cast<std::uint64_t>(n + 1023) << 52);
}

// m * 2^n in steps that stay normal: exact whenever the result is representable (subnormal
// included), infinity when it overflows. Not for results that must be rounded.
inline double ScaleByPowerOfTwo(double m, int n) {
    while (n > 1000) {
        m *= PowerOfTwo(1000);
        n -= 1000;
    }
    while (n < -1000) {
        m *= PowerOfTwo(-1000);
        n += 1000;
    }
    return m * PowerOfTwo(n);
}

}  // namespace vt_pow
