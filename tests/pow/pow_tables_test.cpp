// The power function's tables and constants against MPFR, those of the general fast phase and of
// the hot phase, and the properties of them that the error analysis relies on (bit counts for exact
// products, grids for exact sums).

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/pow/hot_pow_tables.h"
#include "engine/pow/pow_tables.h"
#include "pow_test_bits.h"

namespace {

using pow_test::OnGrid;
using pow_test::SignificantBits;

// log2 |hi + lo - exact| for an MPFR value exact (200 bits).
double Log2Error(double hi, double lo, mpfr_t exact) {
    mpfr_t s;
    mpfr_init2(s, 200);
    mpfr_set_d(s, hi, MPFR_RNDN);
    mpfr_add_d(s, s, lo, MPFR_RNDN);
    mpfr_sub(s, s, exact, MPFR_RNDN);
    const double e = mpfr_zero_p(s) ? -1000.0 : std::log2(std::fabs(mpfr_get_d(s, MPFR_RNDN)));
    mpfr_clear(s);
    return e;
}

TEST(PowTables, LogTableHasTheBitsAndAccuracyTheAnalysisUses) {
    mpfr_t v;
    mpfr_init2(v, 200);
    int centre = -1;
    for (int i = 0; i < vt_pow::kLogTableSize; ++i) {
        const vt_pow::LogTableEntry& e = vt_pow::kLogTable[i];
        EXPECT_LE(SignificantBits(e.invc), 13) << i;
        EXPECT_TRUE(OnGrid(e.log_c_hi, -42)) << i;
        mpfr_set_d(v, e.invc, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        EXPECT_LT(Log2Error(e.log_c_hi, e.log_c_lo, v), -96.0) << i;
        if (e.invc == 1.0) {
            centre = i;
            EXPECT_EQ(e.log_c_hi, 0.0);
            EXPECT_EQ(e.log_c_lo, 0.0);
        }
    }
    mpfr_clear(v);
    // The entry of z = 1 is the one with invc = 1.
    std::uint64_t one;
    const double d = 1.0;
    std::memcpy(&one, &d, sizeof one);
    EXPECT_EQ(static_cast<int>(((one - vt_pow::kLogOffset) >> 45) % 128), centre);
}

TEST(PowTables, ExpTableHoldsTwoToTheJOver256) {
    mpfr_t v;
    mpfr_init2(v, 200);
    for (int j = 0; j < vt_pow::kExpTableSize; ++j) {
        const vt_pow::ExpTableEntry& e = vt_pow::kExpTable[j];
        EXPECT_LE(SignificantBits(e.hi_hi), 26) << j;
        EXPECT_LE(SignificantBits(e.hi_lo), 26) << j;
        mpfr_set_ui(v, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(v, v, 256, MPFR_RNDN);
        mpfr_exp2(v, v, MPFR_RNDN);
        const double hi = e.hi_hi + e.hi_lo;
        EXPECT_EQ(hi - e.hi_hi, e.hi_lo) << j;  // the halves add exactly
        EXPECT_EQ(hi, mpfr_get_d(v, MPFR_RNDN)) << j;
        EXPECT_LT(Log2Error(hi, e.lo, v), -105.0) << j;
    }
    mpfr_clear(v);
}

TEST(PowTables, ConstantsAreLn2AndItsSteps) {
    mpfr_t ln2;
    mpfr_t v;
    mpfr_inits2(600, ln2, v, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_log2(ln2, MPFR_RNDN);
    EXPECT_TRUE(OnGrid(vt_pow::kLn2Hi, -42));
    EXPECT_LT(Log2Error(vt_pow::kLn2Hi, vt_pow::kLn2Lo, ln2), -97.0);
    mpfr_div_ui(v, ln2, 256, MPFR_RNDN);
    EXPECT_LE(SignificantBits(vt_pow::kExpStepHi), 34);
    EXPECT_LT(Log2Error(vt_pow::kExpStepHi, vt_pow::kExpStepLo, v), -97.0);
    mpfr_ui_div(v, 256, ln2, MPFR_RNDN);
    EXPECT_EQ(vt_pow::kExpInvStep, mpfr_get_d(v, MPFR_RNDN));
    // The limbs: floor(ln 2 2^512).
    mpfr_mul_2si(v, ln2, 512, MPFR_RNDN);
    mpfr_floor(v, v);
    mpz_t whole;
    mpz_init(whole);
    mpfr_get_z(whole, v, MPFR_RNDN);
    for (int i = 0; i < vt_pow::kLn2LimbCount; ++i) {
        mpz_t limb;
        mpz_init(limb);
        mpz_fdiv_q_2exp(limb, whole, static_cast<mp_bitcnt_t>(64 * i));
        mpz_fdiv_r_2exp(limb, limb, 64);
        const std::uint64_t value = mpz_get_ui(limb);  // unsigned long is 64 bits here
        EXPECT_EQ(value, vt_pow::kLn2Limbs[i]) << i;
        mpz_clear(limb);
    }
    mpz_clear(whole);
    mpfr_clears(ln2, v, static_cast<mpfr_ptr>(nullptr));
}

// The hot phase's log table: invc's bits and side of 1 (so that z_hi invc lies on the 2^-42 grid),
// -log(invc) to 2^-96, |z invc - 1| within the bound the analysis uses at both ends of every
// subinterval.
TEST(PowHotTables, LogTableHasTheBitsAndAccuracyTheAnalysisUses) {
    mpfr_t v;
    mpfr_t r;
    mpfr_inits2(200, v, r, static_cast<mpfr_ptr>(nullptr));
    double max_r = 0.0;
    for (int i = 0; i < vt_pow::kHotLogTableSize; ++i) {
        const vt_pow::HotLogEntry& e = vt_pow::kHotLogTable[i];
        const std::uint64_t step = std::uint64_t{1} << (52 - vt_pow::kHotLogTableBits);
        const std::uint64_t first_bits =
            vt_pow::kHotLogOffset + static_cast<std::uint64_t>(i) * step;
        double z_first;
        double z_last;
        const std::uint64_t last_bits = first_bits + step - 1;
        std::memcpy(&z_first, &first_bits, sizeof z_first);
        std::memcpy(&z_last, &last_bits, sizeof z_last);
        EXPECT_LE(SignificantBits(e.invc), 13) << i;
        EXPECT_TRUE(OnGrid(e.log_c_hi, -42)) << i;
        if (z_first >= 1.0) {
            EXPECT_LT(e.invc, 1.0) << i;
        } else if (z_last < 1.0) {
            EXPECT_GT(e.invc, 1.0) << i;
        } else {
            EXPECT_EQ(e.invc, 1.0) << i;
            EXPECT_EQ(e.log_c_hi, 0.0) << i;
            EXPECT_EQ(vt_pow::kHotLogTails[i], 0.0) << i;
        }
        mpfr_set_d(v, e.invc, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        EXPECT_LT(Log2Error(e.log_c_hi, vt_pow::kHotLogTails[i], v), -96.0) << i;
        for (double z : {z_first, z_last}) {
            mpfr_set_d(r, z, MPFR_RNDN);
            mpfr_mul_d(r, r, e.invc, MPFR_RNDN);  // exact at 200 bits
            mpfr_sub_ui(r, r, 1, MPFR_RNDN);
            max_r = std::fmax(max_r, std::fabs(mpfr_get_d(r, MPFR_RNDN)));
        }
    }
    mpfr_clears(v, r, static_cast<mpfr_ptr>(nullptr));
    EXPECT_LT(std::log2(max_r), -8.967);
}

// The hot phase's exp table: 2^(j/512) = head e^tau with head of 15 bits, stored so that adding
// j 2^43 gives its bit pattern, and tau the nearest double to log(2^(j/512)/head).
TEST(PowHotTables, ExpTableHoldsTwoToTheJOver512) {
    mpfr_t t;
    mpfr_t tau;
    mpfr_inits2(200, t, tau, static_cast<mpfr_ptr>(nullptr));
    for (int j = 0; j < vt_pow::kHotExpTableSize; ++j) {
        const vt_pow::HotExpEntry& e = vt_pow::kHotExpTable[j];
        const std::uint64_t head_bits =
            e.head_bits + (static_cast<std::uint64_t>(j) << (52 - vt_pow::kHotExpTableBits));
        double head;
        std::memcpy(&head, &head_bits, sizeof head);
        EXPECT_LE(SignificantBits(head), 15) << j;
        mpfr_set_ui(t, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_div_ui(t, t, 512, MPFR_RNDN);
        mpfr_exp2(t, t, MPFR_RNDN);
        mpfr_div_d(tau, t, head, MPFR_RNDN);
        mpfr_log(tau, tau, MPFR_RNDN);
        EXPECT_EQ(e.tau, mpfr_get_d(tau, MPFR_RNDN)) << j;
        EXPECT_LT(std::fabs(e.tau), 0x1p-15) << j;
    }
    mpfr_clears(t, tau, static_cast<mpfr_ptr>(nullptr));
}

TEST(PowHotTables, ConstantsAreLn2Over512) {
    mpfr_t v;
    mpfr_init2(v, 600);
    mpfr_const_log2(v, MPFR_RNDN);
    mpfr_div_ui(v, v, 512, MPFR_RNDN);
    EXPECT_TRUE(OnGrid(vt_pow::kHotExpStepHi, -48));
    EXPECT_LE(SignificantBits(vt_pow::kHotExpStepHi), 39);
    EXPECT_LT(Log2Error(vt_pow::kHotExpStepHi, vt_pow::kHotExpStepLo, v), -104.0);
    mpfr_ui_div(v, 1, v, MPFR_RNDN);
    EXPECT_EQ(vt_pow::kHotExpInvStep, mpfr_get_d(v, MPFR_RNDN));
    mpfr_clear(v);
}

}  // namespace
