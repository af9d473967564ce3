#pragma once
// The logarithm's argument reduction, shared by the fast and the accurate phase: x = 2^k z with z
// in [kLogOffset, 2 kLogOffset) (about 0.71 to 1.42) and the log table entry of z's subinterval.

#include <cstdint>

#include "engine/pow/double_bits.h"
#include "engine/pow/pow_tables.h"

namespace vt_pow {

struct LogArgument {
    double z;
    int k;
    int index;
};

// x > 0 and finite; subnormal x is first scaled by 2^52 (exact).
inline LogArgument ReduceLogArgument(double x) {
    std::uint64_t ix = Bits(x);
    if (ix < 0x0010000000000000u) {
        // A negative exponent field after the scaling is fine: the arithmetic is modulo 2^64.
        ix = Bits(x * 0x1p52) - (std::uint64_t{52} << 52);
    }
    const std::uint64_t offset = ix - kLogOffset;
    const int index = static_cast<int>((offset >> (52 - kLogTableBits)) % kLogTableSize);
    // An arithmetic shift: the exponent field of the difference is k in two's complement.
    const int k = static_cast<int>(static_cast<std::int64_t>(offset) >> 52);
    const std::uint64_t iz = ix - (offset & (std::uint64_t{0xfff} << 52));
    return {FromBits(iz), k, index};
}

}  // namespace vt_pow
