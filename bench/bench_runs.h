#pragma once
// What the benchmark programs run and report alike: the thread counts they try (1, 2, 4, ... and
// all of the processors, 64 at most) and the megapixels-per-second counter of a run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/system_info.h"

inline std::vector<std::int32_t> ThreadCounts() {
    const std::int32_t all =
        static_cast<std::int32_t>(std::min<std::uint32_t>(platform::ProcessorCount(), 64));
    std::vector<std::int32_t> counts;
    for (std::int32_t n = 1; n < all; n *= 2) {
        counts.push_back(n);
    }
    counts.push_back(all);
    return counts;
}

// Frames of width x height pixels, one per iteration.
inline void CountPixels(benchmark::State& state, std::int64_t width, std::int64_t height) {
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * width * height / 1e6,
                           benchmark::Counter::kIsRate);
}
