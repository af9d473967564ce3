// The row kernel at the x86-64 baseline.

#include "engine/pixel_formats.h"
#include "engine/simd/certified_row_8bit.h"
#include "engine/simd/certified_selection_row.h"
#include "engine/simd/float_lanes_8bit_sse2.h"
#include "engine/simd/float_lanes_sse2.h"
#include "engine/simd/pixel_block_twin.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/selection_row_vector.h"
#include "engine/simd/vector_sse2.h"
#include "engine/simd/vector_twin.h"

// Picks a row routine for the pixel format at compile time and returns its address; no pixel is
// touched until the caller invokes that pointer with a span. SelectionRowKernelFor comes here when
// the usable level is SSE2.
template <class Pixel>
SelectionRowKernel<Pixel> SelectionRowKernelSse2() {
    using Exact = SelectionRowVector<Twin<Sse2>, Pixel>;
    // One-byte integer channels take the first branch, 16-bit and float formats the second; only
    // the branch taken is instantiated for a format.
    if constexpr (!Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1) {
        return &CertifiedRow8Bit<FloatLanesSse2, Exact, Pixel>::Run;
    } else {
        return &CertifiedSelectionRow<Twin<Sse2>, Sse2Floats, Pixel>::Run;
    }
}

// The header only declares this template, so a format without an instantiation here would fail to
// link where SelectionRowKernelFor uses it.
template SelectionRowKernel<PixelARGB8> SelectionRowKernelSse2<PixelARGB8>();
template SelectionRowKernel<PixelARGB16> SelectionRowKernelSse2<PixelARGB16>();
template SelectionRowKernel<PixelARGBFloat> SelectionRowKernelSse2<PixelARGBFloat>();
template SelectionRowKernel<PixelBGRA8> SelectionRowKernelSse2<PixelBGRA8>();
template SelectionRowKernel<PixelBGRA16> SelectionRowKernelSse2<PixelBGRA16>();
template SelectionRowKernel<PixelBGRAFloat> SelectionRowKernelSse2<PixelBGRAFloat>();
