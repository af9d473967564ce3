// Throughput of the selection filter on a UHD frame in each pixel format: the effect's default
// settings (soften 0) and soften 1, 2 and 3 on all three channels, on one thread and on all.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "bench/bench_host.h"
#include "bench/bench_runs.h"
#include "engine/hsl_range_selection_filter.h"
#include "engine/pixel_formats.h"
#include "engine/range_selection_settings.h"
#include "platform/system_info.h"

namespace {

constexpr std::int32_t kWidth = 3840;
constexpr std::int32_t kHeight = 2160;

// A frame in its own memory: smooth colour waves over the whole colour circle, so hue, saturation
// and lightness all vary as they do in footage, and a band of partial alpha.
template <class ArrayT>
class Frame {
public:
    using Pixel = typename ArrayT::PixelType;
    using Channel = typename Pixel::Channel;

    Frame() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}

    void FillWaves() {
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                Pixel& p = pixels_[static_cast<std::size_t>(y) * kWidth + x];
                p.Red() = ToChannel(0.5 + 0.5 * std::sin(x * 0.003 + y * 0.001));
                p.Green() = ToChannel(0.5 + 0.5 * std::sin(x * 0.002 - y * 0.004 + 2.0));
                p.Blue() = ToChannel(0.5 + 0.5 * std::sin((x + y) * 0.0025 + 4.0));
                p.Alpha() = ToChannel(y % 540 < 60 ? static_cast<double>(y % 540) / 60.0 : 1.0);
            }
        }
    }

    ArrayT Array() {
        ArrayT array;
        array.width = kWidth;
        array.height = kHeight;
        array.row_stride = kWidth * static_cast<std::int32_t>(sizeof(Pixel));
        array.data = pixels_.data();
        return array;
    }

private:
    static Channel ToChannel(double v) {
        if constexpr (Pixel::kIsFloat) {
            return static_cast<Channel>(v);
        } else {
            return static_cast<Channel>(std::floor(v * Pixel::kMax));
        }
    }

    std::vector<Pixel> pixels_;
};

// The effect's defaults, with the given soften on all channels.
RangeSelectionSettings Settings(double soften) {
    RangeSelectionSettings s;
    s.hue_end = s.saturation_end = s.lightness_end = 1.0;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    s.hue_soften = s.saturation_soften = s.lightness_soften = soften;
    return s;
}

std::int64_t AllThreads() {
    return std::min<std::int64_t>(platform::ProcessorCount(), 64);
}

// Arguments: soften, threads.
template <class ArrayT>
void BM_SelectionFilter(benchmark::State& state) {
    Frame<ArrayT> input;
    input.FillWaves();
    Frame<ArrayT> output;
    BenchHost host(static_cast<std::int32_t>(state.range(1)));
    const RangeSelectionSettings settings = Settings(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        // The input is its own selection source, as without an alternative layer.
        HslRangeSelectionFilter<ArrayT> filter(&host, input.Array(), output.Array(), input.Array(),
                                               settings);
        const std::uint32_t result = filter.Run(0, 1);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    CountPixels(state, kWidth, kHeight);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"soften", "threads"});
    b->ArgsProduct({{0, 1, 2, 3}, {1, AllThreads()}});
    b->UseRealTime();
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayARGB8)->Apply(Arguments);
BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayARGB16)->Apply(Arguments);
BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayARGBFloat)->Apply(Arguments);
BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayBGRA8)->Apply(Arguments);
BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayBGRA16)->Apply(Arguments);
BENCHMARK_TEMPLATE(BM_SelectionFilter, PixelArrayBGRAFloat)->Apply(Arguments);

}  // namespace

BENCHMARK_MAIN();
