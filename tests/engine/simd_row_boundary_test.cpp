// Every vectorised level of the row kernel against the scalar kernel where the vector kernels
// take shortcuts: ranges whose bounds sit exactly on, or one step beside, the values of the
// pixels, the corners of the "takes all" tests, curve peaks on a pixel and footage that lands on
// a truncation or rounding boundary. The output bytes must be identical.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/prepare_ranges.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"
#include "tests/engine/boundary_cases.h"
#include "tests/engine/filter_test_support.h"
#include "tests/engine/row_kernel_compare.h"

namespace {

using namespace filter_test;
using row_kernel_test::Bytes;
using row_kernel_test::Describe;
using row_kernel_test::VectorLevels;

template <class F>
class SimdRowBoundaryTest : public ::testing::Test {};

TYPED_TEST_SUITE(SimdRowBoundaryTest, AllFormats, FormatNames);

// Each case as one span, weighted footage and selection only, with its footage or (every other
// case) the input as its own selection source, and in 8-bit with and without the render's table.
TYPED_TEST(SimdRowBoundaryTest, EveryLevelWritesTheScalarBytesAtTheBounds) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    const std::vector<SimdLevel> levels = VectorLevels();
    ASSERT_FALSE(levels.empty()) << "every x86-64 processor has SSE2";
    const std::vector<boundary_cases::BoundaryCase<Pixel>> cases =
        boundary_cases::MakeBoundaryCases<Pixel>(20261219);
    ASSERT_FALSE(cases.empty());

    std::vector<Pixel> expected;
    std::vector<Pixel> actual;
    bool own_source = false;
    for (const auto& c : cases) {
        // Every other case takes its selection pixels as footage too.
        own_source = !own_source;
        ASSERT_EQ(c.selection.size(), c.footage.size()) << c.label;
        for (const bool selection_only : {false, true}) {
            RangeSelectionSettings settings = c.settings;
            settings.selection_only = selection_only;
            const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
            std::unique_ptr<SaturationLightnessTable> table;
            std::vector<const SaturationLightnessTable*> tables{nullptr};
            if (!F::kFloat && sizeof(typename F::Channel) == 1) {
                table = SaturationLightnessTable::Create(ranges);
                ASSERT_NE(table, nullptr);
                tables.push_back(table.get());
            }
            {
                SelectionRowSpan<Pixel> span;
                span.ranges = &ranges;
                span.selection_only = selection_only;
                span.selection = c.selection.data();
                span.footage = own_source ? c.selection.data() : c.footage.data();
                span.count = static_cast<std::int32_t>(c.selection.size());
                expected.assign(c.selection.size(), Pixel{});
                span.output = expected.data();
                SelectionRowScalar<Pixel>(span);
                for (SimdLevel level : levels) {
                    for (const SaturationLightnessTable* with : tables) {
                        span.table = with;
                        actual.assign(c.selection.size(), Pixel{});
                        span.output = actual.data();
                        SelectionRowKernelFor<Pixel>(level)(span);
                        for (std::size_t x = 0; x < actual.size(); ++x) {
                            if (std::memcmp(&actual[x], &expected[x], sizeof(Pixel)) != 0) {
                                FAIL() << c.label << ": " << SimdLevelName(level)
                                       << (with ? " with table" : "")
                                       << (own_source ? ", own source" : "") << ", pixel " << x
                                       << ": scalar " << Bytes(expected[x]) << ", vector "
                                       << Bytes(actual[x]) << ", selection "
                                       << Bytes(c.selection[x]) << ", footage "
                                       << Bytes(span.footage[x]) << "; " << Describe(settings);
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
