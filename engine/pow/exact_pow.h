#pragma once
// The arguments whose power is a dyadic rational of few bits: exactly representable, or exactly
// halfway between two doubles (those defeat every rounding test). Decided in integer arithmetic.

namespace vt_pow {

// x > 0 and finite, y finite, |y| < 2^64. Returns true and the correctly rounded x^y in *result
// when x^y is 2^n, or W^n 2^m with W odd and W^n below 2^64; false for every other argument, whose
// power then lies off the halfway points.
bool ExactPow(double x, double y, double* result);

}  // namespace vt_pow
