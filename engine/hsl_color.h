#pragma once
// Normalised red, green and blue to hue (in turns), saturation and lightness. The order of the
// comparisons decides ties and NaN handling and must stay as it is.

#include <limits>

#include "engine/pixel_operations.h"

// Pixels above white or outside 0..1 divide by zero here; IEEE arithmetic makes that an infinity.
static_assert(std::numeric_limits<double>::is_iec559, "IEEE double arithmetic");

struct HslColor {
    double hue;         // turns: 0 red, 1/3 green, 2/3 blue
    double saturation;  // 0..1 (may leave it for integer pixels above white)
    double lightness;   // 0..1 for integer pixels in range; unbounded above in float
};

// kFloatFormat: float pixels may lie outside 0..1, so saturation and hue are clamped to 0..1 and
// lightness is raised to 0. A hue that is not a number (a NaN or infinite channel) becomes 0;
// saturation and lightness keep whatever the comparisons give.
template <bool kFloatFormat>
inline HslColor RgbToHsl(const NormalizedColor& color) {
    const double r = color.red;
    const double g = color.green;
    const double b = color.blue;
    double max;
    double min;
    if (r > g) {
        max = r;
        min = g;
    } else {
        max = g;
        min = r;
    }
    if (!(max >= b)) {
        max = b;
    }
    if (min > b) {
        min = b;
    }

    HslColor hsl;
    hsl.lightness = (max + min) * 0.5;
    if (max == min) {
        hsl.saturation = 0.0;
        hsl.hue = 0.0;
    } else {
        const double d = max - min;
        hsl.saturation = hsl.lightness > 0.5 ? d / (2.0 - max - min) : d / (max + min);
        // Ties go to red first, then green.
        if (r == max) {
            hsl.hue = (g - b) / d;
        } else if (g == max) {
            hsl.hue = (b - r) / d + 2.0;
        } else {
            hsl.hue = (r - g) / d + 4.0;
        }
        if (hsl.hue < 0.0) {
            hsl.hue = hsl.hue + 6.0;
        }
    }
    hsl.hue = hsl.hue * 0.16666666666666666;

    if constexpr (kFloatFormat) {
        if (hsl.saturation < 0.0) {
            hsl.saturation = 0.0;
        }
        if (hsl.saturation > 1.0) {
            hsl.saturation = 1.0;
        }
        if (!(hsl.hue >= 0.0)) {  // NaN as well
            hsl.hue = 0.0;
        }
        if (hsl.hue > 1.0) {
            hsl.hue = 1.0;
        }
        if (hsl.lightness < 0.0) {
            hsl.lightness = 0.0;
        }
    }
    return hsl;
}
