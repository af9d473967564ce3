#pragma once
// The fast phase of the power function: log x in double-double from a table and a short
// polynomial, times y, exp in double-double from a table and a polynomial, with an error bound
// derived in pow_error_analysis.md and a rounding test on it.

#include <cstdint>
#include <limits>

#include "engine/pow/double_bits.h"
#include "engine/pow/double_double.h"
#include "engine/pow/log_argument.h"
#include "engine/pow/pow_tables.h"

namespace vt_pow {

// What the rounding test sees, for the tests of the error bound: when in_range (|y log x| < 707),
// x^y = (hi + lo) 2^exponent (1 + e) with |e| <= relative_bound.
struct FastPowApproximation {
    double hi;
    double lo;
    int exponent;
    double relative_bound;
    bool in_range;
};

namespace fast_pow {

// The error bound's terms (pow_error_analysis.md): the exponential's relative error, and the error
// of t = y log x: the logarithm's absolute error times |y| (a part proportional to |r|^3, r the
// reduced argument, and a constant part) and a part proportional to |t|.
constexpr double kExpError = 0x1.6a09e667f3bcdp-69;  // 2^-68.5
constexpr double kLogErrorPerR3 = 0x1p-50;
constexpr double kLogErrorConstant = 0x1p-82;
constexpr double kProductErrorPerT = 0x1p-76;

// log x = hi + lo with hi of at most 26 significant bits, so that y hi splits into exact products;
// r3 is the reduced argument's cube, for the error bound.
struct LogResult {
    DoubleDouble log;
    double r3;
};

inline LogResult Log(double x) {
    const LogArgument a = ReduceLogArgument(x);
    const LogTableEntry& e = kLogTable[a.index];
    // r = z invc - 1 = r_hi + r_lo exactly: z_hi (z to 40 bits) and z_lo have few enough bits for
    // exact products with the 13-bit invc, and z_hi invc - 1 is exact (Sterbenz).
    const std::uint64_t iz = Bits(a.z);
    const double z_hi = FromBits((iz + (std::uint64_t{1} << 12)) & ~((std::uint64_t{1} << 13) - 1));
    const double z_lo = a.z - z_hi;
    const double r_hi = z_hi * e.invc - 1.0;
    const double r_lo = z_lo * e.invc;
    const double kd = static_cast<double>(a.k);
    // k ln2_hi + log_c_hi is exact (both on the 2^-42 grid, below 2^10); adding r_hi is a fast two
    // sum because |log_c_hi| > |r_hi| off the centre entry, and the centre's log_c_hi is 0.
    const DoubleDouble h = FastTwoSum(kd * kLn2Hi + e.log_c_hi, r_hi);
    // -r^2/2 = -r_hi_hi^2/2 (exact, added exactly) - r_hi_hi r_hi_lo - r_hi_lo^2/2 - r_hi r_lo
    // - r_lo^2/2 (the rest, small).
    const DoubleDouble rs = Split(r_hi);
    const DoubleDouble h2 = FastTwoSum(h.hi, -0.5 * (rs.hi * rs.hi));
    const double small =
        ((h.lo + h2.lo) + r_lo + (kd * kLn2Lo + e.log_c_lo)) -
        (rs.hi * rs.lo + 0.5 * (rs.lo * rs.lo) + r_hi * r_lo + 0.5 * (r_lo * r_lo));
    // r^3 (1/3 - r/4 + ... + r^6/9), the series of log(1 + r) from its cubic term to r^9.
    const double r = r_hi + r_lo;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double p01 = 0x1.5555555555555p-2 + r * -0.25;
    const double p23 = 0.2 + r * -0x1.5555555555555p-3;
    const double p45 = 0x1.2492492492492p-3 + r * -0.125;
    const double p = p01 + r2 * p23 + r4 * (p45 + r2 * 0x1.c71c71c71c71cp-4);
    const double r3 = r2 * r;
    // lo may outweigh h2.hi (r_hi = 0 next to 1): a two sum, then hi keeps 26 significant bits;
    // the remainder is exact.
    const DoubleDouble sum = TwoSum(h2.hi, small + r3 * p);
    const double hi = FromBits(Bits(sum.hi) & ~((std::uint64_t{1} << 27) - 1));
    return {{hi, (sum.hi - hi) + sum.lo}, r3};
}

// y (log_hi + log_lo) as a double-double: y's halves times the 26-bit log_hi are exact.
inline DoubleDouble TimesLog(double y, DoubleDouble log) {
    const DoubleDouble ys = Split(y);
    const DoubleDouble t = FastTwoSum(ys.hi * log.hi, ys.lo * log.hi);
    // Normalised again: y log_lo is up to 2^-25 of t.
    return FastTwoSum(t.hi, t.lo + y * log.lo);
}

// exp(t_hi + t_lo) = (hi + lo) 2^exponent, for |t_hi| < 746: k = round(t_hi 256/ln2),
// s = t - k ln2/256, exp(t) = 2^(k >> 8) 2^(j/256) exp(s), |s| < 2^-9.52.
struct ScaledResult {
    double hi;
    double lo;
    int exponent;
};

inline ScaledResult Exp(DoubleDouble t) {
    // Round to nearest integer by the 1.5 2^52 shift (round to nearest assumed).
    const double shift = 0x1.8p52;
    const double kd = (t.hi * kExpInvStep + shift) - shift;
    const int k = static_cast<int>(kd);
    const double s_hi = t.hi - kd * kExpStepHi;  // exact (Sterbenz, or kd = 0)
    const double s_lo = t.lo - kd * kExpStepLo;
    const ExpTableEntry& e = kExpTable[k & (kExpTableSize - 1)];
    const double th = e.hi_hi + e.hi_lo;  // exact: the table's split
    // 2^(j/256) s_hi exactly, as p + p_error (Dekker's product with the table's halves).
    const DoubleDouble ss = Split(s_hi);
    const double p = th * s_hi;
    const double p_error = ProductError(p, {e.hi_hi, e.hi_lo}, ss);
    // exp(s) - 1 - s = s^2 (1/2 + s/6 + ... + s^4/720), from s rounded to a double.
    const double s = s_hi + s_lo;
    const double s2 = s * s;
    const double q = s2 * (0.5 + s * (0x1.5555555555555p-3 + s * 0x1.5555555555555p-5 +
                                      s2 * (0x1.1111111111111p-7 + s * 0x1.6c16c16c16c17p-10)));
    const double lo = p_error + e.lo + (th * (s_lo + q) + e.lo * (s + q));
    // Left unnormalised (|lo| up to 2^-19): the rounding test's sums on it err by at most 2^-72
    // relative each, which the bound covers.
    const DoubleDouble r = FastTwoSum(th, p);
    return {r.hi, r.lo + lo, k >> kExpTableBits};
}

inline double Abs(double d) {
    return d < 0.0 ? -d : d;
}

inline double RelativeBound(double y, const LogResult& log, double t_hi) {
    return kExpError + Abs(y) * (Abs(log.r3) * kLogErrorPerR3 + kLogErrorConstant) +
           Abs(t_hi) * kProductErrorPerT;
}

// Rounds hi + lo when every value within err of it rounds the same way (err covering the rounding
// of lo -+ err as well).
inline bool RoundingTest(double hi, double lo, double err, double* rounded) {
    const double below = hi + (lo - err);
    const double above = hi + (lo + err);
    *rounded = below;
    return below == above;
}

// Results that may overflow or fall below the normal range: 2^exponent is not a normal factor,
// or the rounding must be on the subnormal grid.
inline bool RoundScaled(const ScaledResult& unnormalised, double bound, double* result) {
    // Normalised first, so that hi alone tells which side of 2^-1022 the result lies on.
    const DoubleDouble n = FastTwoSum(unnormalised.hi, unnormalised.lo);
    const ScaledResult r{n.hi, n.lo, unnormalised.exponent};
    const int e = r.exponent;
    if (e >= -1021) {
        double d;
        if (!RoundingTest(r.hi, r.lo, r.hi * bound, &d)) {
            return false;
        }
        *result = ScaleByPowerOfTwo(d, e);  // exact, or infinity past the top
        return true;
    }
    // e + 1022 >= -54: the scaled parts are exact normal numbers.
    const double scale = PowerOfTwo(e + 1022);
    const double m_hi = r.hi * scale;
    const double m_lo = r.lo * scale;
    if (m_hi >= 1.0) {
        double d;
        if (!RoundingTest(r.hi, r.lo, r.hi * bound, &d)) {
            return false;
        }
        *result = d * PowerOfTwo(e);  // normal: exact
        return true;
    }
    // The result is below 2^-1022: 1 + m has the subnormal grid's spacing, 2^-52. The tail's sum
    // and the test's own sums may each be off by 2^-105 (|tail| <= 2^-52): the bound covers them.
    const DoubleDouble u = FastTwoSum(1.0, m_hi);
    double d;
    if (!RoundingTest(u.hi, u.lo + m_lo, m_hi * bound + 0x1p-103, &d)) {
        return false;
    }
    *result = (d - 1.0) * 0x1p-1022;  // exact: d - 1 is a multiple of 2^-52
    return true;
}

}  // namespace fast_pow

inline FastPowApproximation ApproximateFastPow(double x, double y) {
    const fast_pow::LogResult log = fast_pow::Log(x);
    const DoubleDouble t = fast_pow::TimesLog(y, log.log);
    if (!(t.hi < 707.0 && t.hi > -707.0)) {
        return {0.0, 0.0, 0, 0.0, false};
    }
    const fast_pow::ScaledResult r = fast_pow::Exp(t);
    return {r.hi, r.lo, r.exponent, fast_pow::RelativeBound(y, log, t.hi), true};
}

// x > 0 and finite (subnormal too), y finite with 2^-70 <= |y| < 2^64. Returns true and the
// correctly rounded x^y in *result when the rounding test settles it (nearly always).
inline bool FastPow(double x, double y, double* result) {
    const fast_pow::LogResult log = fast_pow::Log(x);
    const DoubleDouble t = fast_pow::TimesLog(y, log.log);
    if (t.hi < 707.0 && t.hi > -707.0) {
        const fast_pow::ScaledResult r = fast_pow::Exp(t);
        double d;
        if (!fast_pow::RoundingTest(r.hi, r.lo, r.hi * fast_pow::RelativeBound(y, log, t.hi), &d)) {
            return false;
        }
        // 2^exponent is a normal factor and the result stays normal: add it to the exponent field.
        *result = FromBits(Bits(d) + (static_cast<std::uint64_t>(r.exponent) << 52));
        return true;
    }
    // e^709.79 > 2^1024 and e^-745.14 < 2^-1075, whatever the error of t.
    if (t.hi > 709.79) {
        *result = std::numeric_limits<double>::infinity();
        return true;
    }
    if (t.hi < -745.14) {
        *result = 0.0;
        return true;
    }
    return fast_pow::RoundScaled(fast_pow::Exp(t), fast_pow::RelativeBound(y, log, t.hi), result);
}

}  // namespace vt_pow
