#pragma once
// The power function of the selection's soft curves: x to the power y in double precision,
// correctly rounded (round to nearest, ties to even) for every argument, with the special values of
// the C99 / IEEE 754 pow. Its own code, integer and double arithmetic only, so every build and
// platform gets the same bits; the curves call this and never the C library. How it works and why
// it is right: engine/pow/pow_error_analysis.md.

double CorrectlyRoundedPow(double x, double y);
