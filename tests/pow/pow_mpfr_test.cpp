// The power function against MPFR, called directly (native legs): random families over the
// curves' range and the whole domain, the hard cases, and the error bounds of the hot and the
// general fast phase, which the rounding tests' soundness rests on.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/pow/correctly_rounded_pow.h"
#include "engine/pow/fast_pow.h"
#include "engine/pow/hot_pow.h"
#include "pow_mpfr_reference.h"
#include "pow_test_arguments.h"
#include "pow_test_bits.h"

namespace {

using pow_test::Arguments;
using pow_test::Family;

std::uint64_t Bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

int CountWrong(const std::vector<Arguments>& arguments) {
    int wrong = 0;
    for (const Arguments& a : arguments) {
        const double got = CorrectlyRoundedPow(a.x, a.y);
        const double want = pow_test::MpfrPow(a.x, a.y);
        if (Bits(got) != Bits(want) && !(std::isnan(got) && std::isnan(want))) {
            if (++wrong <= 10) {
                ADD_FAILURE() << std::hexfloat << "pow(" << a.x << ", " << a.y << ") = " << got
                              << ", correctly rounded " << want;
            }
        }
    }
    return wrong;
}

// Families times shards, so that the cases run side by side.
class PowAgainstMpfr : public ::testing::TestWithParam<std::tuple<Family, int>> {};

TEST_P(PowAgainstMpfr, EveryResultIsCorrectlyRounded) {
    const auto [family, shard] = GetParam();
    EXPECT_EQ(CountWrong(pow_test::RandomArguments(family, 100 + static_cast<std::uint64_t>(shard),
                                                   CHROMASIFT_POW_RANDOM_CASES)),
              0);
}

INSTANTIATE_TEST_SUITE_P(Families, PowAgainstMpfr,
                         ::testing::Combine(::testing::ValuesIn(pow_test::kFamilies),
                                            ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<Family, int>>& info) {
                             return std::string(pow_test::FamilyName(std::get<0>(info.param))) +
                                    "_" + std::to_string(std::get<1>(info.param));
                         });

TEST(PowAgainstMpfr, HardCasesAreCorrectlyRounded) {
    EXPECT_EQ(CountWrong(pow_test::HardArguments()), 0);
}

// |(hi + lo + lo2) 2^exponent - x^y| and x^y, with x^y to 320 bits.
struct ApproximationError {
    double absolute;
    double exact;
};

ApproximationError ErrorOf(double x, double y, double hi, double lo, double lo2, int exponent) {
    mpfr_t a, b, exact, approx;
    mpfr_inits2(320, a, b, exact, approx, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_pow(exact, a, b, MPFR_RNDN);
    mpfr_set_d(approx, hi, MPFR_RNDN);
    mpfr_add_d(approx, approx, lo, MPFR_RNDN);
    mpfr_add_d(approx, approx, lo2, MPFR_RNDN);
    mpfr_mul_2si(approx, approx, exponent, MPFR_RNDN);
    mpfr_sub(approx, approx, exact, MPFR_RNDN);
    const ApproximationError e{std::fabs(mpfr_get_d(approx, MPFR_RNDN)),
                               mpfr_get_d(exact, MPFR_RNDN)};
    mpfr_clears(a, b, exact, approx, static_cast<mpfr_ptr>(nullptr));
    return e;
}

// |fast approximation - x^y| <= bound x^y, with x^y to 320 bits: an underestimated bound would let
// the rounding test pass a wrongly rounded result now and then, too rarely for the comparisons
// above to show.
TEST(PowFastPhase, ErrorStaysWithinItsBound) {
    double worst = 0.0;
    int checked = 0;
    for (Family f : pow_test::kFamilies) {
        for (const Arguments& arg :
             pow_test::RandomArguments(f, 7, CHROMASIFT_POW_RANDOM_CASES / 4)) {
            if (!(arg.x > 0.0) || !std::isfinite(arg.x) || !std::isfinite(arg.y) ||
                !(std::fabs(arg.y) >= 0x1p-70 && std::fabs(arg.y) < 0x1p64)) {
                continue;
            }
            const vt_pow::FastPowApproximation r = vt_pow::ApproximateFastPow(arg.x, arg.y);
            if (!r.in_range) {
                continue;
            }
            const ApproximationError e = ErrorOf(arg.x, arg.y, r.hi, r.lo, 0.0, r.exponent);
            const double ratio = e.absolute / e.exact / r.relative_bound;
            ++checked;
            if (ratio > worst) {
                worst = ratio;
            }
            if (ratio > 1.0) {
                ADD_FAILURE() << std::hexfloat << "pow(" << arg.x << ", " << arg.y
                              << "): relative error " << ratio << " times the bound";
                break;
            }
        }
    }
    EXPECT_GT(checked, CHROMASIFT_POW_RANDOM_CASES / 2);
    RecordProperty("worst_error_over_bound", std::to_string(worst));
}

// Arguments over the hot phase's domain: the curves' range, x anywhere in the normal range with
// |y log x| up to the hot phase's limit, and x next to 1.
std::vector<Arguments> HotArguments(std::uint64_t seed, int count) {
    pow_test::Source s(seed);
    std::vector<Arguments> out;
    for (int i = 0; i < count; ++i) {
        double x = 0.0;
        double y = 0.0;
        switch (i % 3) {
            case 0:
                x = s.Unit();
                y = s.Uniform(0.25, 3.0);
                break;
            case 1:
                x = std::ldexp(1.0 + s.Unit(), static_cast<int>(s.Bits() % 2046) - 1022);
                y = s.Uniform(-22.5, 22.5) / std::log(x);
                if (!(std::fabs(y) < 4.0)) {
                    y = s.Uniform(-4.0, 4.0);
                }
                break;
            default: {
                const double d = std::exp2(-s.Uniform(1.0, 53.0));
                x = (s.Bits() & 1) != 0 ? 1.0 + d : 1.0 - d;
                y = s.Uniform(-4.0, 4.0);
                break;
            }
        }
        out.push_back({x, y});
    }
    return out;
}

// |head + tail + quadratic - x^y| <= scale kHotPowBound, x^y to 320 bits, on arguments in range;
// and s's head, whose product with the 15-bit scale the analysis takes as exact, of 38 bits at
// most. A bound too small, or a product not exact, would let the rounding test pass a wrongly
// rounded result now and then, too rarely for the comparisons above to show.
TEST(PowHotPhase, ErrorStaysWithinItsBound) {
    double worst = 0.0;
    int checked = 0;
    for (const Arguments& arg : HotArguments(11, CHROMASIFT_POW_RANDOM_CASES)) {
        if (!vt_pow::InHotRange(Bits(arg.x), Bits(arg.y))) {
            continue;
        }
        const vt_pow::HotPowApproximation r = vt_pow::ApproximateHotPow(arg.x, arg.y);
        if (!r.in_range) {
            continue;
        }
        ++checked;
        EXPECT_LE(pow_test::SignificantBits(r.reduced), 38)
            << std::hexfloat << arg.x << " " << arg.y;
        EXPECT_LE(pow_test::SignificantBits(r.scale), 15) << std::hexfloat << arg.x << " " << arg.y;
        const double ratio = ErrorOf(arg.x, arg.y, r.head, r.tail, r.quadratic, 0).absolute /
                             (r.scale * vt_pow::kHotPowBound);
        worst = std::fmax(worst, ratio);
        if (ratio > 1.0) {
            ADD_FAILURE() << std::hexfloat << "pow(" << arg.x << ", " << arg.y << "): error "
                          << ratio << " times the bound";
            break;
        }
    }
    EXPECT_GT(checked, CHROMASIFT_POW_RANDOM_CASES * 9 / 10);
    RecordProperty("worst_error_over_bound", std::to_string(worst));
}

}  // namespace
