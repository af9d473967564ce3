#pragma once
// The hot phase of the power function: the curves' arguments (x positive and normal, 2^-70 <= |y| <
// 4) in about seventy double operations with a static error bound, so that the common case costs
// about as much as one call of the C library's pow. log x = h + lo from a 256-entry table, h exact;
// t = y log x split so that the head of its reduction s is exact; x^y = 2^(k/512) e^s from a
// 512-entry table whose 15-bit heads multiply s's head exactly. The derivation of every step and of
// kHotPowBound is in pow_error_analysis.md ("Hot phase"); arguments it cannot settle go on to the
// general fast phase (fast_pow.h).

#include <cstdint>

#include "engine/pow/double_bits.h"
#include "engine/pow/hot_pow_tables.h"
#include "engine/pow/pow_tables.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vt_pow {

// |x^y - (head + tail + quadratic)| + the rounding test's own errors <= scale kHotPowBound.
inline constexpr double kHotPowBound = 0x1p-62;

// What the rounding test sees, for the tests of the error bound and of the exact products.
struct HotPowApproximation {
    double head;       // scale + scale s_hi, rounded
    double tail;       // the rest of scale (1 + s)
    double quadratic;  // scale (e^s - 1 - s)
    double scale;      // 2^(k/512) rounded to 15 bits: the bound's unit
    double reduced;    // s_hi, the exact head of s (at most 38 significant bits)
    bool in_range;     // -2^14 <= k < 2^14 (|y log x| < 22.18); else the rest means nothing
};

namespace hot_pow {

// d with its low `kDropped` fraction bits cleared: a head of 52 - kDropped + 1 significant bits,
// d - head exact. A bitwise and in the vector registers where there are some (no round trip
// through the integer ones on the critical path).
template <int kDropped>
[[gnu::always_inline]] inline double Head(double d) {
    constexpr std::uint64_t kMask = ~((std::uint64_t{1} << kDropped) - 1);
#if defined(__SSE2__) || defined(_M_X64)
    const __m128d mask = _mm_castsi128_pd(_mm_set_epi64x(0, static_cast<long long>(kMask)));
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(d), mask));
#else
    return FromBits(Bits(d) & kMask);
#endif
}

}  // namespace hot_pow

// x positive and normal, 2^-70 <= |y| < 4. The operations and their order are the ones the error
// analysis bounds: no reassociation.
[[gnu::always_inline]] inline HotPowApproximation ApproximateHotPow(double x, double y) {
    using hot_pow::Head;
    // x = 2^k z, z in [0.706, 1.412); z_hi = z cut to 30 bits.
    const std::uint64_t ix = Bits(x);
    const std::uint64_t offset = ix - kHotLogOffset;
    const std::uint64_t index = (offset >> (52 - kHotLogTableBits)) % kHotLogTableSize;
    const std::int64_t k = static_cast<std::int64_t>(offset) >> 52;  // arithmetic shift
    const std::uint64_t iz = ix - (offset & (std::uint64_t{0xfff} << 52));
    const double z = FromBits(iz);
    const double z_hi = FromBits(iz & ~((std::uint64_t{1} << (53 - kHotZBits)) - 1));
    const HotLogEntry& entry = kHotLogTable[index];
    // r = z invc - 1 = r_hi + r_lo exactly; h = k ln2_hi + log_c_hi + r_hi exactly (2^-42 grid).
    const double r_hi = z_hi * entry.invc - 1.0;
    const double r_lo = (z - z_hi) * entry.invc;
    const double kd = static_cast<double>(k);
    const double h = (kd * kLn2Hi + entry.log_c_hi) + r_hi;
    // log1p(r) - r = r^2 (-1/2 + r/3 - ... + r^5/7), Estrin; the rest of log x: lo.
    const double r = r_hi + r_lo;
    const double r2 = r * r;
    const double p = ((-0.5 + r * 0x1.5555555555555p-2) + r2 * (-0.25 + r * 0.2)) +
                     (r2 * r2) * (-0x1.5555555555555p-3 + r * 0x1.2492492492492p-3);
    const double lo = (kd * kLn2Lo + kHotLogTails[index]) + r_lo;
    // y h = y_hi h_hi + (y_lo h_hi + y h_lo), the 19-bit heads' product exact; k = round(t 512/ln2)
    // from h, which is t to 2^-7.4 of a step.
    const double y_hi = Head<34>(y);
    const double h_hi = Head<34>(h);
    const double t_hi = y_hi * h_hi;
    const double u = h * (y * kHotExpInvStep) + 0x1.8p52;
    const std::uint64_t ku = Bits(u);  // 1.5 2^52 + k
    const double kd2 = u - 0x1.8p52;
    // s = t - k ln2/512: its head is exact (both terms on the 2^-48 grid, |head| < 2^-10).
    const double s_hi = t_hi - kd2 * kHotExpStepHi;
    const HotExpEntry& e = kHotExpTable[ku % kHotExpTableSize];
    // The rest of s, with tau = log(2^(j/512)/head) folded in: s_lo0 without the log's polynomial,
    // delta = y r^2 p, which arrives last.
    const double s_lo0 =
        (((y - y_hi) * h_hi - kd2 * kHotExpStepLo) + e.tau) + y * ((h - h_hi) + lo);
    const double delta = (y * r2) * p;
    const double s_lo = s_lo0 + delta;
    const double s = (s_hi + s_lo0) + delta;
    // 2^(k/512) rounded to 15 bits: the table's head with k added to the exponent field (the
    // result is normal here).
    const double scale = FromBits(e.head_bits + (ku << (52 - kHotExpTableBits)));
    // scale e^s = scale + scale s_hi (exact) + scale s_lo + scale s^2 (1/2 + s/6 + s^2/24 +
    // s^3/120).
    const double product = scale * s_hi;
    const double s2 = s * s;
    const double quadratic =
        (scale * s2) *
        ((0.5 + s * 0x1.5555555555555p-3) + s2 * (0x1.5555555555555p-5 + s * 0x1.1111111111111p-7));
    const double head = scale + product;
    const double tail = ((scale - head) + product) + scale * s_lo;
    // -2^14 <= k < 2^14: 1.5 2^52 + k within [1.5 2^52 - 2^14, 1.5 2^52 + 2^14).
    const bool in_range =
        ku - (Bits(0x1.8p52) - (std::uint64_t{1} << 14)) < (std::uint64_t{1} << 15);
    return {head, tail, quadratic, scale, s_hi, in_range};
}

// The rounding test on the hot phase: true and the correctly rounded x^y in *result when every
// value within the bound rounds the same way (nearly always); false sends x and y on to the general
// fast phase. Same domain as ApproximateHotPow.
[[gnu::always_inline]] inline bool HotPow(double x, double y, double* result) {
    const HotPowApproximation a = ApproximateHotPow(x, y);
    if (!a.in_range) {
        return false;
    }
    const double err = a.scale * kHotPowBound;
    const double below = a.head + ((a.tail - err) + a.quadratic);
    const double above = a.head + ((a.tail + err) + a.quadratic);
    *result = below;
    return below == above;
}

// The hot phase's domain from the bit patterns: x positive and normal, y's exponent field from
// 1023 - 70 to 1023 + 1 (2^-70 <= |y| < 4).
inline bool InHotRange(std::uint64_t ix, std::uint64_t iy) {
    return ix - 0x0010000000000000u < 0x7fe0000000000000u &&
           ((iy >> 52) & 0x7ff) - (1023 - 70) < 72u;
}

}  // namespace vt_pow
