#pragma once
// Turns the filter's settings into the three prepared channel ranges. Integer formats shift every
// range to start within one turn; float formats do so for hue and saturation only, because float
// lightness has no upper limit. Called once per row, on the row's stack.

#include <algorithm>
#include <cmath>

#include "engine/channel_range.h"
#include "engine/range_selection_settings.h"

// Shifts [lower, upper] by the whole number of turns below lower, so the range starts within one
// turn and keeps its width. The whole number is kept as a double: start, end and offset are
// unbounded, and no integer type holds every trunc(lower). Infinite or NaN bounds give NaN
// bounds, with no undefined behaviour.
inline void WrapRangeIntoOneTurn(double& lower, double& upper) {
    const double n = lower >= 0.0 ? std::trunc(lower) : std::trunc(lower - 1.0);
    upper = upper - n;
    lower = lower - n;
    // A range of a full turn or more takes in everything, with a margin above the top.
    if (upper >= lower + 1.0) {
        upper = lower + 1.00001;
    }
}

inline ChannelRange PrepareChannelRange(double start, double end, double climax, double soften,
                                        double offset, bool wraps) {
    ChannelRange range;
    range.lower = std::min(start, end) + offset;
    range.upper = std::max(start, end) + offset;
    if (wraps) {
        WrapRangeIntoOneTurn(range.lower, range.upper);
    }
    range.scale = range.upper != range.lower ? 1.0 / (range.upper - range.lower) : 1.0;
    // Climax -1 puts the maximum at the lower bound, 0 in the middle, +1 at the upper bound.
    range.peak = (climax + 1.0) * 0.5;
    range.exponent = soften;
    return range;
}

inline SelectionRanges PrepareRangesInteger(const RangeSelectionSettings& s) {
    return {
        PrepareChannelRange(s.hue_start, s.hue_end, s.hue_climax, s.hue_soften, s.hue_offset, true),
        PrepareChannelRange(s.saturation_start, s.saturation_end, s.saturation_climax,
                            s.saturation_soften, s.saturation_offset, true),
        PrepareChannelRange(s.lightness_start, s.lightness_end, s.lightness_climax,
                            s.lightness_soften, s.lightness_offset, true)};
}

inline SelectionRanges PrepareRangesFloat(const RangeSelectionSettings& s) {
    return {
        PrepareChannelRange(s.hue_start, s.hue_end, s.hue_climax, s.hue_soften, s.hue_offset, true),
        PrepareChannelRange(s.saturation_start, s.saturation_end, s.saturation_climax,
                            s.saturation_soften, s.saturation_offset, true),
        PrepareChannelRange(s.lightness_start, s.lightness_end, s.lightness_climax,
                            s.lightness_soften, s.lightness_offset, false)};
}

// The variant of the pixel type's format.
template <class Pixel>
inline SelectionRanges PrepareRanges(const RangeSelectionSettings& settings) {
    if constexpr (Pixel::kIsFloat) {
        return PrepareRangesFloat(settings);
    } else {
        return PrepareRangesInteger(settings);
    }
}
