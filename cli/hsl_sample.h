#pragma once
// The eyedropper's arithmetic: the effect's view of a pixel's hue, saturation and lightness, and
// the ranges that select a set of sampled pixels. Hue is averaged on the circle and its band may
// wrap through red; pixels too grey to have a hue only shape the saturation and lightness spans.

#include <vector>

#include "host_sim/image.h"

namespace chromasift_cli {

struct PixelHsl {
    double hue = 0.0;  // turns, 0 <= hue < 1 (float worlds: clamped to 0..1)
    double saturation = 0.0;
    double lightness = 0.0;  // float worlds: may exceed 1
    double chroma = 0.0;     // max - min of the normalised channels
};

// Pixels whose chroma is below this have no hue worth sampling.
inline constexpr double kGreyChroma = 0.02;
// How far, in the parameters' 0..255 units, the ranges reach beyond the sampled values, so that
// printed (rounded) values still hold every sampled pixel.
inline constexpr double kSampleMargin = 1.0;

// The colour model the effect judges with, on normalised red, green and blue.
PixelHsl ToHsl(double r, double g, double b, bool float_world);

// Pixel x, y as the effect judges it: premultiplied by its alpha the way the effect does it for
// the image it selects from, then normalised.
PixelHsl JudgePixel(const host_sim::Image& image, int x, int y);

struct SampledRanges {
    int pixels = 0;
    int hued_pixels = 0;
    // No hue band: every hue passes (no pixel has a hue, or the hues spread round the circle).
    bool all_hues = true;
    double mean_hue_degrees = 0.0;
    // In the parameters' units: 0..255 of full scale, offsets in degrees.
    double hue_start = 0.0;
    double hue_end = 255.0;
    double hue_offset = 0.0;
    double saturation_start = 0.0;
    double saturation_end = 255.0;
    double lightness_start = 0.0;
    double lightness_end = 255.0;
};

// float_world: lightness above full scale is kept (float worlds do not wrap it).
SampledRanges SampleRanges(const std::vector<PixelHsl>& pixels, bool float_world);

}  // namespace chromasift_cli
