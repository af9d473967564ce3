// How the selection filter runs: progress, stopping, empty rows, threads, row order in memory and
// channel order, in all six formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/hsl_range_selection_filter.h"
#include "tests/engine/filter_test_support.h"

namespace {

using namespace filter_test;

// Progress numbers are signed 32-bit, so this is the value that both the done and the total number
// are expected to stop at when the phase arithmetic outgrows them.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kUint32Max = std::numeric_limits<std::uint32_t>::max();

// Builds a new filter for each call. The arrays point into the images' own memory, so the images
// have to stay alive until Run returns. With the default phase 0 the done number of a report is
// the row itself, and with four phases the total is four times the height.
template <class F>
std::uint32_t RunFilter(VentaroHost& host, TestImage<F>& input, TestImage<F>& output,
                        TestImage<F>& selection, const RangeSelectionSettings& settings,
                        std::uint32_t phase = 0, std::uint32_t phase_count = 4) {
    HslRangeSelectionFilter<typename F::Array> filter(&host, input.Array(), output.Array(),
                                                      selection.Array(), settings);
    return filter.Run(phase, phase_count);
}

// With several threads the reports arrive in any order. Sorted and compared with Iota they show
// that every row was reported exactly once: a missing row changes the length, and a repeated one
// breaks the sequence, as 0, 1, 1, 3 does against 0, 1, 2, 3.
std::vector<std::int32_t> SortedDone(const std::vector<ProgressCall>& calls) {
    std::vector<std::int32_t> done;
    for (const ProgressCall& call : calls) {
        done.push_back(call.done);
    }
    std::sort(done.begin(), done.end());
    return done;
}

std::vector<std::int32_t> Iota(std::int32_t count) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < count; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

// Reads both images through Get, by position and channel role, so two images that differ only in
// their row order in memory compare equal. Float channels must match exactly, and a NaN fails even
// against a NaN. A size mismatch ends this helper but not the test that called it.
template <class F>
void ExpectSameImage(const TestImage<F>& actual, const TestImage<F>& expected,
                     const std::string& what) {
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (std::int32_t y = 0; y < actual.Height(); ++y) {
        for (std::int32_t x = 0; x < actual.Width(); ++x) {
            ExpectRgba(actual.Get(x, y), expected.Get(x, y), what + " " + At(x, y));
        }
    }
}

// Guards the comparisons against passing on an image of zeros.
template <class F>
bool HasPartialWeights(const TestImage<F>& output) {
    // One red channel strictly between 0 and white is enough. An output of nothing but zeros and
    // full white gives false.
    for (std::int32_t y = 0; y < output.Height(); ++y) {
        for (std::int32_t x = 0; x < output.Width(); ++x) {
            const auto pixel = output.Get(x, y);
            if (pixel.red > 0 && pixel.red < F::kWhite) {
                return true;
            }
        }
    }
    return false;
}

template <class F>
class FilterRunTest : public ::testing::Test {};

TYPED_TEST_SUITE(FilterRunTest, AllFormats, FormatNames);

// The expected done number is phase x height + row and the total is phase count x height: phase 2
// of 4 with five rows gives 10 to 14 of 20. Phase 1 of 1 runs from 5 to 9 against a total of 5, so
// done is not capped at the total.
TYPED_TEST(FilterRunTest, ReportsEveryRowWithinItsPhase) {
    struct Case {
        std::uint32_t phase, phase_count;
        std::int32_t first_done;  // of row 0; row y reports first_done + y unless saturated
        std::int32_t total;
    };
    // Five rows. Numbers beyond 32 bits saturate instead of wrapping.
    const Case cases[] = {
        {0, 4, 0, 20},
        {2, 4, 10, 20},
        {1, 1, 5, 5},
        {0, kUint32Max, 0, kInt32Max},
        {kUint32Max, kUint32Max, kInt32Max, kInt32Max},
    };
    for (const Case& c : cases) {
        TestImage<TypeParam> image(3, 5);
        FillRandom(image, 7);
        TestImage<TypeParam> output(3, 5);
        // The host's default of one thread makes the reports come in row order, which the indexing
        // of calls by y below relies on.
        RecordingHost host;
        EXPECT_EQ(RunFilter(host, image, output, image, FullRanges(), c.phase, c.phase_count), 0u);
        const std::vector<ProgressCall> calls = host.Calls();
        ASSERT_EQ(calls.size(), 5u) << "phase " << c.phase;
        for (std::int32_t y = 0; y < 5; ++y) {
            // The saturated case is picked out because adding y to the largest 32-bit value would
            // overflow a signed integer.
            const std::int32_t done = c.first_done == kInt32Max ? kInt32Max : c.first_done + y;
            EXPECT_EQ(calls[y].done, done) << "phase " << c.phase << " row " << y;
            EXPECT_EQ(calls[y].total, c.total) << "phase " << c.phase << " row " << y;
        }
    }
}

// Nine rows in four phases make a total of 36. The last row reports 8, and 4 x 8 = 32 is still
// below 36. Each report is checked by itself, so the order in which the three threads deliver them
// does not matter.
TYPED_TEST(FilterRunTest, FirstOfFourPhasesStaysBelowAQuarter) {
    TestImage<TypeParam> image(2, 9);
    FillRandom(image, 3);
    TestImage<TypeParam> output(2, 9);
    RecordingHost host(3);
    EXPECT_EQ(RunFilter(host, image, output, image, FullRanges(), 0, 4), 0u);
    const std::vector<ProgressCall> calls = host.Calls();
    ASSERT_EQ(calls.size(), 9u);
    for (const ProgressCall& call : calls) {
        EXPECT_EQ(call.total, 36);
        EXPECT_LT(4 * call.done, call.total);
    }
}

TYPED_TEST(FilterRunTest, EmptyRowsStillRunOneJobEach) {
    TestImage<TypeParam> image(2, 4);
    FillRandom(image, 5);
    // No pixel memory at all: a row of width 0 must not touch it.
    typename TypeParam::Array output;
    output.width = 0;
    output.height = 4;
    output.row_stride = 0;
    output.data = nullptr;
    RecordingHost host(3);
    HslRangeSelectionFilter<typename TypeParam::Array> filter(&host, image.Array(), output,
                                                              image.Array(), FullRanges());
    // Phase 0 of 1 makes done equal to the row, so four empty rows have to report 0 to 3 in some
    // order.
    EXPECT_EQ(filter.Run(0, 1), 0u);
    EXPECT_EQ(SortedDone(host.Calls()), Iota(4));
}

TYPED_TEST(FilterRunTest, StopLeavesLaterRowsUntouched) {
    using Colour = Rgba<typename TypeParam::Channel>;
    constexpr auto kW = TypeParam::kWhite;
    constexpr auto L = TypeParam::Level;
    constexpr auto kSentinel = Sentinel<TypeParam>();
    constexpr std::int32_t kCancel = 517;
    // White alpha and full ranges without curves give this colour weight 1, so a written pixel
    // equals the footage exactly and can be told from the sentinel.
    const Colour footage{L(200), L(17), L(96), kW};
    for (const std::int32_t stop_row : {0, 2, 4}) {
        TestImage<TypeParam> input(3, 5);
        input.Fill(footage);
        TestImage<TypeParam> output(3, 5);
        output.Fill({kSentinel, kSentinel, kSentinel, kSentinel});
        // The stop is only predictable with one thread: with more, rows after the stopping one
        // could already be written when the host answers.
        RecordingHost host(1);
        host.StopAt(stop_row, kCancel);  // phase 0: done is the row
        EXPECT_EQ(RunFilter(host, input, output, input, FullRanges()),
                  static_cast<std::uint32_t>(kCancel));
        // A row is written before it is reported, so the stopping row counts as done. A stop at 2
        // gives three calls, footage in rows 0 to 2 and sentinels in rows 3 and 4. A stop at 4
        // leaves a complete image, yet Run still returns the host's code.
        EXPECT_EQ(host.Calls().size(), static_cast<std::size_t>(stop_row + 1));
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t x = 0; x < 3; ++x) {
                const Colour pixel = output.Get(x, y);
                const std::string where = "stop at " + std::to_string(stop_row) + " " + At(x, y);
                if (y <= stop_row) {
                    ExpectRgba(pixel, footage, where);
                } else {
                    // The float sentinel is a NaN, which is unequal to itself, so a plain
                    // comparison would fail on untouched pixels.
                    EXPECT_TRUE(
                        IsSentinel(pixel.red, kSentinel) && IsSentinel(pixel.green, kSentinel) &&
                        IsSentinel(pixel.blue, kSentinel) && IsSentinel(pixel.alpha, kSentinel))
                        << where;
                }
            }
        }
    }
}

