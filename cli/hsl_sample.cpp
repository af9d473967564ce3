/*
 * Computes hue, saturation and lightness of pixels and the parameter ranges that enclose a set of
 * them. A stored pixel is premultiplied, brought to full scale 1 and converted; the collected
 * results then go through two passes, one for the spans and the mean hue, one for the hue band
 * around that mean. Channels that are not finite are reduced to grey on the way, so that no NaN
 * hue or saturation reaches the ranges.
 */
#include "cli/hsl_sample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cli/picture.h"

namespace chromasift_cli {

namespace {

// floor rounds down for negative values too, so -0.25 becomes 0.75 and 1.25 becomes 0.25.
double Wrap01(double turns) {
    return turns - std::floor(turns);
}

// Stored-channel premultiplication of integer worlds: single precision, truncated.
double PremultipliedInteger(double channel, double alpha, float inverse_white) {
    // The factor is formed first and in float, as the order affects rounding before the cut.
    // Channel 200 at alpha 128 of 255 gives about 100.39, hence 100.
    const float factor = float(alpha) * inverse_white;
    return std::trunc(double(float(channel) * factor));
}

}  // namespace

PixelHsl ToHsl(double r, double g, double b, bool float_world) {
    double max = r > g ? r : g;
    double min = r > g ? g : r;
    // The negated test is also true when max is NaN, so b then takes its place; max < b would keep
    // the NaN.
    if (!(max >= b)) {
        max = b;
    }
    if (min > b) {
        min = b;
    }
    PixelHsl hsl;
    hsl.lightness = (max + min) * 0.5;
    const double d = max - min;
    // Greys and infinite spans keep the zero hue, saturation and chroma they started with, which
    // also avoids dividing by zero here.
    if (max != min && std::isfinite(d)) {
        hsl.chroma = d;
        hsl.saturation = hsl.lightness > 0.5 ? d / (2.0 - max - min) : d / (max + min);
        // For (1, 0, 0.5), d is 1 and red is the maximum: h = -0.5, raised to 5.5, a hue of about
        // 0.917 turns. On a tie red goes before green.
        double h = r == max ? (g - b) / d : (g == max ? (b - r) / d + 2.0 : (r - g) / d + 4.0);
        if (h < 0.0) {
            h += 6.0;
        }
        hsl.hue = h * 0.16666666666666666;
    }
    // Channels above 1 can push saturation out of range: (3, 1, 1) gives 2 / (2 - 4) = -1, clamped
    // to 0. Clamping comes before the finite test, so an infinite saturation ends as 1 and NaN
    // alone is zeroed below.
    if (float_world) {
        hsl.saturation = std::clamp(hsl.saturation, 0.0, 1.0);
        hsl.hue = std::clamp(hsl.hue, 0.0, 1.0);
        hsl.lightness = std::max(hsl.lightness, 0.0);
    }
    if (!std::isfinite(hsl.hue) || !std::isfinite(hsl.saturation)) {
        hsl.hue = 0.0;
        hsl.saturation = 0.0;
        hsl.chroma = 0.0;
    }
    if (std::isnan(hsl.lightness)) {
        hsl.lightness = 0.0;
    }
    return hsl;
}

PixelHsl JudgePixel(const host_sim::Image& image, int x, int y) {
    const host_sim::Rgba stored = image.GetPixel(x, y);
    const double white = WhiteOf(image);
    double r = stored.r;
    double g = stored.g;
    double b = stored.b;
    const bool float_world = image.Format().depth == host_sim::ChannelDepth::kFloat;
    if (float_world) {
        const float a = float(stored.a);
        r = double(float(r) * a);
        g = double(float(g) * a);
        b = double(float(b) * a);
        return ToHsl(r, g, b, true);
    }
    const float inverse_white = float(1.0 / white);
    r = PremultipliedInteger(r, stored.a, inverse_white);
    g = PremultipliedInteger(g, stored.a, inverse_white);
    b = PremultipliedInteger(b, stored.a, inverse_white);
    const double scale = 1.0 / white;
    return ToHsl(r * scale, g * scale, b * scale, false);
}

SampledRanges SampleRanges(const std::vector<PixelHsl>& pixels, bool float_world) {
    SampledRanges ranges;
    ranges.pixels = int(pixels.size());
    if (pixels.empty()) {
        return ranges;
    }
    const double margin = kSampleMargin;

    double s_min = pixels.front().saturation;
    double s_max = s_min;
    double l_min = pixels.front().lightness;
    double l_max = l_min;
    double sum_cos = 0.0;
    double sum_sin = 0.0;
    for (const PixelHsl& p : pixels) {
        s_min = std::min(s_min, p.saturation);
        s_max = std::max(s_max, p.saturation);
        l_min = std::min(l_min, p.lightness);
        l_max = std::max(l_max, p.lightness);
        // Hues are summed as unit vectors, so 0.95 and 0.05 average to 0 (red) and not to 0.5.
        if (p.chroma >= kGreyChroma) {
            ++ranges.hued_pixels;
            sum_cos += std::cos(2.0 * std::numbers::pi * p.hue);
            sum_sin += std::sin(2.0 * std::numbers::pi * p.hue);
        }
    }
    ranges.saturation_start = std::max(0.0, s_min * 255.0 - margin);
    ranges.saturation_end = std::min(255.0, s_max * 255.0 + margin);
    ranges.lightness_start = std::max(0.0, l_min * 255.0 - margin);
    ranges.lightness_end = l_max * 255.0 + margin;
    if (!float_world) {
        ranges.lightness_end = std::min(255.0, ranges.lightness_end);
    }

    // Hues spread evenly round the circle have no mean direction.
    if (ranges.hued_pixels == 0 ||
        std::hypot(sum_cos, sum_sin) < 1e-6 * double(ranges.hued_pixels)) {
        return ranges;
    }
    const double mean = Wrap01(std::atan2(sum_sin, sum_cos) / (2.0 * std::numbers::pi));
    ranges.mean_hue_degrees = mean * 360.0;
    double low = 0.0;
    double high = 0.0;
    for (const PixelHsl& p : pixels) {
        if (p.chroma >= kGreyChroma) {
            // Signed distance from the mean, the short way round: hue 0.95 with mean 0.05 gives
            // wrap(1.4) - 0.5 = -0.1, not 0.9.
            const double from_mean = Wrap01(p.hue - mean + 0.5) - 0.5;
            low = std::min(low, from_mean);
            high = std::max(high, from_mean);
        }
    }
    double lower = mean + low - margin / 255.0;
    double upper = mean + high + margin / 255.0;
    if (upper - lower >= 1.0) {
        return ranges;
    }
    ranges.all_hues = false;
    // Both ends move by the same whole turns, which puts lower in 0..1 and keeps the width; upper
    // may still lie above 1.
    const double turns = std::floor(lower);
    lower -= turns;
    upper -= turns;
    if (upper <= 1.0) {
        ranges.hue_start = lower * 255.0;
        ranges.hue_end = upper * 255.0;
        ranges.hue_offset = 0.0;
        return ranges;
    }
    // The band wraps through red: centre it on half a turn and let the offset carry it back.
    const double width = upper - lower;
    const double centre = (lower + upper) * 0.5;
    ranges.hue_start = (0.5 - width * 0.5) * 255.0;
    ranges.hue_end = (0.5 + width * 0.5) * 255.0;
    // A band from 0.95 to 1.05 has centre 1.0 and width 0.1: it is stored as 114.75 to 140.25 with
    // an offset of 180 degrees.
    ranges.hue_offset = Wrap01(centre - 0.5) * 360.0;
    return ranges;
}

}  // namespace chromasift_cli
