#pragma once
// The power function of the selection's soft curves: x to the power y in double precision. Every
// build and platform must write the same bytes, so the curves call this and never the C library.

double CorrectlyRoundedPow(double x, double y);
