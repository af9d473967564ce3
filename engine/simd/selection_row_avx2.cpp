// The row kernel for processors with AVX2, chosen at run time. Everything the kernel shares with
// the rest of the module is included first, at the baseline; only the vector code below the
// target switch is compiled for AVX2, so no shared inline function can end up with AVX2
// instructions in it.

#include <emmintrin.h>
#include <immintrin.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/channel_range.h"
#include "engine/pixel_formats.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/selection_row_span.h"

// clang (the fuzz build) knows the target switch under its own name.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/simd/certified_row_8bit.h"
#include "engine/simd/certified_selection_row.h"
#include "engine/simd/float_lanes_8bit_avx2.h"
#include "engine/simd/float_lanes_avx2.h"
#include "engine/simd/pixel_block.h"
#include "engine/simd/pixel_block_twin.h"
#include "engine/simd/selection_row_vector.h"
#include "engine/simd/vector_avx2.h"
#include "engine/simd/vector_twin.h"

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

template <class Pixel>
SelectionRowKernel<Pixel> SelectionRowKernelAvx2() {
    using Exact = SelectionRowVector<Twin<Avx2>, Pixel>;
    if constexpr (!Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1) {
        return &CertifiedRow8Bit<FloatLanesAvx2, Exact, Pixel>::Run;
    } else {
        return &CertifiedSelectionRow<Twin<Avx2>, Avx2Floats, Pixel>::Run;
    }
}

template SelectionRowKernel<PixelARGB8> SelectionRowKernelAvx2<PixelARGB8>();
template SelectionRowKernel<PixelARGB16> SelectionRowKernelAvx2<PixelARGB16>();
template SelectionRowKernel<PixelARGBFloat> SelectionRowKernelAvx2<PixelARGBFloat>();
template SelectionRowKernel<PixelBGRA8> SelectionRowKernelAvx2<PixelBGRA8>();
template SelectionRowKernel<PixelBGRA16> SelectionRowKernelAvx2<PixelBGRA16>();
template SelectionRowKernel<PixelBGRAFloat> SelectionRowKernelAvx2<PixelBGRAFloat>();
