// The project's correctly rounded power function beside the C library's, on the arguments the soft
// curves pass: x in [0, 1] with exponents 0.25 to 3, x on the 8-bit channel steps, the effect's
// default exponent 1 and the slider's largest, 3. The machine is shared: compare the pairs of one
// run, with repetitions (--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/pow/correctly_rounded_pow.h"

namespace {

struct Arguments {
    std::vector<double> x;
    std::vector<double> y;
};

enum Kind { kCurves = 0, kSteps8 = 1, kExponentOne = 2, kExponentThree = 3 };

const Arguments& ArgumentsOf(int kind) {
    static const std::vector<Arguments> all = [] {
        std::vector<Arguments> out(4);
        std::mt19937_64 engine(42);
        const auto unit = [&] { return static_cast<double>(engine() >> 11) * 0x1p-53; };
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 4096; ++i) {
                double x = unit();
                double y = 0.25 + 2.75 * unit();
                if (k == kSteps8) {
                    x = std::floor(x * 256.0) / 255.0;
                    x = x > 1.0 ? 1.0 : x;
                } else if (k == kExponentOne) {
                    y = 1.0;
                } else if (k == kExponentThree) {
                    y = 3.0;
                }
                out[k].x.push_back(x);
                out[k].y.push_back(y);
            }
        }
        return out;
    }();
    return all[static_cast<std::size_t>(kind)];
}

template <double (*Pow)(double, double)>
void BM_Pow(benchmark::State& state) {
    const Arguments& a = ArgumentsOf(static_cast<int>(state.range(0)));
    const std::size_t n = a.x.size();
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            sum += Pow(a.x[i], a.y[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    static const char* const kNames[] = {"x in [0,1], y in [0.25,3]", "8-bit steps, y in [0.25,3]",
                                         "y = 1", "y = 3"};
    state.SetLabel(kNames[state.range(0)]);
}

double CLibraryPow(double x, double y) {
    return std::pow(x, y);
}

// Each kind of argument with both functions in turn, so that the pair runs under the same load.
[[maybe_unused]] const bool kRegistered = [] {
    for (int kind : {kCurves, kSteps8, kExponentOne, kExponentThree}) {
        benchmark::RegisterBenchmark("BM_Pow<CorrectlyRoundedPow>", BM_Pow<CorrectlyRoundedPow>)
            ->Arg(kind);
        benchmark::RegisterBenchmark("BM_Pow<CLibraryPow>", BM_Pow<CLibraryPow>)->Arg(kind);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
