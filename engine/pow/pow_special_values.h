#pragma once
// The power function's special values, as the C99 and IEEE 754 pow defines them: zero, one and
// infinite bases and exponents, NaN, negative bases (the sign from an odd integer exponent, NaN for
// a non-integer one), exponents so large or small that the result is 0, infinity or 1.

namespace vt_pow {

// Any x and y; the finite cases left go to PositivePow.
double SpecialValuePow(double x, double y);

}  // namespace vt_pow
