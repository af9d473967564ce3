/*
 * Tries successive phases for x^y and returns the first settled result.
 */
#include "engine/pow/positive_pow.h"

#include "engine/pow/accurate_pow.h"
#include "engine/pow/exact_pow.h"

namespace vt_pow {

double GeneralPositivePow(double x, double y) {
    double r;
    // Short-circuiting keeps later phases from overwriting a settled r.
    if (FastPow(x, y, &r) || ExactPow(x, y, &r) || AccuratePow256(x, y, &r) ||
        AccuratePow512(x, y, &r)) {
        return r;
    }
    return NearestPow512(x, y);
}

}  // namespace vt_pow
