// The share of pixels that the row kernels work out with the exact arithmetic, per pixel format,
// instruction-set level, kind of image and setting: what a fast path with a certificate leaves
// to the exact one. The kernels count those pixels themselves (SelectionRowSpan::exact_pixels);
// the reference kernel counts every pixel. Counts, not times: one pass per combination, on one
// thread, each frame its own selection source as in a render without an alternative layer. Beside
// them, the share of the frame the setting selects.
//
// Usage: exact_share [--size WIDTHxHEIGHT]   (default 1920x1080)
// Prints one Markdown table.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_frames.h"
#include "bench/bench_levels.h"
#include "bench/photo_like_frame.h"
#include "engine/pixel_formats.h"
#include "engine/pixel_operations.h"
#include "engine/prepare_ranges.h"
#include "engine/range_selection_settings.h"
#include "engine/selection_weight.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"

namespace {

constexpr double kPerChannelUnit = 1.0 / 255.0;

struct Setting {
    const char* name;
    RangeSelectionSettings settings;
};

// The effect's defaults: every range whole, climax 1, no curve.
RangeSelectionSettings Defaults() {
    RangeSelectionSettings s;
    s.hue_end = s.saturation_end = s.lightness_end = 255.0 * kPerChannelUnit;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    return s;
}

std::vector<Setting> Settings() {
    RangeSelectionSettings soft_band = Defaults();
    soft_band.hue_end = 30.0 * kPerChannelUnit;
    soft_band.hue_soften = 1.0;
    soft_band.saturation_start = 100.0 * kPerChannelUnit;
    RangeSelectionSettings hard_band = soft_band;
    hard_band.hue_soften = 0.0;
    RangeSelectionSettings curves = Defaults();
    curves.hue_soften = curves.saturation_soften = curves.lightness_soften = 2.0;
    curves.hue_climax = curves.saturation_climax = curves.lightness_climax = 0.0;
    RangeSelectionSettings greens = Defaults();
    greens.hue_start = 60.0 * kPerChannelUnit;
    greens.hue_end = 110.0 * kPerChannelUnit;
    greens.hue_soften = 3.0;
    greens.hue_climax = 0.0;
    greens.lightness_start = 20.0 * kPerChannelUnit;
    greens.lightness_end = 200.0 * kPerChannelUnit;
    greens.lightness_soften = 1.5;
    return {{"soft band (hue 0..30, soften 1, saturation from 100)", soft_band},
            {"hard band (the same, soften 0)", hard_band},
            {"defaults (everything, no curve)", Defaults()},
            {"curves on all three (whole ranges, climax 0, soften 2)", curves},
            {"greens (hue 60..110 soften 3, lightness 20..200 soften 1.5)", greens}};
}

enum class Image { kNoise, kGradient, kPhoto };
const Image kImages[] = {Image::kNoise, Image::kGradient, Image::kPhoto};

const char* ImageName(Image image) {
    switch (image) {
        case Image::kNoise:
            return "noise";
        case Image::kGradient:
            return "gradient";
        case Image::kPhoto:
            return "photo-like";
    }
    return "unknown";
}

template <class ArrayT>
std::vector<typename ArrayT::PixelType> Pixels(Image image, std::int32_t width,
                                               std::int32_t height) {
    using Pixel = typename ArrayT::PixelType;
    if (image == Image::kPhoto) {
        return photo_like::Frame<Pixel>(width, height);
    }
    BenchFrame<ArrayT> frame(image == Image::kNoise ? BenchImage::kNoise : BenchImage::kGradient,
                             width, height);
    const ArrayT input = frame.Input();
    const auto* first = static_cast<const Pixel*>(input.data);
    return std::vector<Pixel>(first, first + static_cast<std::size_t>(width) * height);
}

// The exact pixels of one pass over the frame with one level's kernel, rows one at a time as
// the filter hands them out, with the render's table where the filter would bring one.
template <class Pixel>
std::int64_t ExactPixels(const std::vector<Pixel>& frame, std::int32_t width, std::int32_t height,
                         const RangeSelectionSettings& settings, SimdLevel level) {
    const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
    std::unique_ptr<SaturationLightnessTable> table;
    if constexpr (!Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1) {
        if (level != SimdLevel::kScalar && SaturationLightnessTable::Wanted(ranges)) {
            table = SaturationLightnessTable::Create(ranges);
        }
    }
    std::vector<Pixel> output(static_cast<std::size_t>(width));
    const SelectionRowKernel<Pixel> kernel = SelectionRowKernelFor<Pixel>(level);
    std::int64_t exact = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        SelectionRowSpan<Pixel> span;
        span.ranges = &ranges;
        span.table = table.get();
        span.selection_only = settings.selection_only;
        span.selection = frame.data() + static_cast<std::size_t>(y) * width;
        span.footage = span.selection;
        span.output = output.data();
        span.count = width;
        span.exact_pixels = &exact;
        kernel(span);
    }
    return exact;
}

// The share of pixels with a weight above 0 (inside all three ranges, off the curves' zeros):
// how much of the frame the setting selects.
template <class Pixel>
double SelectedShare(const std::vector<Pixel>& frame, const RangeSelectionSettings& settings) {
    const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
    std::int64_t selected = 0;
    for (Pixel pixel : frame) {
        PremultiplySelectionSource(pixel);
        if (SelectionWeight(ranges, pixel) > 0.0) {
            ++selected;
        }
    }
    return static_cast<double>(selected) / static_cast<double>(frame.size());
}

template <class ArrayT>
void Format(const char* name, std::int32_t width, std::int32_t height,
            const std::vector<SimdLevel>& levels) {
    using Pixel = typename ArrayT::PixelType;
    const double total = static_cast<double>(width) * height;
    for (Image image : kImages) {
        const std::vector<Pixel> frame = Pixels<ArrayT>(image, width, height);
        for (const Setting& setting : Settings()) {
            std::printf("| %s | %s | %s | %.1f %% |", name, ImageName(image), setting.name,
                        100.0 * SelectedShare(frame, setting.settings));
            for (SimdLevel level : levels) {
                const std::int64_t exact =
                    ExactPixels(frame, width, height, setting.settings, level);
                std::printf(" %.2f %% |", 100.0 * static_cast<double>(exact) / total);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--size WIDTHxHEIGHT]\n", argv[0]);
            return 2;
        }
    }
    const std::vector<SimdLevel> levels = Levels();
    std::printf("Pixels worked out with the exact arithmetic, %dx%d frames, one pass each\n\n",
                width, height);
    std::printf("| format | image | setting | selected |");
    for (SimdLevel level : levels) {
        std::printf(" %s |", SimdLevelName(level));
    }
    std::printf("\n|---|---|---|---:|");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::printf("---:|");
    }
    std::printf("\n");
    Format<PixelArrayARGB8>("ARGB 8-bit", width, height, levels);
    Format<PixelArrayBGRA8>("BGRA 8-bit", width, height, levels);
    Format<PixelArrayARGB16>("ARGB 16-bit", width, height, levels);
    Format<PixelArrayBGRA16>("BGRA 16-bit", width, height, levels);
    Format<PixelArrayARGBFloat>("ARGB float", width, height, levels);
    Format<PixelArrayBGRAFloat>("BGRA float", width, height, levels);
    return EXIT_SUCCESS;
}
