#include "engine/pow/accurate_pow.h"

#include <cstdint>
#include <limits>

#include "engine/pow/double_bits.h"
#include "engine/pow/log_argument.h"
#include "engine/pow/multi_limb_float.h"
#include "engine/pow/pow_tables.h"

namespace vt_pow {
namespace {

template <int L>
using Big = MultiLimbFloat<L>;

template <int L>
Big<L> Ln2() {
    Big<L> r;
    for (int i = 0; i < L; ++i) {
        r.limb[i] = kLn2Limbs[kLn2LimbCount - L + i];
    }
    return r;  // 0.b172... 2^0
}

// k ln 2 for |k| < 2^20.
template <int L>
Big<L> TimesLn2(std::int64_t k) {
    const Big<L> m = MultiplySmall(Ln2<L>(), static_cast<std::uint64_t>(k < 0 ? -k : k));
    return k < 0 ? Negate(m) : m;
}

// A series term below the sum's last limb ends the sum.
template <int L>
bool Negligible(const Big<L>& term, const Big<L>& sum) {
    return term.IsZero() || (!sum.IsZero() && term.exponent < sum.exponent - 64 * L - 2);
}

// log x = k ln 2 + 2 atanh(u), u = (z - 1)/(z + 1), |u| < 0.173, for x = 2^k z.
template <int L>
Big<L> Log(double x) {
    const LogArgument a = ReduceLogArgument(x);
    const Big<L> z = FromDouble<L>(a.z);
    const Big<L> one = FromInteger<L>(1);
    const Big<L> u = Multiply(Subtract(z, one), Reciprocal(Add(z, one)));
    const Big<L> u2 = Multiply(u, u);
    Big<L> sum = u;
    Big<L> power = u;
    for (std::uint64_t n = 3; !u.IsZero(); n += 2) {
        power = Multiply(power, u2);
        const Big<L> term = DivideSmall(power, n);
        if (Negligible(term, sum)) {
            break;
        }
        sum = Add(sum, term);
    }
    return Add(TimesLn2<L>(a.k), Ldexp(sum, 1));
}

// exp t = 2^k exp(s)^(2^m), s = t - k ln 2, from the Taylor series of exp(s / 2^m); |t| < 746.
template <int L>
Big<L> Exp(const Big<L>& t, int* k_out) {
    constexpr int kHalvings = L + 4;
    const double td = ToDouble(t);
    const double shift = 0x1.8p52;
    const double kd = (td * 0x1.71547652b82fep0 + shift) - shift;  // round(t / ln 2)
    const std::int64_t k = static_cast<std::int64_t>(kd);
    const Big<L> s = Subtract(t, TimesLn2<L>(k));
    const Big<L> v = Ldexp(s, -kHalvings);
    Big<L> sum = FromInteger<L>(1);
    Big<L> term = sum;
    for (std::uint64_t n = 1; !v.IsZero(); ++n) {
        term = DivideSmall(Multiply(term, v), n);
        if (Negligible(term, sum)) {
            break;
        }
        sum = Add(sum, term);
    }
    for (int i = 0; i < kHalvings; ++i) {
        sum = Multiply(sum, sum);
    }
    *k_out = static_cast<int>(k);
    return sum;
}

// The double nearest to v 2^k (v > 0) when every value within v 2^(error_bits - 64 L) of it
// rounds the same way; *decided false otherwise (tested = false rounds without asking).
template <int L>
double RoundToDouble(const Big<L>& v, int k, int error_bits, bool tested, bool* decided) {
    *decided = true;
    const int e = v.exponent + k;  // v 2^k in [2^(e - 1), 2^e)
    if (e - 1 >= 1024) {
        return std::numeric_limits<double>::infinity();
    }
    if (e < -1075) {
        return 0.0;
    }
    // Bits kept: 53, or down to 2^-1074 below the normal range (0 when e = -1074, none at -1075).
    int kept_bits = e - 1 >= -1022 ? 53 : e + 1074;
    int last_bit = e - kept_bits;  // the exponent of the kept part's last bit
    std::uint64_t m[L];
    for (int i = 0; i < L; ++i) {
        m[i] = v.limb[i];
    }
    if (kept_bits < 0) {
        // v 2^k in [2^-1076, 2^-1075): below the halfway point 2^-1075 unless within the error.
        multi_limb::ShiftRight(m, 1);
        kept_bits = 0;
        last_bit = -1074;
    }
    const int cut = 64 * L - kept_bits;  // fraction bits below the kept ones
    const std::uint64_t kept = kept_bits == 0 ? 0 : m[L - 1] >> (64 - kept_bits);
    // frac - half, as a signed multi-limb difference of the bits below the cut.
    std::uint64_t frac[L];
    for (int i = 0; i < L; ++i) {
        frac[i] = m[i];
    }
    if (kept_bits > 0) {
        frac[L - 1] &= ~std::uint64_t{0} >> kept_bits;
    }
    std::uint64_t half[L] = {};
    half[(cut - 1) / 64] = std::uint64_t{1} << ((cut - 1) % 64);
    bool above = false;
    for (int i = L - 1; i >= 0; --i) {
        if (frac[i] != half[i]) {
            above = frac[i] > half[i];
            break;
        }
    }
    std::uint64_t diff[L];
    const std::uint64_t(&big)[L] = above ? frac : half;
    const std::uint64_t(&small)[L] = above ? half : frac;
    std::uint64_t borrow = 0;
    for (int i = 0; i < L; ++i) {
        const Uint128 d = Uint128{big[i]} - small[i] - borrow;
        diff[i] = static_cast<std::uint64_t>(d);
        borrow = static_cast<std::uint64_t>(d >> 64) & 1;
    }
    // The error in units of m's last bit is below 2^error_bits (m >= 2^(64 L - 1)); one unit more
    // for the truncations.
    bool close = true;
    for (int i = L - 1; i >= 1; --i) {
        close = close && diff[i] == 0;
    }
    close = close && diff[0] <= (std::uint64_t{1} << error_bits) + 1;
    if (tested && close) {
        *decided = false;
        return 0.0;
    }
    const std::uint64_t rounded = kept + (above ? 1 : 0);
    return ScaleByPowerOfTwo(static_cast<double>(rounded), last_bit);
}

template <int L>
double PowAtPrecision(double x, double y, bool tested, bool* decided) {
    *decided = true;
    const Big<L> t = Multiply(Log<L>(x), FromDouble<L>(y));
    const double td = ToDouble(t);
    if (td > 709.79) {
        return std::numeric_limits<double>::infinity();
    }
    if (td < -745.14) {
        return 0.0;
    }
    int k;
    const Big<L> v = Exp(t, &k);
    // The analysis gives a relative error below 2^(24 - 64 L); 2^(32 - 64 L) leaves a margin.
    return RoundToDouble(v, k, 32, tested, decided);
}

}  // namespace

bool AccuratePow256(double x, double y, double* result) {
    bool decided;
    *result = PowAtPrecision<4>(x, y, true, &decided);
    return decided;
}

bool AccuratePow512(double x, double y, double* result) {
    bool decided;
    *result = PowAtPrecision<8>(x, y, true, &decided);
    return decided;
}

double NearestPow512(double x, double y) {
    bool decided;
    return PowAtPrecision<8>(x, y, false, &decided);
}

}  // namespace vt_pow
