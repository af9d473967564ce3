#pragma once
// A host for benchmarks: the host-neutral services, run on exactly the number of threads asked
// for (the calling thread included).

#include <cstdint>

#include "framework/ventaro_host.h"

class BenchHost : public VentaroHost {
public:
    explicit BenchHost(std::int32_t threads)
        : VentaroHost("VT Chromasift", "Ventaro", 1, 0, 1, "benchmark host"), threads_(threads) {}

    std::int32_t GetThreadCount(std::int32_t) override { return threads_; }

private:
    std::int32_t threads_;
};
