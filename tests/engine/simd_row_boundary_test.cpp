// Every vectorised level of the row kernel against the scalar kernel where the vector kernels
// take shortcuts: ranges whose bounds sit exactly on, or one step beside, the values of the
// pixels, the corners of the "takes all" tests, curve peaks on a pixel and footage that lands on
// a truncation or rounding boundary. The output bytes must be identical.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/hsl_color.h"
#include "engine/pixel_operations.h"
#include "engine/prepare_ranges.h"
#include "engine/selection_weight.h"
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

// The cases of a format, generated once for the tests below.
template <class Pixel>
const std::vector<boundary_cases::BoundaryCase<Pixel>>& Cases() {
    static const std::vector<boundary_cases::BoundaryCase<Pixel>> cases =
        boundary_cases::MakeBoundaryCases<Pixel>(20261219);
    return cases;
}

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
    const std::vector<boundary_cases::BoundaryCase<Pixel>>& cases = Cases<Pixel>();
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

// The generator's promise, which the comparison above relies on: pixels that sit exactly on a
// lower bound, an upper bound, the wrapped upper bound (value + 1) and a curve's peak, on every
// channel, and footage whose stored values lie on or next to where their bytes change (a whole
// number, or a midpoint between two floats).
TYPED_TEST(SimdRowBoundaryTest, CasesPutPixelsOnEveryKindOfBound) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    namespace bc = boundary_cases;
    int on_lower[3] = {};
    int on_upper[3] = {};
    int on_wrapped_upper[3] = {};
    int on_peak[3] = {};
    int near_store_boundary = 0;  // within 4 units in the last place
    for (const auto& c : Cases<Pixel>()) {
        const SelectionRanges ranges = PrepareRanges<Pixel>(c.settings);
        for (std::size_t x = 0; x < c.selection.size(); ++x) {
            const HslColor hsl = bc::KernelHsl(c.selection[x]);
            for (int channel = bc::kHue; channel <= bc::kLightness; ++channel) {
                const ChannelRange& range = bc::RangeOf<Pixel>(ranges, channel);
                const double v = bc::ChannelValue(hsl, channel);
                if (v == 0.0 || v == 1.0) {
                    continue;  // greys and pure colours meet the default bounds anyway
                }
                on_lower[channel] += v == range.lower;
                on_upper[channel] += v == range.upper;
                on_wrapped_upper[channel] += v < range.lower && v + 1.0 == range.upper;
                on_peak[channel] += range.exponent > 0.0 && range.peak > 0.0 &&
                                    bc::PositionInRange<Pixel>(v, range, channel) == range.peak;
            }
            Pixel source = c.selection[x];
            PremultiplySelectionSource(source);
            const double weight = SelectionWeight(ranges, source);
            const PixelValues v = PremultiplyFootage(c.footage[x]);
            for (double value : {v.red, v.green, v.blue, v.alpha}) {
                near_store_boundary += bc::DistanceToStoreBoundary<Pixel>(value * weight) <= 4.0;
            }
        }
    }
    for (int channel = bc::kHue; channel <= bc::kLightness; ++channel) {
        SCOPED_TRACE(bc::ChannelName(channel));
        EXPECT_GT(on_lower[channel], 0);
        EXPECT_GT(on_upper[channel], 0);
        EXPECT_GT(on_peak[channel], 0);
        if (!(F::kFloat && channel == bc::kLightness)) {
            EXPECT_GT(on_wrapped_upper[channel], 0);
        }
    }
    EXPECT_GT(near_store_boundary, 0);
}

}  // namespace
