#pragma once
// The selection weight of one pixel, 0..1: its hue, saturation and lightness must each lie in the
// channel's range, and each channel with a curve scales the weight. Only red, green and blue are
// read. Runs once per output pixel: nothing allocated, no shared state.

#include "engine/channel_range.h"
#include "engine/hsl_color.h"
#include "engine/pixel_operations.h"

template <class Pixel>
inline double SelectionWeight(const SelectionRanges& ranges, const Pixel& pixel) {
    const HslColor hsl = RgbToHsl<Pixel::kIsFloat>(NormalizeColor(pixel));
    double hue = hsl.hue;
    double saturation = hsl.saturation;
    double lightness = hsl.lightness;
    if (!InWrappingRange(hue, ranges.hue) || !InWrappingRange(saturation, ranges.saturation)) {
        return 0.0;
    }
    if constexpr (Pixel::kIsFloat) {
        if (!InNonWrappingRange(lightness, ranges.lightness)) {
            return 0.0;
        }
    } else {
        if (!InWrappingRange(lightness, ranges.lightness)) {
            return 0.0;
        }
    }
    double weight = 1.0;
    weight = ApplyRangeCurve(weight, hue, ranges.hue);
    weight = ApplyRangeCurve(weight, saturation, ranges.saturation);
    weight = ApplyRangeCurve(weight, lightness, ranges.lightness);
    return weight;
}
