#pragma once
// The row kernel of each instruction-set level, per pixel format, and the choice among them.

#include "engine/simd/selection_row_scalar.h"
#include "engine/simd/selection_row_span.h"
#include "engine/simd/simd_level.h"

// Defined in selection_row_sse2.cpp and selection_row_avx2.cpp for the six formats.
template <class Pixel>
SelectionRowKernel<Pixel> SelectionRowKernelSse2();
template <class Pixel>
SelectionRowKernel<Pixel> SelectionRowKernelAvx2();

// The kernel of the given level, or of the best level below it that this processor has.
template <class Pixel>
SelectionRowKernel<Pixel> SelectionRowKernelFor(SimdLevel level) {
    switch (UsableSimdLevel(level)) {
        case SimdLevel::kAvx2:
            return SelectionRowKernelAvx2<Pixel>();
        case SimdLevel::kSse2:
            return SelectionRowKernelSse2<Pixel>();
        case SimdLevel::kScalar:
            break;
    }
    return &SelectionRowScalar<Pixel>;
}
