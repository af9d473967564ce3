// The power function against MPFR, called directly (native legs): random families over the
// curves' range and the whole domain, the hard cases, and the fast phase's error bound, which the
// rounding test's soundness rests on.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/pow/correctly_rounded_pow.h"
#include "engine/pow/fast_pow.h"
#include "pow_mpfr_reference.h"
#include "pow_test_arguments.h"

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

// |fast approximation - x^y| <= bound x^y, with x^y to 320 bits: an underestimated bound would let
// the rounding test pass a wrongly rounded result now and then, too rarely for the comparisons
// above to show.
TEST(PowFastPhase, ErrorStaysWithinItsBound) {
    mpfr_t a, b, exact, approx;
    mpfr_inits2(320, a, b, exact, approx, static_cast<mpfr_ptr>(nullptr));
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
            mpfr_set_d(a, arg.x, MPFR_RNDN);
            mpfr_set_d(b, arg.y, MPFR_RNDN);
            mpfr_pow(exact, a, b, MPFR_RNDN);
            mpfr_set_d(approx, r.hi, MPFR_RNDN);
            mpfr_add_d(approx, approx, r.lo, MPFR_RNDN);
            mpfr_mul_2si(approx, approx, r.exponent, MPFR_RNDN);
            mpfr_sub(approx, approx, exact, MPFR_RNDN);
            mpfr_div(approx, approx, exact, MPFR_RNDN);
            const double ratio = std::fabs(mpfr_get_d(approx, MPFR_RNDN)) / r.relative_bound;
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
    mpfr_clears(a, b, exact, approx, static_cast<mpfr_ptr>(nullptr));
    EXPECT_GT(checked, CHROMASIFT_POW_RANDOM_CASES / 2);
    RecordProperty("worst_error_over_bound", std::to_string(worst));
}

}  // namespace
