#pragma once
// The instruction-set levels the row kernel exists in, and the one this processor runs. The level
// is detected once per process; every level produces the same bytes as the scalar kernel.

#include <cstdint>

#if !defined(__x86_64__)
#error "the vectorised kernels are written for x86-64"
#endif

enum class SimdLevel : std::uint8_t {
    kScalar = 0,  // the reference kernel, one pixel at a time
    kSse2 = 1,    // every x86-64 processor
    kAvx2 = 2,
};

// The best level of this processor (and operating system: the libgcc check includes the saved
// AVX state), decided at the first call and kept for the life of the process.
inline SimdLevel DetectedSimdLevel() {
    static const SimdLevel level = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? SimdLevel::kAvx2 : SimdLevel::kSse2;
    }();
    return level;
}

// A requested level the processor lacks falls back to the best one it has.
inline SimdLevel UsableSimdLevel(SimdLevel requested) {
    const SimdLevel best = DetectedSimdLevel();
    return static_cast<std::uint8_t>(requested) <= static_cast<std::uint8_t>(best) ? requested
                                                                                   : best;
}

inline const char* SimdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::kScalar:
            return "scalar";
        case SimdLevel::kSse2:
            return "sse2";
        case SimdLevel::kAvx2:
            return "avx2";
    }
    return "unknown";
}
