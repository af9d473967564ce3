// What the selection filter writes, on small images whose result is known, in all six formats.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/hsl_range_selection_filter.h"
#include "tests/engine/filter_test_support.h"

namespace {

using namespace filter_test;

template <class F>
class FilterResultTest : public ::testing::Test {
protected:
    using Channel = typename F::Channel;
    using Colour = Rgba<Channel>;
    static constexpr Channel kW = F::kWhite;
    static constexpr Channel L(int v) { return F::Level(v); }

    // The same value written out for 8-bit, 16-bit and float channels.
    static constexpr Channel ByType(int v8, int v16, float vf) {
        if constexpr (F::kFloat) {
            return vf;
        } else if constexpr (sizeof(Channel) == 2) {
            return static_cast<Channel>(v16);
        } else {
            return static_cast<Channel>(v8);
        }
    }

    std::uint32_t Run(TestImage<F>& input, TestImage<F>& output, TestImage<F>& selection,
                      const RangeSelectionSettings& settings) {
        HslRangeSelectionFilter<typename F::Array> filter(&host_, input.Array(), output.Array(),
                                                          selection.Array(), settings);
        return filter.Run(0, 4);
    }

    RecordingHost host_;
};

TYPED_TEST_SUITE(FilterResultTest, AllFormats, FormatNames);

TYPED_TEST(FilterResultTest, OpaqueFootageUnderFullWeightIsReproducedExactly) {
    using Colour = typename TestFixture::Colour;
    constexpr auto kW = TestFixture::kW;
    constexpr auto L = TestFixture::L;
    const Colour colours[6] = {{L(200), L(17), L(96), kW},   {0, 0, 0, kW},
                               {L(128), L(128), L(128), kW}, {kW, 0, 0, kW},
                               {L(3), L(250), L(61), kW},    {kW, kW, kW, kW}};
    TestImage<TypeParam> input(3, 2);
    for (int i = 0; i < 6; ++i) {
        input.Set(i % 3, i / 3, colours[i]);
    }
    for (const bool selection_only : {false, true}) {
        TestImage<TypeParam> output(3, 2);
        // The input is its own selection source, as without an alternative layer.
        EXPECT_EQ(this->Run(input, output, input, FullRanges(selection_only)), 0u);
        for (int i = 0; i < 6; ++i) {
            const Colour expected = selection_only ? Colour{kW, kW, kW, kW} : colours[i];
            ExpectRgba(output.Get(i % 3, i / 3), expected,
                       At(i % 3, i / 3) + (selection_only ? " selection only" : ""));
        }
    }
}

// Weights come from the selection-source pixel that shares the output pixel's place in layer
// space; where the source does not reach, the weight is 0.
TYPED_TEST(FilterResultTest, SelectionSourceIsAlignedThroughBothOrigins) {
    using Colour = typename TestFixture::Colour;
    constexpr auto kW = TestFixture::kW;
    constexpr auto L = TestFixture::L;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t output_x, output_y;  // output origin
        std::int32_t source_x, source_y;  // selection-source origin
        std::int32_t source_width, source_height;
        std::int32_t marker_x, marker_y;              // unselected source pixel, -1 for none
        std::int32_t begin_x, end_x, begin_y, end_y;  // covered output pixels
        std::int32_t hole_x, hole_y;                  // the marker in output pixels, -1 for none
    };
    const Case cases[] = {
        {"same place", 0, 0, 0, 0, 4, 3, 1, 2, 0, 4, 0, 3, 1, 2},
        {"smaller, inside", 0, 0, 1, 1, 2, 2, 1, 0, 1, 3, 1, 3, 2, 1},
        {"both origins moved", 10, 20, 9, 21, 3, 3, 1, 1, 0, 2, 1, 3, 0, 2},
        {"larger, around", 0, 0, -2, -1, 8, 6, 2, 1, 0, 4, 0, 3, 0, 0},
        {"below", 5, 5, 5, 7, 4, 3, 3, 0, 0, 4, 2, 3, 3, 2},
        {"beside", 0, 0, 100, 0, 4, 3, -1, -1, 0, 0, 0, 0, -1, -1},
        // The origin differences do not fit in 32 bits; wrapped, they would cover the output.
        {"far right", kMin, 0, kMax, 0, 4, 3, -1, -1, 0, 0, 0, 0, -1, -1},
        {"far below", 0, kMax, 0, kMin, 4, 3, -1, -1, 0, 0, 0, 0, -1, -1},
    };
    const Colour footage{L(200), L(17), L(96), kW};
    const Colour red{kW, 0, 0, kW};
    const Colour green{0, kW, 0, kW};
    RangeSelectionSettings settings = FullRanges();
    settings.hue_end = 0.05;  // red in, green out

    for (const Case& c : cases) {
        // The input's origin plays no part: it is read at the output's own column and row.
        TestImage<TypeParam> input(4, 3, 50, -7);
        input.Fill(footage);
        TestImage<TypeParam> source(c.source_width, c.source_height, c.source_x, c.source_y);
        source.Fill(red);
        if (c.marker_x >= 0) {
            source.Set(c.marker_x, c.marker_y, green);
        }
        for (const bool selection_only : {false, true}) {
            settings.selection_only = selection_only;
            TestImage<TypeParam> output(4, 3, c.output_x, c.output_y);
            EXPECT_EQ(this->Run(input, output, source, settings), 0u);
            for (std::int32_t y = 0; y < 3; ++y) {
                for (std::int32_t x = 0; x < 4; ++x) {
                    const bool selected = x >= c.begin_x && x < c.end_x && y >= c.begin_y &&
                                          y < c.end_y && !(x == c.hole_x && y == c.hole_y);
                    Colour expected;
                    if (selection_only) {
                        expected = selected ? Colour{kW, kW, kW, kW} : Colour{0, 0, 0, kW};
                    } else {
                        expected = selected ? footage : Colour{0, 0, 0, 0};
                    }
                    ExpectRgba(output.Get(x, y), expected,
                               std::string(c.name) + " " + At(x, y) +
                                   (selection_only ? " selection only" : ""));
                }
            }
        }
    }
}

