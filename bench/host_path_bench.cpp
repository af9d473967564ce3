// A UHD 8-bit frame through the whole host path: the module loaded by path into the simulated
// After Effects host, smart pre-render and smart render per frame, so every call builds, runs and
// tears down its own effect object and thread pool, as it does in a host (the pool's workers are
// the module's kept threads, borrowed for the call and parked again after it). Side by side, on the
// same frame and thread counts: a parallel copy (one read and one write of every pixel, the
// memory limit), the selection filter in-process on a pool that is kept (what the host path adds
// shows as the difference), the same pair on an HD frame (the overhead of a call where frames are
// smaller) and the host path on a tiny frame (its fixed cost per call).
//
// Names: HostPath/ARGB8/noise/3840x2160/<setting>/threads:<n>,
// Filter/ARGB8/noise/3840x2160/<setting>/threads:<n>,
// Copy/ARGB8/3840x2160/<cached|memory>/threads:<n>, HostPath/ARGB8/noise/1920x1080/defaults/
// threads:<n>, Filter/ARGB8/noise/1920x1080/defaults/threads:<n> and
// PerCall/ARGB8/16x16/defaults/threads:<n>; and for the 16-bit and float frame of the same
// colours HostPath/<ARGB16|ARGBFloat>/noise/3840x2160/<setting>/threads:<n> beside
// Copy/<ARGB16|ARGBFloat>/3840x2160/<cached|memory>/threads:<n>. <n> runs 1, 2, 4, ... and all
// processors. "threads"
// is what the host reports through iterate_generic. After the usual report a summary gives
// speed-ups, ratios to the copies, the overhead of a call and the per-call cost.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bench_frames.h"
#include "bench/bench_host.h"
#include "bench/bench_runs.h"
#include "bench/host_path_summary.h"
#include "bench/parallel_copy.h"
#include "engine/hsl_range_selection_filter.h"
#include "engine/pixel_formats.h"
#include "engine/range_selection_settings.h"
#include "host_sim/image.h"
#include "host_sim/simulated_host.h"

