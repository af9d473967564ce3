#pragma once
// A photo-like frame for the benchmarks, since the repository has no photograph: a sky that
// brightens towards the horizon with soft clouds, textured foliage below it, a warm shaded ball
// (skin and orange tones, the hues a red-orange key selects) with a highlight, a shadow under it,
// and a fine grain over everything. Smooth fields with texture, as footage is: neighbours are
// close but rarely equal. Float frames keep the highlight above 1. The same pixels on every run.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/bench_frames.h"

namespace photo_like {

// Smooth value noise in 0..1 on a lattice of the given cell size, from a hash of the lattice
// point: the same everywhere for the same seed.
inline double LatticeValue(std::int64_t x, std::int64_t y, std::uint64_t seed) {
    std::uint64_t state = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15u) ^
                          (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Fu);
    return static_cast<double>(NextNoiseBits(state) >> 11) * 0x1p-53;
}

inline double ValueNoise(double x, double y, std::uint64_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double a = LatticeValue(ix, iy, seed);
    const double b = LatticeValue(ix + 1, iy, seed);
    const double c = LatticeValue(ix, iy + 1, seed);
    const double d = LatticeValue(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of value noise, 0..1, the finest at the given frequency times 2^(octaves - 1).
inline double Fractal(double x, double y, int octaves, std::uint64_t seed) {
    double sum = 0.0;
    double amplitude = 0.5;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x, y, seed + static_cast<std::uint64_t>(i));
        total += amplitude;
        x *= 2.0;
        y *= 2.0;
        amplitude *= 0.5;
    }
    return sum / total;
}

struct Rgb {
    double r, g, b;
};

// Hue in degrees, saturation and lightness 0..1.
inline Rgb FromHsl(double hue, double saturation, double lightness) {
    const double c = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = lightness - 0.5 * c;
    const int sector = static_cast<int>(h);
    const Rgb parts[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb p = parts[std::clamp(sector, 0, 5)];
    return {p.r + m, p.g + m, p.b + m};
}

// The colour at (u, v), both 0..1 over the frame (v downwards), in linear-ish intensities; the
// highlight goes above 1.
inline Rgb Scene(double u, double v, double aspect) {
    const double horizon = 0.42 + 0.04 * std::sin(u * 5.0);
    Rgb colour;
    if (v < horizon) {
        // Sky: deep blue at the top, pale at the horizon, soft clouds.
        const double height = v / horizon;
        const Rgb sky = FromHsl(212.0, 0.65, 0.45 + 0.3 * height);
        const double cloud =
            std::clamp((Fractal(u * 4.0 * aspect, v * 6.0, 5, 11) - 0.55) * 3.0, 0.0, 1.0);
        colour = {sky.r + (0.92 - sky.r) * cloud, sky.g + (0.93 - sky.g) * cloud,
                  sky.b + (0.95 - sky.b) * cloud};
    } else {
        // Foliage: greens and olive, textured at several scales, darker further down.
        const double patch = Fractal(u * 8.0 * aspect, v * 8.0, 6, 23);
        const double leaf = Fractal(u * 90.0 * aspect, v * 90.0, 3, 37);
        const double hue = 75.0 + 55.0 * patch;
        const double lightness = (0.18 + 0.22 * leaf) * (1.1 - 0.4 * (v - horizon));
        colour = FromHsl(hue, 0.45 + 0.3 * patch, lightness);
    }
    // The ball and its shadow.
    const double cx = 0.62;
    const double cy = 0.58;
    const double radius = 0.2;
    const double dx = (u - cx) * aspect;
    const double dy = v - cy;
    const double shadow_dx = (u - cx - 0.06) * aspect;
    const double shadow_dy = (v - cy - radius * 0.95) * 4.0;
    const double shadow = shadow_dx * shadow_dx + shadow_dy * shadow_dy;
    if (shadow < radius * radius && v > cy) {
        const double k = 0.35 + 0.65 * std::sqrt(shadow) / radius;
        colour = {colour.r * k, colour.g * k, colour.b * k};
    }
    const double distance = std::sqrt(dx * dx + dy * dy) / radius;
    if (distance < 1.0) {
        // Lambert shading from the upper left, skin to orange tones, a highlight.
        const double nz = std::sqrt(1.0 - distance * distance);
        const double nx = dx / radius;
        const double ny = dy / radius;
        const double light = std::max(0.0, -0.45 * nx - 0.55 * ny + 0.7 * nz);
        const double tone = Fractal(u * 12.0 * aspect, v * 12.0, 4, 53);
        const Rgb base = FromHsl(8.0 + 28.0 * tone, 0.55 + 0.3 * tone, 0.12 + 0.5 * light);
        const double spot = std::pow(std::max(0.0, light), 40.0) * 0.9;
        colour = {base.r + spot, base.g + spot * 0.95, base.b + spot * 0.9};
    }
    return colour;
}

// Fills pixels (width x height, rows top-down) with the scene and a grain of about 1 %.
template <class Pixel>
std::vector<Pixel> Frame(std::int32_t width, std::int32_t height) {
    using Channel = typename Pixel::Channel;
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint64_t grain = kNoiseSeed;
    const double aspect = static_cast<double>(width) / height;
    const auto store = [](double value) -> Channel {
        if constexpr (Pixel::kIsFloat) {
            return static_cast<Channel>(std::max(0.0, value));
        } else {
            const double clamped = std::clamp(value, 0.0, 1.0);
            return static_cast<Channel>(std::lround(clamped * Pixel::kMax));
        }
    };
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const Rgb c = Scene((x + 0.5) / width, (y + 0.5) / height, aspect);
            const double n =
                (static_cast<double>(NextNoiseBits(grain) >> 11) * 0x1p-53 - 0.5) * 0.02;
            Pixel& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)];
            p.Red() = store(c.r + n);
            p.Green() = store(c.g + n);
            p.Blue() = store(c.b + n);
            p.Alpha() = store(1.0);
        }
    }
    return pixels;
}

}  // namespace photo_like
