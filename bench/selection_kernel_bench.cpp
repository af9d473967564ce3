// The row kernel and the selection filter at every instruction-set level, side by side with the
// scalar level, per pixel format, soften setting, thread count, frame size and kind of image;
// and the per-call cost of a fresh effect object's pool.
//
// Names read Kernel/<format>/<image>/<width>x<height>/<soften:<s>|band|softband>/<level> (with
// the share of pixels worked out with the exact arithmetic),
// Filter/<format>/<image>/<width>x<height>/<soften:<s>|softband>/threads:<n>/<level>,
// Copy/<format>/<image>/<width>x<height>/threads:<n> (the same frame copied) and
// PerCall/<format>/<image>/<width>x<height>/threads:<n>/<fresh|reused>; the levels of one setting
// follow each other, so the ratios read straight off one run. Without --benchmark_filter a short
// selection runs; --benchmark_filter=. runs everything. Kernel runs count the share of pixels a
// level worked out with the exact arithmetic ("exact", 1 for the scalar level).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_frames.h"
#include "bench/bench_host.h"
#include "bench/bench_levels.h"
#include "bench/bench_runs.h"
#include "bench/parallel_copy.h"
#include "engine/hsl_range_selection_filter.h"
#include "engine/pixel_formats.h"
#include "engine/prepare_ranges.h"
#include "engine/range_selection_settings.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"

