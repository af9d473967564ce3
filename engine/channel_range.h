#pragma once
// The prepared range of one channel (hue, saturation or lightness) and the two per-pixel tests on
// it: membership, with the wrap-around past the top of a turn, and the soft curve over the range.

#include "engine/pow/correctly_rounded_pow.h"

struct ChannelRange {
    double lower = 0.0;     // lower bound, after shifting the range to start within 0..1
    double upper = 0.0;     // upper bound; above 1 when the range wraps past the top
    double scale = 1.0;     // 1 / (upper - lower), or 1 for an empty-width range
    double peak = 0.0;      // position of the curve's maximum, 0 (lower) .. 1 (upper)
    double exponent = 0.0;  // power of the curve; 0 or less only gates
};

// The kernel state: the three ranges in the order hue, saturation, lightness.
struct SelectionRanges {
    ChannelRange hue;
    ChannelRange saturation;
    ChannelRange lightness;
};

// Membership of a channel whose range may wrap past 1. A value below the lower bound is tried one
// turn up (it keeps the +1 for the curve); that side of the test is strict, so a range ending
// exactly at 1 does not take in 0.
inline bool InWrappingRange(double& value, const ChannelRange& range) {
    if (value >= range.lower) {
        return value <= range.upper;
    }
    value = value + 1.0;
    return value < range.upper;
}

// Membership of a channel that does not wrap (float lightness has no top).
inline bool InNonWrappingRange(double value, const ChannelRange& range) {
    return value >= range.lower && value <= range.upper;
}

// Multiplies weight by the channel's curve at value: a triangle, 0 at both bounds and 1 at the
// peak, to the power of the exponent. The power function runs only for exponents above 0, and
// exactly here: x * x is not the power function's x to the power 2.
inline double ApplyRangeCurve(double weight, double value, const ChannelRange& range) {
    if (!(range.exponent > 0.0)) {
        return weight;
    }
    const double t = (value - range.lower) * range.scale;
    double x;
    if (t < range.peak) {
        x = t / range.peak;
    } else if (range.peak == 1.0) {
        x = 1.0;
    } else {
        x = 1.0 - (t - range.peak) / (1.0 - range.peak);
    }
    return weight * CorrectlyRoundedPow(x, range.exponent);
}
