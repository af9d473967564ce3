#pragma once
// The instruction-set levels this processor runs, scalar first: the benchmarks time each beside
// the others.

#include <vector>

#include "engine/simd/simd_level.h"

inline std::vector<SimdLevel> Levels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::kScalar, SimdLevel::kSse2, SimdLevel::kAvx2}) {
        if (UsableSimdLevel(level) == level) {
            levels.push_back(level);
        }
    }
    return levels;
}