namespace {

const char* const kDefaultFilter =
    "^Kernel/(ARGB8|ARGBFloat)/noise/1920x1080/|"
    "^Kernel/ARGB8/noise/3840x2160/softband/|"
    "^Filter/ARGB8/noise/1920x1080/soften:[03]/|"
    "^PerCall/ARGB8/noise/1920x1080/";

struct Size {
    std::int32_t width;
    std::int32_t height;
};

const Size kSizes[] = {{127, 61}, {1920, 1080}, {3840, 2160}, {4096, 8}, {64, 4096}};
const BenchImage kImages[] = {BenchImage::kNoise, BenchImage::kGradient, BenchImage::kGrey};

// The effect's defaults, with the given soften on all three channels.
RangeSelectionSettings Settings(double soften) {
    RangeSelectionSettings s;
    s.hue_end = s.saturation_end = s.lightness_end = 1.0;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    s.hue_soften = s.saturation_soften = s.lightness_soften = soften;
    return s;
}

// A hard band, soften 0: hues of 0 to 42 degrees from a saturation of 100/255 up. The defaults
// take in every pixel, which an integer kernel need not test; the band tests them all.
RangeSelectionSettings BandSettings() {
    RangeSelectionSettings s = Settings(0.0);
    s.hue_end = 30.0 / 255.0;
    s.saturation_start = 100.0 / 255.0;
    return s;
}

// The soft band: the hard band's hues with soften 1 on the hue, the key a user pulls on reds.
RangeSelectionSettings SoftBandSettings() {
    RangeSelectionSettings s = BandSettings();
    s.hue_soften = 1.0;
    return s;
}

// The frame of the benchmark that runs; a setting's levels and thread counts share it.
template <class ArrayT>
BenchFrame<ArrayT>& Frame(BenchImage image, Size size) {
    static std::unique_ptr<BenchFrame<ArrayT>> frame;
    static BenchImage frame_image = BenchImage::kNoise;
    if (!frame || frame_image != image || frame->Width() != size.width ||
        frame->Height() != size.height) {
        frame.reset();
        frame = std::make_unique<BenchFrame<ArrayT>>(image, size.width, size.height);
        frame_image = image;
    }
    return *frame;
}

// Every row of the frame through one level's kernel on this thread, the frame being its own
// selection source; the table comes and goes per frame as in a render.
template <class ArrayT>
void Kernel(benchmark::State& state, BenchImage image, Size size, RangeSelectionSettings settings,
            SimdLevel level) {
    using Pixel = typename ArrayT::PixelType;
    BenchFrame<ArrayT>& frame = Frame<ArrayT>(image, size);
    const ArrayT input = frame.Input();
    const ArrayT output = frame.Output();
    const SelectionRowKernel<Pixel> kernel = SelectionRowKernelFor<Pixel>(level);
    const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
    constexpr bool kTable = !Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1;
    std::int64_t exact_pixels = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::unique_ptr<SaturationLightnessTable> table;
        if (kTable && level != SimdLevel::kScalar && SaturationLightnessTable::Wanted(ranges)) {
            table = SaturationLightnessTable::Create(ranges);
        }
        SelectionRowSpan<Pixel> span;
        span.ranges = &ranges;
        span.table = table.get();
        span.count = size.width;
        span.exact_pixels = &exact_pixels;
        for (std::int32_t y = 0; y < size.height; ++y) {
            span.selection = input.Row(y);
            span.footage = span.selection;
            span.output = output.Row(y);
            kernel(span);
        }
        ++frames;
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
    if (frames > 0) {
        state.counters["exact"] = static_cast<double>(exact_pixels) /
                                  (static_cast<double>(frames) * size.width * size.height);
    }
}

template <class ArrayT>
void Filter(benchmark::State& state, BenchImage image, Size size, RangeSelectionSettings settings,
            std::int32_t threads, SimdLevel level) {
    BenchFrame<ArrayT>& frame = Frame<ArrayT>(image, size);
    BenchHost host(threads);
    for (auto _ : state) {
        HslRangeSelectionFilter<ArrayT> filter(&host, frame.Input(), frame.Output(), frame.Input(),
                                               settings, level);
        benchmark::DoNotOptimize(filter.Run(0, 1));
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

// The frame's rows copied into the output over a kept crew of threads: the memory's limit.
template <class ArrayT>
void Copy(benchmark::State& state, BenchImage image, Size size, std::int32_t threads) {
    using Pixel = typename ArrayT::PixelType;
    BenchFrame<ArrayT>& frame = Frame<ArrayT>(image, size);
    const ArrayT input = frame.Input();
    const ArrayT output = frame.Output();
    ParallelCopy copy(threads);
    const std::size_t row_bytes = static_cast<std::size_t>(size.width) * sizeof(Pixel);
    for (auto _ : state) {
        copy.Run(reinterpret_cast<const unsigned char*>(input.Row(0)), input.row_stride,
                 reinterpret_cast<unsigned char*>(output.Row(0)), output.row_stride, row_bytes,
                 size.height);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

// A fresh host per frame starts and joins its pool every time, as the effect object of one host
// call does; a reused one keeps its workers.
template <class ArrayT>
void PerCall(benchmark::State& state, BenchImage image, Size size, std::int32_t threads,
             bool fresh) {
    BenchFrame<ArrayT>& frame = Frame<ArrayT>(image, size);
    const RangeSelectionSettings settings = Settings(0.0);
    std::unique_ptr<BenchHost> host = std::make_unique<BenchHost>(threads);
    for (auto _ : state) {
        if (fresh) {
            host = std::make_unique<BenchHost>(threads);
        }
        HslRangeSelectionFilter<ArrayT> filter(host.get(), frame.Input(), frame.Output(),
                                               frame.Input(), settings);
        benchmark::DoNotOptimize(filter.Run(0, 1));
        if (fresh) {
            host.reset();
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

std::string SettingName(const char* kind, const char* format, BenchImage image, Size size) {
    return std::string(kind) + "/" + format + "/" + BenchImageName(image) + "/" +
           std::to_string(size.width) + "x" + std::to_string(size.height);
}

template <class ArrayT>
void RegisterFormat(const char* format) {
    for (BenchImage image : kImages) {
        for (Size size : kSizes) {
            for (int soften = 0; soften <= 3; ++soften) {
                const std::string setting = SettingName("Kernel", format, image, size) +
                                            "/soften:" + std::to_string(soften);
                for (SimdLevel level : Levels()) {
                    benchmark::RegisterBenchmark((setting + "/" + SimdLevelName(level)).c_str(),
                                                 Kernel<ArrayT>, image, size, Settings(soften),
                                                 level)
                        ->Unit(benchmark::kMillisecond);
                }
            }
            const std::string band = SettingName("Kernel", format, image, size) + "/band";
            for (SimdLevel level : Levels()) {
                benchmark::RegisterBenchmark((band + "/" + SimdLevelName(level)).c_str(),
                                             Kernel<ArrayT>, image, size, BandSettings(), level)
                    ->Unit(benchmark::kMillisecond);
            }
            const std::string soft_band = SettingName("Kernel", format, image, size) + "/softband";
            for (SimdLevel level : Levels()) {
                benchmark::RegisterBenchmark((soft_band + "/" + SimdLevelName(level)).c_str(),
                                             Kernel<ArrayT>, image, size, SoftBandSettings(), level)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (BenchImage image : kImages) {
        for (Size size : kSizes) {
            for (int soften = 0; soften <= 3; ++soften) {
                for (std::int32_t threads : ThreadCounts()) {
                    const std::string setting = SettingName("Filter", format, image, size) +
                                                "/soften:" + std::to_string(soften) +
                                                "/threads:" + std::to_string(threads);
                    for (SimdLevel level : Levels()) {
                        benchmark::RegisterBenchmark((setting + "/" + SimdLevelName(level)).c_str(),
                                                     Filter<ArrayT>, image, size, Settings(soften),
                                                     threads, level)
                            ->UseRealTime()
                            ->Unit(benchmark::kMillisecond);
                    }
                }
            }
        }
    }
    // The soft band on the frame and a parallel copy of the same frame, side by side.
    for (BenchImage image : kImages) {
        for (Size size : kSizes) {
            for (std::int32_t threads : ThreadCounts()) {
                const std::string suffix = "/threads:" + std::to_string(threads);
                const std::string setting =
                    SettingName("Filter", format, image, size) + "/softband" + suffix;
                for (SimdLevel level : Levels()) {
                    benchmark::RegisterBenchmark((setting + "/" + SimdLevelName(level)).c_str(),
                                                 Filter<ArrayT>, image, size, SoftBandSettings(),
                                                 threads, level)
                        ->UseRealTime()
                        ->Unit(benchmark::kMillisecond);
                }
                benchmark::RegisterBenchmark(
                    (SettingName("Copy", format, image, size) + suffix).c_str(), Copy<ArrayT>,
                    image, size, threads)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (std::int32_t threads : ThreadCounts()) {
        const Size size{1920, 1080};
        const std::string setting = SettingName("PerCall", format, BenchImage::kNoise, size) +
                                    "/threads:" + std::to_string(threads);
        for (bool fresh : {false, true}) {
            benchmark::RegisterBenchmark((setting + (fresh ? "/fresh" : "/reused")).c_str(),
                                         PerCall<ArrayT>, BenchImage::kNoise, size, threads, fresh)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterFormat<PixelArrayARGB8>("ARGB8");
    RegisterFormat<PixelArrayARGB16>("ARGB16");
    RegisterFormat<PixelArrayARGBFloat>("ARGBFloat");
    RegisterFormat<PixelArrayBGRA8>("BGRA8");
    RegisterFormat<PixelArrayBGRA16>("BGRA16");
    RegisterFormat<PixelArrayBGRAFloat>("BGRAFloat");

    // The full set is thousands of benchmarks: without a filter of the caller's, a short one.
    std::vector<char*> args(argv, argv + argc);
    std::string default_filter = std::string("--benchmark_filter=") + kDefaultFilter;
    const bool filtered = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string(arg).rfind("--benchmark_filter", 0) == 0;
    });
    if (!filtered) {
        args.push_back(default_filter.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