namespace {

constexpr A_long kWidth = 3840;
constexpr A_long kHeight = 2160;
constexpr A_long kHdWidth = 1920;
constexpr A_long kHdHeight = 1080;
constexpr A_long kSmall = 16;
// 8 frames of 33 MB in and out (4 of 66 MB at 16-bit, 2 of 133 MB in float): several times what
// the caches of a large processor hold.
constexpr std::size_t kMemoryFrames = 8;
constexpr double kPerChannelUnit = 1.0 / 255.0;

const char* const kSettings[] = {"defaults", "key"};

// The formats of the UHD frame: 8-bit (every benchmark), 16-bit and float (the host path and the
// copy).
struct Format {
    const char* name;
    host_sim::PixelFormat format;
    double white;  // a channel's value at full intensity
    std::size_t pixel_bytes;
};
const Format kArgb8{"ARGB8", host_sim::kARGB8, 255.0, 4};
const Format kDeepFormats[] = {{"ARGB16", host_sim::kARGB16, 32768.0, 8},
                               {"ARGBFloat", host_sim::kARGBFloat, 1.0, 16}};

// Noise, every pixel its own colour, opaque; the same bytes for a format and size in every
// benchmark of the run. One byte of the mix per channel, on the format's scale (the 8-bit
// levels, so that the three depths hold the same colours).
host_sim::Image& NoiseFrame(const Format& format, A_long width, A_long height) {
    static std::map<std::tuple<std::string, A_long, A_long>, std::unique_ptr<host_sim::Image>>
        frames;
    std::unique_ptr<host_sim::Image>& frame = frames[{format.name, width, height}];
    if (!frame) {
        frame = std::make_unique<host_sim::Image>(format.format, width, height);
        std::uint64_t state = kNoiseSeed;
        const double scale = format.white / 255.0;
        const auto next = [&state, scale] {
            return static_cast<double>(NextNoiseBits(state) >> 56) * scale;
        };
        for (A_long y = 0; y < height; ++y) {
            for (A_long x = 0; x < width; ++x) {
                const double r = next();
                const double g = next();
                const double b = next();
                frame->SetPixel(x, y, {r, g, b, format.white});
            }
        }
    }
    return *frame;
}

host_sim::Image& NoiseFrame(A_long width, A_long height) {
    return NoiseFrame(kArgb8, width, height);
}

host_sim::Image& NoiseFrame(const Format& format = kArgb8) {
    return NoiseFrame(format, kWidth, kHeight);
}

// "key": a soft hue band over reds and oranges (0 to 42 degrees) leaving out the greys;
// "defaults": every control as the effect registers it.
void SetControls(host_sim::ParameterValues& values, const std::string& setting) {
    if (setting == "key") {
        values.SetPopup("show", 1);
        values.SetFloat("hue start", 0.0);
        values.SetFloat("hue end", 30.0);
        values.SetFloat("hue soften", 1.0);
        values.SetFloat("saturation start", 100.0);
    }
}

// The same controls as the effect turns them into filter settings.
RangeSelectionSettings FilterSettings(const std::string& setting) {
    RangeSelectionSettings s;
    s.hue_end = s.saturation_end = s.lightness_end = 255.0 * kPerChannelUnit;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    if (setting == "key") {
        s.hue_end = 30.0 * kPerChannelUnit;
        s.hue_soften = 1.0;
        s.saturation_start = 100.0 * kPerChannelUnit;
    }
    return s;
}

PixelArrayARGB8 ArrayOf(host_sim::Image& image) {
    PixelArrayARGB8 array;
    array.width = image.Width();
    array.height = image.Height();
    array.row_stride = image.RowBytes();
    array.data = image.Row(0);
    return array;
}

// One frame per iteration through the loaded module, as the host renders it.
void HostPath(benchmark::State& state, std::string setting, std::int32_t threads, A_long width,
              A_long height, Format format) {
    host_sim::HostConfig config;
    config.dialect = host_sim::HostDialect::kAfterEffects;
    config.host_threads = threads;
    host_sim::SimulatedHost host(host_sim::EffectModule::Load(CHROMASIFT_MODULE_PATH), config);
    if (host.SetUp().result != PF_Err_NONE) {
        state.SkipWithError("the module's setup failed");
        return;
    }
    SetControls(host.Values(), setting);
    const host_sim::Image& input = NoiseFrame(format, width, height);
    host_sim::Image output(format.format, width, height);
    for (auto _ : state) {
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        if (frame.result != PF_Err_NONE) {
            state.SkipWithError("the render failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, width, height);
}

// The selection filter on this process's own host, its pool started once for all frames.
void Filter(benchmark::State& state, std::string setting, std::int32_t threads, A_long width,
            A_long height) {
    host_sim::Image& input = NoiseFrame(width, height);
    host_sim::Image output(host_sim::kARGB8, width, height);
    BenchHost host(threads);
    const RangeSelectionSettings settings = FilterSettings(setting);
    for (auto _ : state) {
        HslRangeSelectionFilter<PixelArrayARGB8> filter(&host, ArrayOf(input), ArrayOf(output),
                                                        ArrayOf(input), settings);
        benchmark::DoNotOptimize(filter.Run(0, 1));
        benchmark::ClobberMemory();
    }
    CountPixels(state, width, height);
}

// "cached": the same frame again, as a host renders it once more; "memory": frames in turn over
// more memory than the caches hold, so every byte comes from and goes to main memory.
void Copy(benchmark::State& state, bool from_memory, std::int32_t threads, Format format = kArgb8) {
    const std::size_t frames = from_memory ? kMemoryFrames * 4 / format.pixel_bytes : 1;
    std::vector<host_sim::Image> inputs(frames, NoiseFrame(format));
    std::vector<host_sim::Image> outputs(frames, host_sim::Image(format.format, kWidth, kHeight));
    ParallelCopy copy(threads);
    const std::size_t row_bytes = static_cast<std::size_t>(kWidth) * format.pixel_bytes;
    std::size_t frame = 0;
    for (auto _ : state) {
        const host_sim::Image& input = inputs[frame];
        host_sim::Image& output = outputs[frame];
        copy.Run(input.Row(0), input.RowBytes(), output.Row(0), output.RowBytes(), row_bytes,
                 kHeight);
        frame = (frame + 1) % frames;
        benchmark::ClobberMemory();
    }
    CountPixels(state, kWidth, kHeight);
}

const std::string kFrame = "ARGB8/noise/" + std::to_string(kWidth) + "x" + std::to_string(kHeight);

std::string HostPathName(const std::string& setting, std::int32_t threads) {
    return "HostPath/" + kFrame + "/" + setting + "/threads:" + std::to_string(threads);
}

std::string FilterName(const std::string& setting, std::int32_t threads) {
    return "Filter/" + kFrame + "/" + setting + "/threads:" + std::to_string(threads);
}

std::string CopyName(bool from_memory, std::int32_t threads, const Format& format = kArgb8) {
    return "Copy/" + std::string(format.name) + "/" + std::to_string(kWidth) + "x" +
           std::to_string(kHeight) + (from_memory ? "/memory" : "/cached") +
           "/threads:" + std::to_string(threads);
}

std::string CachedCopyName(std::int32_t threads) {
    return CopyName(false, threads);
}

std::string MemoryCopyName(std::int32_t threads) {
    return CopyName(true, threads);
}

const std::string kHdFrame =
    "ARGB8/noise/" + std::to_string(kHdWidth) + "x" + std::to_string(kHdHeight) + "/defaults";

std::string HdHostPathName(std::int32_t threads) {
    return "HostPath/" + kHdFrame + "/threads:" + std::to_string(threads);
}

std::string HdFilterName(std::int32_t threads) {
    return "Filter/" + kHdFrame + "/threads:" + std::to_string(threads);
}

std::string PerCallName(std::int32_t threads) {
    return "PerCall/ARGB8/" + std::to_string(kSmall) + "x" + std::to_string(kSmall) +
           "/defaults/threads:" + std::to_string(threads);
}

void RegisterAll(const std::vector<std::int32_t>& counts) {
    for (const char* setting : kSettings) {
        for (std::int32_t n : counts) {
            benchmark::RegisterBenchmark(HostPathName(setting, n).c_str(), HostPath, setting, n,
                                         kWidth, kHeight, kArgb8)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (bool from_memory : {false, true}) {
        for (std::int32_t n : counts) {
            benchmark::RegisterBenchmark(CopyName(from_memory, n).c_str(), Copy, from_memory, n,
                                         kArgb8)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const char* setting : kSettings) {
        for (std::int32_t n : counts) {
            benchmark::RegisterBenchmark(FilterName(setting, n).c_str(), Filter, setting, n, kWidth,
                                         kHeight)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (std::int32_t n : counts) {
        benchmark::RegisterBenchmark(HdHostPathName(n).c_str(), HostPath, "defaults", n, kHdWidth,
                                     kHdHeight, kArgb8)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(HdFilterName(n).c_str(), Filter, "defaults", n, kHdWidth,
                                     kHdHeight)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (std::int32_t n : counts) {
        benchmark::RegisterBenchmark(PerCallName(n).c_str(), HostPath, "defaults", n, kSmall,
                                     kSmall, kArgb8)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }
    // 16-bit and float: the host path and the copy of the same frame.
    for (const Format& format : kDeepFormats) {
        const std::string frame = std::string(format.name) + "/noise/" + std::to_string(kWidth) +
                                  "x" + std::to_string(kHeight);
        for (const char* setting : kSettings) {
            for (std::int32_t n : counts) {
                const std::string name =
                    "HostPath/" + frame + "/" + setting + "/threads:" + std::to_string(n);
                benchmark::RegisterBenchmark(name.c_str(), HostPath, setting, n, kWidth, kHeight,
                                             format)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
        for (bool from_memory : {false, true}) {
            for (std::int32_t n : counts) {
                benchmark::RegisterBenchmark(CopyName(from_memory, n, format).c_str(), Copy,
                                             from_memory, n, format)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::int32_t> counts = ThreadCounts();
    RegisterAll(counts);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    HostPathSummary::Layout layout;
    layout.thread_counts = counts;
    layout.settings = {std::begin(kSettings), std::end(kSettings)};
    layout.megapixels = static_cast<double>(kWidth) * kHeight / 1e6;
    layout.host_path = HostPathName;
    layout.filter = FilterName;
    layout.cached_copy = CachedCopyName;
    layout.memory_copy = MemoryCopyName;
    layout.hd_host_path = HdHostPathName;
    layout.hd_filter = HdFilterName;
    layout.per_call = PerCallName;
    HostPathSummary reporter(layout);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