// Rows stored bottom-up in all three buffers give the image of rows stored top-down.
TYPED_TEST(FilterRunTest, NegativeRowStridesGiveTheSameImage) {
    for (const bool selection_only : {false, true}) {
        const RangeSelectionSettings settings = SoftRanges(selection_only);
        // Each set holds footage, output and selection, in that order. The selection is smaller
        // than the output and has its own origin, so a mix-up of row order at its edges would show
        // as well.
        TestImage<TypeParam> images[2][3] = {
            {TestImage<TypeParam>(7, 5), TestImage<TypeParam>(7, 5),
             TestImage<TypeParam>(6, 4, -1, 1)},
            {TestImage<TypeParam>(7, 5, 0, 0, true), TestImage<TypeParam>(7, 5, 0, 0, true),
             TestImage<TypeParam>(6, 4, -1, 1, true)}};
        for (auto& set : images) {
            // Both sets use the same seeds, and filling goes by x and y rather than by memory
            // position, so they hold the same picture in opposite row orders.
            FillRandom(set[0], 11);
            FillRandom(set[2], 12);
            RecordingHost host;
            EXPECT_EQ(RunFilter(host, set[0], set[1], set[2], settings), 0u);
        }
        EXPECT_TRUE(HasPartialWeights(images[0][1]));
        ExpectSameImage(images[1][1], images[0][1],
                        selection_only ? "bottom-up, selection only" : "bottom-up");
    }
}

