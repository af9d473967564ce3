// Every vectorised level of the row kernel that this processor has, against the scalar kernel, on
// the same random and edge pixels and random settings: the output bytes must be identical.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hsl_range_selection_filter.h"
#include "engine/prepare_ranges.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"
#include "tests/engine/filter_test_support.h"
#include "tests/engine/row_kernel_compare.h"

namespace {

using namespace filter_test;
using row_kernel_test::Bytes;
using row_kernel_test::Describe;
using row_kernel_test::VectorLevels;

// Channel values where the arithmetic has its corners.
template <class F>
std::vector<typename F::Channel> EdgeValues() {
    using C = typename F::Channel;
    if constexpr (F::kFloat) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        return {std::numeric_limits<float>::quiet_NaN(),
                -std::numeric_limits<float>::quiet_NaN(),
                kInf,
                -kInf,
                0.0f,
                -0.0f,
                std::numeric_limits<float>::denorm_min(),
                -1e-39f,
                1e-39f,
                1e-20f,
                -0.5f,
                -2.0f,
                1.0f,
                1.5f,
                2.0f,
                1e30f,
                std::numeric_limits<float>::max(),
                0.5f,
                128.0f / 255.0f};
    } else if constexpr (sizeof(C) == 2) {
        return {0, 1, 2, 16384, 32767, 32768, 32769, 40000, 65534, 65535};
    } else {
        return {0, 1, 2, 127, 128, 129, 254, 255};
    }
}

template <class F>
typename F::Channel RandomChannel(std::mt19937& random) {
    using C = typename F::Channel;
    static const std::vector<C> edges = EdgeValues<F>();
    const int pick = std::uniform_int_distribution<int>(0, 9)(random);
    if (pick < 3) {
        return edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(random)];
    }
    if constexpr (F::kFloat) {
        if (pick < 5) {
            // Levels of the 8-bit grid meet the range bounds of integer settings exactly.
            return static_cast<float>(std::uniform_int_distribution<int>(0, 255)(random)) / 255.0f;
        }
        return std::uniform_real_distribution<float>(-0.25f, 1.25f)(random);
    } else if constexpr (sizeof(C) == 2) {
        // Mostly within white (32768), sometimes above it.
        const int top = pick < 9 ? 32768 : 65535;
        return static_cast<C>(std::uniform_int_distribution<int>(0, top)(random));
    } else {
        return static_cast<C>(std::uniform_int_distribution<int>(0, 255)(random));
    }
}

// Random channels, with ties between channels (the hue's red-then-green priority) and greys.
template <class F>
typename F::Pixel RandomPixel(std::mt19937& random) {
    typename F::Pixel pixel;
    pixel.Red() = RandomChannel<F>(random);
    pixel.Green() = RandomChannel<F>(random);
    pixel.Blue() = RandomChannel<F>(random);
    pixel.Alpha() = RandomChannel<F>(random);
    switch (std::uniform_int_distribution<int>(0, 11)(random)) {
        case 0:
            pixel.Green() = pixel.Red();
            break;
        case 1:
            pixel.Blue() = pixel.Green();
            break;
        case 2:
            pixel.Blue() = pixel.Red();
            break;
        case 3:
            pixel.Green() = pixel.Blue() = pixel.Red();
            break;
        case 4:
            pixel.Alpha() = F::kWhite;
            break;
        default:
            break;
    }
    return pixel;
}

double RandomBound(std::mt19937& random) {
    if (std::uniform_int_distribution<int>(0, 2)(random) > 0) {
        // A parameter value on the 0..255 scale, as the effect passes it.
        return std::uniform_int_distribution<int>(0, 255)(random) * 0.00392156862745098;
    }
    return std::uniform_real_distribution<double>(-0.5, 1.5)(random);
}

double RandomClimax(std::mt19937& random) {
    const double corners[] = {-1.0, 0.0, 1.0};
    const int pick = std::uniform_int_distribution<int>(0, 5)(random);
    if (pick < 3) {
        return corners[pick];
    }
    return std::uniform_real_distribution<double>(-1.0, 1.0)(random);
}

double RandomSoften(std::mt19937& random) {
    const double choices[] = {0.0, 0.0, 1.0, 2.0, 3.0, 0.5, 1.5};
    const int pick = std::uniform_int_distribution<int>(0, 7)(random);
    if (pick < 7) {
        return choices[pick];
    }
    return std::uniform_real_distribution<double>(0.0, 3.0)(random);
}

