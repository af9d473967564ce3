#pragma once
// A small binary floating-point number of L 64-bit limbs (L = 4: 256 bits), enough for the
// accurate phase: addition, multiplication, multiplication and division by small integers and a
// reciprocal. Every operation truncates, with a relative error below 2^(2 - 64 L) (additions:
// of the larger operand). Integer arithmetic only, so every platform computes the same bits.

#include <cstdint>
#include <limits>

#include "engine/pow/double_bits.h"

namespace vt_pow {

__extension__ typedef unsigned __int128 Uint128;

template <int L>
struct MultiLimbFloat {
    // value = (-1)^negative 0.m 2^exponent: m is the 64 L-bit fraction, limb[L - 1] most
    // significant, its top bit set; zero has every limb 0.
    std::uint64_t limb[L] = {};
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return limb[L - 1] == 0; }
};

namespace multi_limb {

inline int LeadingZeros(std::uint64_t v) {
    int n = 0;
    while (n < 64 && (v & (std::uint64_t{1} << (63 - n))) == 0) {
        ++n;
    }
    return n;
}

// Shifts an n-limb magnitude left until its top bit is set; returns the shift (or -1: all zero).
template <int N>
int NormalizeLimbs(std::uint64_t (&v)[N]) {
    int words = 0;
    while (words < N && v[N - 1 - words] == 0) {
        ++words;
    }
    if (words == N) {
        return -1;
    }
    if (words > 0) {
        for (int i = N - 1; i >= 0; --i) {
            v[i] = i - words >= 0 ? v[i - words] : 0;
        }
    }
    const int bits = LeadingZeros(v[N - 1]);
    if (bits > 0) {
        for (int i = N - 1; i > 0; --i) {
            v[i] = (v[i] << bits) | (v[i - 1] >> (64 - bits));
        }
        v[0] <<= bits;
    }
    return 64 * words + bits;
}

// v >> shift for an n-limb magnitude (bits shifted out are dropped).
template <int N>
void ShiftRight(std::uint64_t (&v)[N], int shift) {
    const int words = shift / 64;
    const int bits = shift % 64;
    for (int i = 0; i < N; ++i) {
        const int from = i + words;
        std::uint64_t w = from < N ? v[from] : 0;
        if (bits > 0) {
            w >>= bits;
            if (from + 1 < N) {
                w |= v[from + 1] << (64 - bits);
            }
        }
        v[i] = w;
    }
}

// Takes the top L limbs of an (L + G)-limb magnitude, normalising it first.
template <int L, int N>
MultiLimbFloat<L> FromWide(std::uint64_t (&v)[N], int exponent, bool negative) {
    MultiLimbFloat<L> r;
    const int shift = NormalizeLimbs(v);
    if (shift < 0) {
        return r;
    }
    for (int i = 0; i < L; ++i) {
        r.limb[i] = v[N - L + i];
    }
    r.exponent = exponent - shift;
    r.negative = negative;
    return r;
}

}  // namespace multi_limb

// n 2^e exactly (n below 2^64).
template <int L>
MultiLimbFloat<L> FromInteger(std::uint64_t n, int e = 0, bool negative = false) {
    std::uint64_t v[L] = {};
    v[L - 1] = n;
    return multi_limb::FromWide<L>(v, 64 + e, negative);
}

// Any finite double, exactly.
template <int L>
MultiLimbFloat<L> FromDouble(double d) {
    const std::uint64_t bits = Bits(d);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (field != 0) {
        m |= std::uint64_t{1} << 52;
        e = field - 1075;
    }
    return FromInteger<L>(m, e, negative);
}

// An approximation (the top 64 bits, rounded once) for decisions that tolerate it.
template <int L>
double ToDouble(const MultiLimbFloat<L>& a) {
    if (a.IsZero()) {
        return 0.0;
    }
    if (a.exponent > 1100) {
        const double inf = std::numeric_limits<double>::infinity();
        return a.negative ? -inf : inf;
    }
    const double m = static_cast<double>(a.limb[L - 1]);
    const double v = a.exponent < -1100 ? 0.0 : ScaleByPowerOfTwo(m, a.exponent - 64);
    return a.negative ? -v : v;
}

template <int L>
MultiLimbFloat<L> Negate(MultiLimbFloat<L> a) {
    a.negative = !a.negative && !a.IsZero();
    return a;
}

template <int L>
MultiLimbFloat<L> Ldexp(MultiLimbFloat<L> a, int n) {
    if (!a.IsZero()) {
        a.exponent += n;
    }
    return a;
}

