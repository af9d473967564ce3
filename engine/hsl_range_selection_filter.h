#pragma once
// Applies the range selection to a whole image, one job per output row. The weight of an output
// pixel comes from the selection source, aligned with the output through the origins of both in
// the shared layer space; the footage comes from the input at the output's own column and row.
// The output gets the footage times the weight, or the weight as grey with the footage alpha.
// The pixels of a row go through the row kernel of the processor's instruction-set level, which
// writes the same bytes as the scalar one.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include "engine/prepare_ranges.h"
#include "engine/range_selection_settings.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"
#include "engine/ventaro_filter.h"
#include "framework/ventaro_host.h"
#include "threading/parallel_job.h"

template <class PixelArrayT>
class HslRangeSelectionFilter : public VentaroFilter {
public:
    using Pixel = typename PixelArrayT::PixelType;

    // Copies the arrays (views of host buffers the host keeps alive for the render) and the
    // settings; the host is borrowed. Rows run on the best row kernel of this processor.
    HslRangeSelectionFilter(VentaroHost* host, const PixelArrayT& input, const PixelArrayT& output,
                            const PixelArrayT& selection_source,
                            const RangeSelectionSettings& settings)
        : HslRangeSelectionFilter(host, input, output, selection_source, settings,
                                  DetectedSimdLevel()) {}

    // The same on the row kernel of the given level (or the best below it this processor has):
    // the tests and benchmarks compare the levels.
    HslRangeSelectionFilter(VentaroHost* host, const PixelArrayT& input, const PixelArrayT& output,
                            const PixelArrayT& selection_source,
                            const RangeSelectionSettings& settings, SimdLevel level)
        : host_(host),
          input_(input),
          output_(output),
          selection_source_(selection_source),
          settings_(settings),
          level_(UsableSimdLevel(level)),
          row_kernel_(SelectionRowKernelFor<Pixel>(level_)) {}

    // Runs every output row through the host's parallel run; progress is spread so that this
    // pass covers part phase of phase_count. The result is 0, or the code that stopped the
    // calling thread (a cancel or a host error).
    virtual std::uint32_t Run(std::uint32_t phase, std::uint32_t phase_count) {
        progress_phase_ = phase;
        progress_phase_count_ = phase_count;
        ParallelJob job = [this](std::uint32_t row, std::uint32_t row_count, std::uint32_t worker) {
            return ProcessRow(row, row_count, worker);
        };
        // The rows of this run share one exact table of saturation and lightness factors, filled
        // as they need it; without the memory they compute every pixel.
        std::unique_ptr<SaturationLightnessTable> table;
        if constexpr (kHasTable) {
            const SelectionRanges ranges = PrepareRanges<Pixel>(settings_);
            if (level_ != SimdLevel::kScalar && SaturationLightnessTable::Wanted(ranges)) {
                table = SaturationLightnessTable::Create(ranges);
            }
        }
        const TableInUse in_use(table_, table.get());
        return host_->RunParallel(output_.height, std::move(job));
    }

    // Writes output row `row` (0 <= row < output height) and returns the host's answer to the
    // progress report that follows it. Runs concurrently for different rows; everything it
    // changes besides its own output row lives on its stack.
    virtual std::uint32_t ProcessRow(std::uint32_t row, std::uint32_t /*row_count*/,
                                     std::uint32_t /*worker*/) {
        const RangeSelectionSettings settings = settings_;
        const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
        const std::int32_t y = static_cast<std::int32_t>(row);
        const std::int32_t width = output_.width;

        if (width > 0) {
            // The columns the selection source covers, and the row it covers this one with, in
            // 64 bits: origins are the host's and their differences need not fit in 32.
            const std::int64_t shift_x =
                std::int64_t{output_.origin_x} - selection_source_.origin_x;
            const std::int64_t sy = std::int64_t{y} + output_.origin_y - selection_source_.origin_y;
            std::int32_t covered_begin = 0;
            std::int32_t covered_end = 0;
            if (sy >= 0 && sy < selection_source_.height) {
                covered_begin = ClampColumn(-shift_x, width);
                covered_end = ClampColumn(selection_source_.width - shift_x, width);
            }
            // Row pointers only of rows that are read: a buffer that has none may have no memory.
            const Pixel* selection_row = nullptr;
            std::int32_t selection_shift = 0;
            if (covered_begin < covered_end) {
                selection_row = selection_source_.Row(static_cast<std::int32_t>(sy));
                // Some column is covered, so the shift lies within -width .. source width.
                selection_shift = static_cast<std::int32_t>(shift_x);
            }
            const std::int32_t footage_end = y < input_.height ? std::min(input_.width, width) : 0;
            const Pixel* input_row = footage_end > 0 ? input_.Row(y) : nullptr;
            Pixel* output_row = output_.Row(y);

            // The row in spans over which the selection source and the footage are each either
            // present or absent throughout.
            SelectionRowSpan<Pixel> span;
            span.ranges = &ranges;
            span.table = table_;
            span.selection_only = settings.selection_only;
            for (std::int32_t begin = 0; begin < width;) {
                std::int32_t end = width;
                for (const std::int32_t bound : {covered_begin, covered_end, footage_end}) {
                    if (bound > begin && bound < end) {
                        end = bound;
                    }
                }
                const bool covered = begin >= covered_begin && begin < covered_end;
                span.selection = covered ? selection_row + (begin + selection_shift) : nullptr;
                span.footage = begin < footage_end ? input_row + begin : nullptr;
                span.output = output_row + begin;
                span.count = end - begin;
                row_kernel_(span);
                begin = end;
            }
        }

        const std::int64_t height = output_.height;
        const std::int64_t done = std::int64_t{y} + height * progress_phase_;
        const std::int64_t total = height * progress_phase_count_;
        return static_cast<std::uint32_t>(
            host_->ReportProgress(ClampToInt32(done), ClampToInt32(total)));
    }

private:
    static constexpr bool kHasTable = !Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1;

    // Lends a run's table to its rows, and takes it back however the run ends.
    class TableInUse {
    public:
        TableInUse(const SaturationLightnessTable*& slot, const SaturationLightnessTable* table)
            : slot_(slot) {
            slot_ = table;
        }
        ~TableInUse() { slot_ = nullptr; }
        TableInUse(const TableInUse&) = delete;
        TableInUse& operator=(const TableInUse&) = delete;

    private:
        const SaturationLightnessTable*& slot_;
    };

    // A column bound of the selection source in output columns, kept within 0..width.
    static std::int32_t ClampColumn(std::int64_t column, std::int32_t width) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(column, 0, width));
    }

    // Huge phases or heights would overflow the host's 32-bit progress numbers; they saturate.
    static std::int32_t ClampToInt32(std::int64_t value) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }

    VentaroHost* host_;
    PixelArrayT input_;
    PixelArrayT output_;
    PixelArrayT selection_source_;
    RangeSelectionSettings settings_;
    std::uint32_t progress_phase_ = 0;
    std::uint32_t progress_phase_count_ = 0;
    SimdLevel level_;
    SelectionRowKernel<Pixel> row_kernel_;
    const SaturationLightnessTable* table_ = nullptr;  // during Run only
};
