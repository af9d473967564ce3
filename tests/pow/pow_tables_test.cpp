// The power function's tables and constants against MPFR, and the properties of them that the
// error analysis relies on (bit counts for exact products, grids for exact sums).

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/pow/pow_tables.h"

namespace {

// The number of significant bits of d (0 for zero).
int SignificantBits(double d) {
    if (d == 0.0) {
        return 0;
    }
    int e;
    double m = std::frexp(std::fabs(d), &e);
    int bits = 0;
    while (m != 0.0) {
        m = m * 2.0;
        const double whole = std::floor(m);
        m -= whole;
        ++bits;
    }
    return bits;
}

bool OnGrid(double d, int exponent) {
    const double scaled = std::ldexp(d, -exponent);
    return std::floor(scaled) == scaled;
}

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

}  // namespace
