#pragma once
// One run of consecutive output pixels of a row, as the row kernels take it: the same columns of
// the selection source and of the footage, either of which may be absent.

#include <cstdint>

#include "engine/channel_range.h"

class SaturationLightnessTable;

template <class Pixel>
struct SelectionRowSpan {
    const SelectionRanges* ranges = nullptr;  // prepared for this row's format
    // 8-bit formats with a curve on saturation or lightness may bring the render's exact table;
    // null has every pixel computed.
    const SaturationLightnessTable* table = nullptr;
    bool selection_only = false;       // grey weight with the footage alpha, not weighted footage
    const Pixel* selection = nullptr;  // covering selection-source pixels; null weighs 0
    const Pixel* footage = nullptr;    // input pixels at the output's columns; null is all zeros
    Pixel* output = nullptr;
    std::int32_t count = 0;
    // Benchmarks and tests only: when set, the kernel adds the number of pixels of the span that
    // it had to work out with the exact arithmetic (all of them for the reference kernel), once
    // per span. Null in renders.
    std::int64_t* exact_pixels = nullptr;
};

// One level's row kernel; each writes exactly what the scalar one writes.
template <class Pixel>
using SelectionRowKernel = void (*)(const SelectionRowSpan<Pixel>&);