template <int L>
int CompareMagnitude(const MultiLimbFloat<L>& a, const MultiLimbFloat<L>& b) {
    if (a.IsZero() || b.IsZero()) {
        return (a.IsZero() ? 0 : 1) - (b.IsZero() ? 0 : 1);
    }
    if (a.exponent != b.exponent) {
        return a.exponent > b.exponent ? 1 : -1;
    }
    for (int i = L - 1; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] > b.limb[i] ? 1 : -1;
        }
    }
    return 0;
}

// a + b, with one guard limb: exact when the operands' exponents differ by at most 64.
template <int L>
MultiLimbFloat<L> Add(MultiLimbFloat<L> a, MultiLimbFloat<L> b) {
    if (b.IsZero()) {
        return a;
    }
    if (a.IsZero()) {
        return b;
    }
    if (CompareMagnitude(a, b) < 0) {
        const MultiLimbFloat<L> t = a;
        a = b;
        b = t;
    }
    constexpr int N = L + 2;  // a guard limb below, a carry limb above
    std::uint64_t x[N] = {};
    std::uint64_t y[N] = {};
    for (int i = 0; i < L; ++i) {
        x[i + 1] = a.limb[i];
        y[i + 1] = b.limb[i];
    }
    const int shift = a.exponent - b.exponent;
    if (shift >= 64 * N) {
        return a;
    }
    multi_limb::ShiftRight(y, shift);
    if (a.negative == b.negative) {
        std::uint64_t carry = 0;
        for (int i = 0; i < N; ++i) {
            const Uint128 s = Uint128{x[i]} + y[i] + carry;
            x[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<std::uint64_t>(s >> 64);
        }
    } else {
        std::uint64_t borrow = 0;
        for (int i = 0; i < N; ++i) {
            const Uint128 d = Uint128{x[i]} - y[i] - borrow;
            x[i] = static_cast<std::uint64_t>(d);
            borrow = static_cast<std::uint64_t>(d >> 64) & 1;
        }
    }
    // x holds the fraction scaled by 2^64 (the carry limb on top): exponent + 64.
    return multi_limb::FromWide<L>(x, a.exponent + 64, a.negative);
}

template <int L>
MultiLimbFloat<L> Subtract(const MultiLimbFloat<L>& a, const MultiLimbFloat<L>& b) {
    return Add(a, Negate(b));
}

template <int L>
MultiLimbFloat<L> Multiply(const MultiLimbFloat<L>& a, const MultiLimbFloat<L>& b) {
    if (a.IsZero() || b.IsZero()) {
        return {};
    }
    std::uint64_t p[2 * L] = {};
    for (int i = 0; i < L; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < L; ++j) {
            const Uint128 t = Uint128{a.limb[i]} * b.limb[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + L] = carry;
    }
    return multi_limb::FromWide<L>(p, a.exponent + b.exponent, a.negative != b.negative);
}

// a n, n below 2^63.
template <int L>
MultiLimbFloat<L> MultiplySmall(const MultiLimbFloat<L>& a, std::uint64_t n) {
    std::uint64_t p[L + 1] = {};
    std::uint64_t carry = 0;
    for (int i = 0; i < L; ++i) {
        const Uint128 t = Uint128{a.limb[i]} * n + carry;
        p[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    p[L] = carry;
    return multi_limb::FromWide<L>(p, a.exponent + 64, a.negative);
}

// a / d, 0 < d below 2^63, with one more limb of quotient than kept.
template <int L>
MultiLimbFloat<L> DivideSmall(const MultiLimbFloat<L>& a, std::uint64_t d) {
    std::uint64_t q[L + 1] = {};
    Uint128 rem = 0;
    for (int i = L; i >= 0; --i) {
        const Uint128 cur = (rem << 64) | (i > 0 ? a.limb[i - 1] : 0);
        q[i] = static_cast<std::uint64_t>(cur / d);
        rem = cur % d;
    }
    return multi_limb::FromWide<L>(q, a.exponent, a.negative);
}

// 1 / d by Newton's iteration from the double reciprocal, d > 0: each step doubles the correct
// bits (about 50 at first).
template <int L>
MultiLimbFloat<L> Reciprocal(const MultiLimbFloat<L>& d) {
    const MultiLimbFloat<L> one = FromInteger<L>(1);
    MultiLimbFloat<L> w = FromDouble<L>(1.0 / ToDouble(d));
    for (int bits = 50; bits < 64 * L + 8; bits *= 2) {
        const MultiLimbFloat<L> e = Subtract(one, Multiply(d, w));
        w = Add(w, Multiply(w, e));
    }
    return w;
}

}  // namespace vt_pow