TYPED_TEST(FilterResultTest, OutputBeyondTheInputHasNoFootage) {
    using Colour = typename TestFixture::Colour;
    constexpr auto kW = TestFixture::kW;
    constexpr auto L = TestFixture::L;
    TestImage<TypeParam> input(2, 2);
    input.Fill({L(200), L(17), L(96), kW});
    input.Set(1, 1, {L(3), L(250), L(61), kW});
    TestImage<TypeParam> source(3, 3);
    source.Fill({kW, kW, kW, kW});
    for (const bool selection_only : {false, true}) {
        TestImage<TypeParam> output(3, 3);
        EXPECT_EQ(this->Run(input, output, source, FullRanges(selection_only)), 0u);
        for (std::int32_t y = 0; y < 3; ++y) {
            for (std::int32_t x = 0; x < 3; ++x) {
                const bool inside = x < 2 && y < 2;
                Colour expected;
                if (selection_only) {
                    expected = {kW, kW, kW, inside ? kW : typename TestFixture::Channel{0}};
                } else {
                    expected = inside ? input.Get(x, y) : Colour{0, 0, 0, 0};
                }
                ExpectRgba(output.Get(x, y), expected,
                           At(x, y) + (selection_only ? " selection only" : ""));
            }
        }
    }
}

// Weight 0.5 on opaque red: saturation 1 sits halfway down a curve falling from 0.75 to 1.25.
TYPED_TEST(FilterResultTest, HalfWeightAndHalfAlpha) {
    using Colour = typename TestFixture::Colour;
    constexpr auto kW = TestFixture::kW;
    constexpr auto L = TestFixture::L;
    constexpr auto ByType = TestFixture::ByType;
    RangeSelectionSettings settings = FullRanges();
    settings.saturation_start = 0.75;
    settings.saturation_end = 1.25;
    settings.saturation_climax = -1.0;
    settings.saturation_soften = 1.0;

    TestImage<TypeParam> source(2, 1);
    source.Fill({kW, 0, 0, kW});
    TestImage<TypeParam> input(2, 1);
    input.Set(0, 0, {kW, kW, kW, kW});
    const auto half_alpha = ByType(128, 16384, 0.5f);
    input.Set(1, 0, {L(200), L(17), L(96), half_alpha});

    const auto half = ByType(127, 16384, 0.5f);  // 127.5 truncated in 8-bit
    // Footage alpha A becomes A x A / MAX: 128 -> 64.25 -> 64.
    const auto premultiplied_alpha = ByType(64, 8192, 0.25f);

    TestImage<TypeParam> selection_only(2, 1);
    settings.selection_only = true;
    EXPECT_EQ(this->Run(input, selection_only, source, settings), 0u);
    ExpectRgba(selection_only.Get(0, 0), Colour{half, half, half, kW}, "opaque, selection only");
    ExpectRgba(selection_only.Get(1, 0), Colour{half, half, half, premultiplied_alpha},
               "half alpha, selection only");

    TestImage<TypeParam> footage(2, 1);
    settings.selection_only = false;
    EXPECT_EQ(this->Run(input, footage, source, settings), 0u);
    ExpectRgba(footage.Get(0, 0), Colour{half, half, half, half}, "opaque");
    // 8-bit: c x 128 x 128 / 255 / 255 x 0.5 truncated; 16-bit: c x 0.5 x 0.5.
    ExpectRgba(footage.Get(1, 0),
               Colour{ByType(50, 6400, 0.1953125f), ByType(4, 544, 0.0166015625f),
                      ByType(24, 3072, 0.09375f), ByType(32, 4096, 0.125f)},
               "half alpha");
}

// The source's colours are multiplied by its alpha before they are judged: transparent pixels
// are black, whatever colour they carry.
TYPED_TEST(FilterResultTest, SelectionSourceIsJudgedPremultiplied) {
    using Colour = typename TestFixture::Colour;
    constexpr auto kW = TestFixture::kW;
    constexpr auto L = TestFixture::L;
    RangeSelectionSettings settings = FullRanges(true);
    settings.lightness_start = 0.5;  // white and full red in, black and dark grey out

    TestImage<TypeParam> source(4, 1);
    source.Set(0, 0, {kW, kW, kW, 0});
    source.Set(1, 0, {kW, kW, kW, kW});
    source.Set(2, 0, {kW, 0, 0, 0});
    source.Set(3, 0, {kW, kW, kW, L(64)});  // a quarter of white: lightness 1/4
    TestImage<TypeParam> input(4, 1);
    input.Fill({kW, kW, kW, kW});
    TestImage<TypeParam> output(4, 1);
    EXPECT_EQ(this->Run(input, output, source, settings), 0u);
    ExpectRgba(output.Get(0, 0), Colour{0, 0, 0, kW}, "transparent white");
    ExpectRgba(output.Get(1, 0), Colour{kW, kW, kW, kW}, "opaque white");
    ExpectRgba(output.Get(2, 0), Colour{0, 0, 0, kW}, "transparent red");
    ExpectRgba(output.Get(3, 0), Colour{0, 0, 0, kW}, "quarter-opaque white");
}

}  // namespace
