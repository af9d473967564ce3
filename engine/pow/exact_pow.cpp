#include "engine/pow/exact_pow.h"

#include <cstdint>
#include <limits>

#include "engine/pow/double_bits.h"

namespace vt_pow {
namespace {

// d = odd 2^exponent, d finite and nonzero (sign ignored).
struct OddTimesPowerOfTwo {
    std::uint64_t odd;
    int exponent;
};

OddTimesPowerOfTwo Decompose(double d) {
    const std::uint64_t bits = Bits(d);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (field != 0) {
        m |= std::uint64_t{1} << 52;
        e = field - 1075;
    }
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    return {m, e};
}

int BitLength(std::uint64_t v) {
    int n = 0;
    while (v != 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

// floor(sqrt(v)), bit by bit.
std::uint64_t IntegerSquareRoot(std::uint64_t v) {
    std::uint64_t root = 0;
    for (int b = 31; b >= 0; --b) {
        const std::uint64_t candidate = root | (std::uint64_t{1} << b);
        if (candidate * candidate <= v) {
            root = candidate;
        }
    }
    return root;
}

// The double nearest to p 2^g (p >= 1), ties to even, on the subnormal grid below 2^-1022.
double RoundScaledInteger(std::uint64_t p, std::int64_t g) {
    const std::int64_t top = BitLength(p) - 1 + g;
    if (top >= 1024) {
        return std::numeric_limits<double>::infinity();
    }
    if (top < -1076) {
        return 0.0;
    }
    const std::int64_t low = top - 52 > -1074 ? top - 52 : -1074;  // exponent of the last bit kept
    const std::int64_t shift = low - g;
    if (shift <= 0) {
        return ScaleByPowerOfTwo(static_cast<double>(p), static_cast<int>(g));  // exact
    }
    std::uint64_t q = 0;
    bool up = false;
    if (shift < 64) {
        q = p >> shift;
        const std::uint64_t rem = p & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        up = rem > half || (rem == half && (q & 1) != 0);
    } else if (shift == 64) {
        up = p > (std::uint64_t{1} << 63);  // q = 0: a tie rounds to it
    }
    return ScaleByPowerOfTwo(static_cast<double>(q + (up ? 1 : 0)), static_cast<int>(low));
}

}  // namespace

bool ExactPow(double x, double y, double* result) {
    const OddTimesPowerOfTwo xd = Decompose(x);
    const OddTimesPowerOfTwo yd = Decompose(y);
    const bool y_negative = y < 0.0;
    if (xd.odd == 1) {
        // x = 2^f: x^y = 2^(f y), a power of two when f y is an integer. |f y| beyond 2^12 lies
        // far outside the range of doubles and is left to the other phases.
        const std::int64_t f = xd.exponent;
        if (yd.exponent > 12 || yd.odd > (std::uint64_t{1} << 12)) {
            return false;
        }
        std::int64_t n;
        if (yd.exponent >= 0) {
            n = f * static_cast<std::int64_t>(yd.odd << yd.exponent);
        } else {
            const int k = -yd.exponent;
            if (k > 12 || (f & ((std::int64_t{1} << k) - 1)) != 0) {
                return false;
            }
            n = (f / (std::int64_t{1} << k)) * static_cast<std::int64_t>(yd.odd);
        }
        *result = RoundScaledInteger(1, y_negative ? -n : n);
        return true;
    }
    // x = X 2^f with X odd above 1: x^y is rational only for y = n/2^k with X a perfect 2^k-th
    // power W^(2^k) and 2^k dividing f (then x^y = W^n 2^(f n/2^k)); a negative y gives an odd
    // denominator, never a dyadic rational. W >= 3 and W^n below 2^54 bound n by 34, and
    // 3^(2^k) <= X < 2^53 bounds k by 5.
    if (y_negative) {
        return false;
    }
    std::uint64_t n;
    int k;
    if (yd.exponent >= 0) {
        if (yd.exponent > 5 || (yd.odd << yd.exponent) > 34) {
            return false;
        }
        n = yd.odd << yd.exponent;
        k = 0;
    } else {
        k = -yd.exponent;
        n = yd.odd;
        if (k > 5 || n > 34) {
            return false;
        }
    }
    const std::int64_t f = xd.exponent;
    if ((f & ((std::int64_t{1} << k) - 1)) != 0) {
        return false;
    }
    std::uint64_t w = xd.odd;
    for (int i = 0; i < k; ++i) {
        const std::uint64_t root = IntegerSquareRoot(w);
        if (root * root != w) {
            return false;
        }
        w = root;
    }
    // W^n, given up past 2^54: no double or halfway point has a larger odd part.
    std::uint64_t p = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (p > (std::uint64_t{1} << 54) / w) {
            return false;
        }
        p *= w;
    }
    const std::int64_t g = (f / (std::int64_t{1} << k)) * static_cast<std::int64_t>(n);
    *result = RoundScaledInteger(p, g);
    return true;
}

}  // namespace vt_pow
