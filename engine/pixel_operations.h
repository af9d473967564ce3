#pragma once
// The four things the engine does with a pixel: read its normalised colour, premultiply a
// selection-source copy, premultiply footage, and store computed values. Channels are passed by
// role; the pixel's layout maps roles to positions. The precision of every step (single or double)
// is part of the result and must not change.

#include "engine/truncate_to_channel.h"

// Red, green and blue of one pixel at full intensity 1.
struct NormalizedColor {
    double red;
    double green;
    double blue;
};

// Four computed channel values by role, in channel units (0..MAX for in-range input).
struct PixelValues {
    double red;
    double green;
    double blue;
    double alpha;
};

template <class Pixel>
inline NormalizedColor NormalizeColor(const Pixel& pixel) {
    if constexpr (Pixel::kIsFloat) {
        // Float channels are used as stored, out-of-range values included.
        return {static_cast<double>(pixel.Red()), static_cast<double>(pixel.Green()),
                static_cast<double>(pixel.Blue())};
    } else {
        constexpr double k = Pixel::kNormalizeFactor;
        return {static_cast<double>(pixel.Red()) * k, static_cast<double>(pixel.Green()) * k,
                static_cast<double>(pixel.Blue()) * k};
    }
}

// Multiplies red, green and blue of a selection-source copy by its alpha, in single precision;
// alpha itself is kept. Integer channels truncate the product.
template <class Pixel>
inline void PremultiplySelectionSource(Pixel& pixel) {
    using T = typename Pixel::Channel;
    if constexpr (Pixel::kIsFloat) {
        const float alpha = pixel.Alpha();
        pixel.Red() = pixel.Red() * alpha;
        pixel.Green() = pixel.Green() * alpha;
        pixel.Blue() = pixel.Blue() * alpha;
    } else {
        const float f = static_cast<float>(pixel.Alpha()) * Pixel::kAlphaFactor;
        pixel.Red() = TruncateToChannel<T>(static_cast<float>(pixel.Red()) * f);
        pixel.Green() = TruncateToChannel<T>(static_cast<float>(pixel.Green()) * f);
        pixel.Blue() = TruncateToChannel<T>(static_cast<float>(pixel.Blue()) * f);
    }
}

// The footage as the filter outputs it: every channel, alpha included, times
// k = alpha x (1/MAX)^2 x MAX in double precision. Opaque pixels keep their values; alpha A becomes
// A x A / MAX.
template <class Pixel>
inline PixelValues PremultiplyFootage(const Pixel& pixel) {
    const double alpha = static_cast<double>(pixel.Alpha());
    const double k = alpha * Pixel::kSquaredFactor * static_cast<double>(Pixel::kMax);
    return {static_cast<double>(pixel.Red()) * k, static_cast<double>(pixel.Green()) * k,
            static_cast<double>(pixel.Blue()) * k, alpha * k};
}

// Writes four values into one pixel: integer channels truncate toward zero (clamped to the
// channel type, NaN to 0), float channels take the nearest single-precision value unclamped.
template <class Pixel>
inline void StorePixel(Pixel& pixel, const PixelValues& values) {
    using T = typename Pixel::Channel;
    if constexpr (Pixel::kIsFloat) {
        pixel.Red() = static_cast<float>(values.red);
        pixel.Green() = static_cast<float>(values.green);
        pixel.Blue() = static_cast<float>(values.blue);
        pixel.Alpha() = static_cast<float>(values.alpha);
    } else {
        pixel.Red() = TruncateToChannel<T>(values.red);
        pixel.Green() = TruncateToChannel<T>(values.green);
        pixel.Blue() = TruncateToChannel<T>(values.blue);
        pixel.Alpha() = TruncateToChannel<T>(values.alpha);
    }
}