double RandomOffset(std::mt19937& random) {
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
        case 1:
            return 0.0;
        case 2:
            // Whole degrees, in turns.
            return std::uniform_int_distribution<int>(-720, 720)(random) * 0.002777777777777778;
        case 3:
            return std::uniform_real_distribution<double>(-1e9, 1e9)(random);
        case 4:
            return std::uniform_int_distribution<int>(0, 1)(random) != 0 ? 1e300 : -1e15;
        default:
            return std::uniform_real_distribution<double>(-3.0, 3.0)(random);
    }
}

// Wrapped ranges (start above end, offsets), empty-width ranges and full turns all come up.
RangeSelectionSettings RandomSettings(std::mt19937& random) {
    RangeSelectionSettings s;
    s.selection_only = std::uniform_int_distribution<int>(0, 1)(random) != 0;
    double* const channels[3][5] = {
        {&s.hue_start, &s.hue_end, &s.hue_climax, &s.hue_soften, &s.hue_offset},
        {&s.saturation_start, &s.saturation_end, &s.saturation_climax, &s.saturation_soften,
         &s.saturation_offset},
        {&s.lightness_start, &s.lightness_end, &s.lightness_climax, &s.lightness_soften,
         &s.lightness_offset}};
    for (double* const* c : channels) {
        const int shape = std::uniform_int_distribution<int>(0, 5)(random);
        *c[0] = shape == 0 ? 0.0 : RandomBound(random);
        *c[1] = shape == 0 ? 1.0 : shape == 1 ? *c[0] : RandomBound(random);
        *c[2] = RandomClimax(random);
        *c[3] = RandomSoften(random);
        *c[4] = RandomOffset(random);
    }
    return s;
}

template <class F>
class SimdRowKernelTest : public ::testing::Test {};

TYPED_TEST_SUITE(SimdRowKernelTest, AllFormats, FormatNames);

