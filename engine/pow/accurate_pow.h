#pragma once
// The accurate phase of the power function: log and exp in L-limb floating point (256 bits, and
// 512 for the last resort), with a rounding test on a relative error below 2^(32 - 64 L).

namespace vt_pow {

// x > 0 and finite, y finite with 2^-70 <= |y| < 2^64. Returns true and the correctly rounded x^y
// in *result when the test settles it: at 256 bits every argument but the exact halfway cases
// (ExactPow's) is expected to be settled; 512 bits back that up.
bool AccuratePow256(double x, double y, double* result);
bool AccuratePow512(double x, double y, double* result);

// The last resort's value, rounded without the test (unreached by every argument tried).
double NearestPow512(double x, double y);

}  // namespace vt_pow