TYPED_TEST(FilterRunTest, SeveralThreadsGiveTheImageOfOne) {
    constexpr std::int32_t kWidth = 61;
    // 47 rows do not divide evenly among six threads (6 x 7 = 42, five left over).
    constexpr std::int32_t kHeight = 47;
    for (const bool selection_only : {false, true}) {
        const RangeSelectionSettings settings = SoftRanges(selection_only);
        TestImage<TypeParam> input(kWidth, kHeight);
        FillRandom(input, 21);
        TestImage<TypeParam> source(kWidth, kHeight, 2, -3);
        FillRandom(source, 22);
        TestImage<TypeParam> single(kWidth, kHeight);
        RecordingHost one(1);
        EXPECT_EQ(RunFilter(one, input, single, source, settings), 0u);
        TestImage<TypeParam> parallel(kWidth, kHeight);
        RecordingHost several(6);
        EXPECT_EQ(RunFilter(several, input, parallel, source, settings), 0u);
        EXPECT_EQ(SortedDone(several.Calls()), Iota(kHeight));
        // Checking one image is enough, since the comparison that follows holds the other one to
        // the same values.
        EXPECT_TRUE(HasPartialWeights(single));
        ExpectSameImage(parallel, single,
                        selection_only ? "6 threads, selection only" : "6 threads");
    }
}

// The two channel orders of one channel type, filled with the same colours by role.
template <class ARGB, class BGRA>
struct OrderPair {
    using Argb = ARGB;
    using Bgra = BGRA;
};

struct OrderPairNames {
    template <class P>
    static std::string GetName(int) {
        // Joins the two format names, as in ARGB8_BGRA8.
        return FormatNames::GetName<typename P::Argb>(0) + "_" +
               FormatNames::GetName<typename P::Bgra>(0);
    }
};

template <class P>
class FilterChannelOrderTest : public ::testing::Test {};

using OrderPairs = ::testing::Types<OrderPair<ARGB8, BGRA8>, OrderPair<ARGB16, BGRA16>,
                                    OrderPair<ARGBFloat, BGRAFloat>>;
TYPED_TEST_SUITE(FilterChannelOrderTest, OrderPairs, OrderPairNames);

// The random colours are drawn by role and depend on the channel type alone, so with these fixed
// seeds both orders of a pair receive the same red, green, blue and alpha, differing only in where
// they lie in memory.
template <class F>
TestImage<F> RenderRandom(bool selection_only) {
    TestImage<F> input(9, 6);
    FillRandom(input, 31);
    TestImage<F> source(9, 6);
    FillRandom(source, 32);
    TestImage<F> output(9, 6);
    RecordingHost host;
    EXPECT_EQ(RunFilter(host, input, output, source, SoftRanges(selection_only)), 0u);
    return output;
}

TYPED_TEST(FilterChannelOrderTest, BothOrdersGiveTheSameChannels) {
    using Argb = typename TypeParam::Argb;
    using Bgra = typename TypeParam::Bgra;
    for (const bool selection_only : {false, true}) {
        const TestImage<Argb> argb = RenderRandom<Argb>(selection_only);
        const TestImage<Bgra> bgra = RenderRandom<Bgra>(selection_only);
        EXPECT_TRUE(HasPartialWeights(argb));
        for (std::int32_t y = 0; y < 6; ++y) {
            for (std::int32_t x = 0; x < 9; ++x) {
                // The channels must be equal to the last bit of value, float included: the order
                // in memory may not alter the arithmetic.
                ExpectRgba(bgra.Get(x, y), argb.Get(x, y),
                           At(x, y) + (selection_only ? " selection only" : ""));
            }
        }
    }
}

}  // namespace
