/*
 * Splits the rows into near-equal bands, runs the first on the calling thread and returns after
 * joining the rest.
 */
#include "cli/parallel_rows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace chromasift_cli {

void ParallelRows(int count, const std::function<void(int begin, int end)>& fn) {
    if (count <= 0) {
        return;
    }
    // hardware_concurrency may return 0, which becomes one band; the upper limit of count keeps
    // bands from being empty.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, count);
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(bands - 1));
    const auto band_start = [count, bands](int band) {
        // Multiplied as long long to avoid overflow: 10 rows in 4 bands start at 0, 2, 5 and 7.
        return static_cast<int>(static_cast<long long>(count) * band / bands);
    };
    for (int band = 1; band < bands; ++band) {
        threads.emplace_back(fn, band_start(band), band_start(band + 1));
    }
    fn(0, band_start(1));
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace chromasift_cli
