#pragma once
// The reference row kernel, one pixel at a time. The vectorised kernels are checked against it
// byte for byte.

#include <cmath>
#include <cstdint>

#include "engine/pixel_operations.h"
#include "engine/selection_weight.h"
#include "engine/simd/selection_row_span.h"

// a x b, where a NaN a is the result even when b is a NaN too. x86 returns the first operand's
// NaN of two, but which operand comes first is the compiler's choice, so without this the NaN
// payloads of float footage would differ between builds.
inline double ProductKeepingFirstNaN(double a, double b) {
    return std::isnan(a) ? a : a * b;
}

template <class Pixel>
void SelectionRowScalar(const SelectionRowSpan<Pixel>& span) {
    for (std::int32_t x = 0; x < span.count; ++x) {
        double weight = 0.0;
        if (span.selection != nullptr) {
            Pixel source = span.selection[x];
            PremultiplySelectionSource(source);
            weight = SelectionWeight(*span.ranges, source);
        }
        PixelValues footage{0.0, 0.0, 0.0, 0.0};
        if (span.footage != nullptr) {
            const Pixel& pixel = span.footage[x];
            footage = PremultiplyFootage(pixel);
            if constexpr (Pixel::kIsFloat) {
                // A NaN channel keeps its own NaN when alpha is a NaN too (alpha times its own
                // factor has a single NaN payload).
                const double red = static_cast<double>(pixel.Red());
                const double green = static_cast<double>(pixel.Green());
                const double blue = static_cast<double>(pixel.Blue());
                footage.red = std::isnan(red) ? red : footage.red;
                footage.green = std::isnan(green) ? green : footage.green;
                footage.blue = std::isnan(blue) ? blue : footage.blue;
            }
        }
        PixelValues values;
        if (span.selection_only) {
            const double grey = weight * static_cast<double>(Pixel::kMax);
            values = {grey, grey, grey, footage.alpha};
        } else if constexpr (Pixel::kIsFloat) {
            values = {ProductKeepingFirstNaN(footage.red, weight),
                      ProductKeepingFirstNaN(footage.green, weight),
                      ProductKeepingFirstNaN(footage.blue, weight),
                      ProductKeepingFirstNaN(footage.alpha, weight)};
        } else {
            // Integer footage is never a NaN.
            values = {footage.red * weight, footage.green * weight, footage.blue * weight,
                      footage.alpha * weight};
        }
        StorePixel(span.output[x], values);
    }
    if (span.exact_pixels != nullptr) {
        *span.exact_pixels += span.count;
    }
}
