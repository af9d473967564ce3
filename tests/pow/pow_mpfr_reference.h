#pragma once
// The correctly rounded x^y from MPFR: pow at 53 bits with the exponent range of doubles and
// subnormal rounding (MPFR's pow follows the C99 special values).

#include <mpfr.h>

namespace pow_test {

inline double MpfrPow(double x, double y) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t a, b, r;
    mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    const int inexact = mpfr_pow(r, a, b, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    const double result = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return result;
}

}  // namespace pow_test