// Spans of 1 to 17 pixels and a long one, with and without selection pixels and footage, the
// input as its own selection source, and in 8-bit with and without the render's table.
TYPED_TEST(SimdRowKernelTest, EveryLevelWritesTheScalarBytes) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    const std::vector<SimdLevel> levels = VectorLevels();
    ASSERT_FALSE(levels.empty()) << "every x86-64 processor has SSE2";
    std::printf("levels checked against the scalar kernel:");
    for (SimdLevel level : levels) {
        std::printf(" %s", SimdLevelName(level));
    }
    std::printf("\n");

    constexpr int kLongest = 61;
    std::mt19937 random(20240611);
    std::vector<Pixel> selection(kLongest);
    std::vector<Pixel> footage(kLongest);
    Pixel sentinel;
    for (auto& channel : sentinel.channels) {
        channel = Sentinel<F>();
    }
    std::vector<Pixel> expected(kLongest, sentinel);
    std::vector<Pixel> actual(kLongest, sentinel);
    int compared = 0;

    for (int round = 0; round < 300; ++round) {
        RangeSelectionSettings settings = RandomSettings(random);
        if (round % 8 == 1) {
            // No curve on any channel: every weight is 0 or 1 (the kernels store those without
            // the clamp).
            settings.hue_soften = settings.saturation_soften = settings.lightness_soften = 0.0;
        }
        // Whole turns without a curve, which integer kernels need not test: all three channels,
        // the hue alone, saturation and lightness alone.
        const auto whole_turn = [](double& start, double& end, double& soften) {
            start = 0.0;
            end = 1.0;
            soften = 0.0;
        };
        if (round % 8 == 3 || round % 8 == 5) {
            whole_turn(settings.hue_start, settings.hue_end, settings.hue_soften);
        }
        if (round % 8 == 3 || round % 8 == 7) {
            whole_turn(settings.saturation_start, settings.saturation_end,
                       settings.saturation_soften);
            whole_turn(settings.lightness_start, settings.lightness_end, settings.lightness_soften);
        }
        const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
        std::unique_ptr<SaturationLightnessTable> table;
        std::vector<const SaturationLightnessTable*> tables{nullptr};
        if (!F::kFloat && sizeof(typename F::Channel) == 1) {
            table = SaturationLightnessTable::Create(ranges);
            ASSERT_NE(table, nullptr);
            tables.push_back(table.get());
        }
        // Every fourth round is all greys, whole groups of them (the vector kernels skip work
        // for those).
        const bool greys = round % 4 == 0;
        for (Pixel& pixel : selection) {
            pixel = RandomPixel<F>(random);
            if (greys) {
                pixel.Green() = pixel.Blue() = pixel.Red();
            }
        }
        for (Pixel& pixel : footage) {
            pixel = RandomPixel<F>(random);
            if (greys) {
                pixel.Green() = pixel.Blue() = pixel.Red();
            }
        }
        for (int count = 1; count <= 18; ++count) {
            const int width = count == 18 ? kLongest : count;
            for (int variant = 0; variant < 5; ++variant) {
                SelectionRowSpan<Pixel> span;
                span.ranges = &ranges;
                span.selection_only = settings.selection_only;
                span.selection = variant == 1 ? nullptr : selection.data();
                span.footage = variant == 2 ? nullptr : footage.data();
                if (variant == 3) {
                    span.selection = nullptr;
                    span.footage = nullptr;
                }
                if (variant == 4) {
                    span.selection = span.footage;  // the input is its own selection source
                }
                span.count = width;

                span.output = expected.data();
                SelectionRowScalar<Pixel>(span);
                for (SimdLevel level : levels) {
                    for (const SaturationLightnessTable* with : tables) {
                        span.table = with;
                        span.output = actual.data();
                        SelectionRowKernelFor<Pixel>(level)(span);
                        ++compared;
                        for (int x = 0; x < kLongest; ++x) {
                            if (std::memcmp(&actual[x], &expected[x], sizeof(Pixel)) != 0) {
                                FAIL() << SimdLevelName(level) << (with ? " with table" : "")
                                       << ", span of " << width << ", variant " << variant
                                       << ", pixel " << x << ": scalar " << Bytes(expected[x])
                                       << ", vector " << Bytes(actual[x]) << ", selection "
                                       << (x < width ? Bytes(selection[x]) : "-") << ", footage "
                                       << (x < width ? Bytes(footage[x]) : "-") << "; "
                                       << Describe(settings);
                            }
                        }
                        span.table = nullptr;
                    }
                }
                // The pixels past the span stay as they were for the next comparison.
                for (int x = 0; x < width; ++x) {
                    expected[x] = sentinel;
                    actual[x] = sentinel;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// A grey of -0 has lightness -0, and pow(-0, 1) is -0: the weight keeps the sign, so a kernel
// that reuses pow results by value rather than by bits writes +0 in place of -0.
TEST(SimdRowKernel, SignedZerosKeepTheirSign) {
    RangeSelectionSettings settings = FullRanges(/*selection_only=*/true);
    settings.lightness_soften = 1.0;
    const SelectionRanges ranges = PrepareRanges<PixelARGBFloat>(settings);
    PixelARGBFloat pixels[9];
    for (int x = 0; x < 9; ++x) {
        const float zero = x % 2 == 0 ? 0.0f : -0.0f;
        pixels[x].Red() = pixels[x].Green() = pixels[x].Blue() = zero;
        pixels[x].Alpha() = 1.0f;
    }
    SelectionRowSpan<PixelARGBFloat> span;
    span.ranges = &ranges;
    span.selection_only = true;
    span.selection = pixels;
    span.footage = pixels;
    span.count = 9;
    PixelARGBFloat expected[9];
    span.output = expected;
    SelectionRowScalar<PixelARGBFloat>(span);
    ASSERT_TRUE(std::signbit(expected[1].Red())) << "the fixture must produce a weight of -0";
    ASSERT_FALSE(std::signbit(expected[0].Red()));
    for (SimdLevel level : VectorLevels()) {
        PixelARGBFloat actual[9];
        span.output = actual;
        SelectionRowKernelFor<PixelARGBFloat>(level)(span);
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(std::memcmp(&actual[x], &expected[x], sizeof actual[x]), 0)
                << SimdLevelName(level) << ", pixel " << x << ": scalar " << Bytes(expected[x])
                << ", vector " << Bytes(actual[x]);
        }
    }
}

// NaN footage times a NaN weight: x86 keeps the first operand's NaN, so the vector product must
// too, whichever way round the compiler orders the operands. A saturation range of subnormal
// width has an infinite scale, so a grey's t is 0 x inf and its weight a NaN.
TEST(SimdRowKernel, NaNFootageTimesNaNWeightKeepsTheFootageNaN) {
    RangeSelectionSettings settings = FullRanges();
    settings.saturation_end = 1e-310;
    settings.saturation_climax = 0.0;
    settings.saturation_soften = 1.0;
    const SelectionRanges ranges = PrepareRanges<PixelARGBFloat>(settings);
    const std::uint32_t nans[] = {0x7fc00000u, 0xffc00000u, 0x7fc00123u, 0x7fe00000u};
    PixelARGBFloat grey[6];
    PixelARGBFloat footage[6];
    for (int x = 0; x < 6; ++x) {
        grey[x].Red() = grey[x].Green() = grey[x].Blue() = 0.5f;
        grey[x].Alpha() = 1.0f;
        for (int c = 0; c < 4; ++c) {
            std::memcpy(&footage[x].channels[c], &nans[(x + c) % 4], sizeof(float));
        }
    }
    SelectionRowSpan<PixelARGBFloat> span;
    span.ranges = &ranges;
    span.selection = grey;
    span.footage = footage;
    span.count = 6;
    PixelARGBFloat expected[6];
    span.output = expected;
    SelectionRowScalar<PixelARGBFloat>(span);
    for (SimdLevel level : VectorLevels()) {
        PixelARGBFloat actual[6];
        span.output = actual;
        SelectionRowKernelFor<PixelARGBFloat>(level)(span);
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(std::memcmp(&actual[x], &expected[x], sizeof actual[x]), 0)
                << SimdLevelName(level) << ", pixel " << x << ": scalar " << Bytes(expected[x])
                << ", vector " << Bytes(actual[x]);
        }
    }
}

// Whole renders: rows split by a partly covering alternative layer and an input narrower than
// the output, bottom-up rows, several threads filling the 8-bit table at once.
TYPED_TEST(SimdRowKernelTest, FilterOnEveryLevelRendersTheScalarImage) {
    using F = TypeParam;
    std::mt19937 random(77);
    for (int round = 0; round < 24; ++round) {
        // The first render is large enough for its threads to fill the table side by side.
        const std::int32_t width =
            round == 0 ? 160 : std::uniform_int_distribution<std::int32_t>(1, 45)(random);
        const std::int32_t height =
            round == 0 ? 48 : std::uniform_int_distribution<std::int32_t>(1, 9)(random);
        const bool bottom_up = round % 2 == 1;
        TestImage<F> input(width - round % 3, height, 0, 0, bottom_up);
        TestImage<F> source(width, height, std::uniform_int_distribution<int>(-7, 7)(random),
                            std::uniform_int_distribution<int>(-2, 2)(random), !bottom_up);
        for (TestImage<F>* image : {&input, &source}) {
            for (std::int32_t y = 0; y < image->Height(); ++y) {
                for (std::int32_t x = 0; x < image->Width(); ++x) {
                    const typename F::Pixel p = RandomPixel<F>(random);
                    image->Set(x, y, {p.Red(), p.Green(), p.Blue(), p.Alpha()});
                }
            }
        }
        RangeSelectionSettings settings = RandomSettings(random);
        if (round % 4 == 0) {
            // The table's case: curves on saturation and lightness.
            settings.saturation_soften = 2.0;
            settings.lightness_soften = 1.0;
        }
        TestImage<F>& selection = round % 3 == 0 ? input : source;
        const std::int32_t threads = round % 2 == 0 ? 4 : 1;

        TestImage<F> expected(width, height);
        TestImage<F> actual(width, height);
        const Rgba<typename F::Channel> unwritten{Sentinel<F>(), Sentinel<F>(), Sentinel<F>(),
                                                  Sentinel<F>()};
        expected.Fill(unwritten);
        RecordingHost host(threads);
        HslRangeSelectionFilter<typename F::Array>(&host, input.Array(), expected.Array(),
                                                   selection.Array(), settings, SimdLevel::kScalar)
            .Run(0, 1);
        for (SimdLevel level : VectorLevels()) {
            actual.Fill(unwritten);
            HslRangeSelectionFilter<typename F::Array>(&host, input.Array(), actual.Array(),
                                                       selection.Array(), settings, level)
                .Run(0, 1);
            for (std::int32_t y = 0; y < height; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    const auto a = actual.Get(x, y);
                    const auto e = expected.Get(x, y);
                    ASSERT_EQ(std::memcmp(&a, &e, sizeof a), 0)
                        << SimdLevelName(level) << " " << At(x, y) << " of " << width << "x"
                        << height << ", round " << round << "; " << Describe(settings);
                }
            }
        }
    }
}

}  // namespace
