// The 16-bit and float row kernels decide most pixels from single-precision estimates and an error
// bound. Here every range bound is placed on a pixel's own exact hue, saturation or lightness and
// moved from it by a few double or float steps either way, so a bound that is too small, or a
// comparison moved by one step, writes a byte the scalar kernel does not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hsl_color.h"
#include "engine/pixel_operations.h"
#include "engine/prepare_ranges.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"
#include "tests/engine/filter_test_support.h"

namespace {

using namespace filter_test;

using WideFormats = ::testing::Types<ARGB16, ARGBFloat, BGRA16, BGRAFloat>;

std::vector<SimdLevel> VectorLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::kSse2, SimdLevel::kAvx2}) {
        if (UsableSimdLevel(level) == level) {
            levels.push_back(level);
        }
    }
    return levels;
}

enum class Channel { kHue, kSaturation, kLightness };
// Which bound sits on the value: the lower one, the upper one, or the upper one tested after the
// turn (the value lies below the lower bound and v + 1 meets the upper one).
enum class Side { kLower, kUpper, kUpperAfterTurn };

const char* Name(Channel c) {
    return c == Channel::kHue ? "hue" : c == Channel::kSaturation ? "saturation" : "lightness";
}
const char* Name(Side s) {
    return s == Side::kLower ? "lower" : s == Side::kUpper ? "upper" : "upper after the turn";
}

// The bound's distance from the value: whole doubles, or steps of 2^-24 of the value (about one
// single-precision step), either way.
struct Offset {
    int doubles;
    int floats;
};

const Offset kOffsets[] = {{0, 0},   {1, 0},   {-1, 0},   {2, 0},    {-2, 0},   {0, 1},   {0, -1},
                           {0, 2},   {0, -2},  {0, 4},    {0, -4},   {0, 16},   {0, -16}, {0, 64},
                           {0, -64}, {0, 512}, {0, -512}, {0, 4096}, {0, -4096}};

double Moved(double v, Offset offset) {
    double b = v + offset.floats * 0x1p-24 * (v != 0.0 ? std::fabs(v) : 0x1p-16);
    for (int i = 0; i < std::abs(offset.doubles); ++i) {
        b = std::nextafter(
            b, offset.doubles > 0 ? 2.0 * std::fabs(b) + 1.0 : -2.0 * std::fabs(b) - 1.0);
    }
    return b;
}

// The value the scalar code tests for the channel.
template <class Pixel>
double ExactValue(Pixel pixel, Channel channel) {
    PremultiplySelectionSource(pixel);
    const HslColor hsl = RgbToHsl<Pixel::kIsFloat>(NormalizeColor(pixel));
    return channel == Channel::kHue          ? hsl.hue
           : channel == Channel::kSaturation ? hsl.saturation
                                             : hsl.lightness;
}

// Random pixels, and among them the corners of the estimates: greys (exact values, no margin),
// channels next to white (float sums that cancel in 2 - max - min) and, in float, subnormal
// channels (whose halving rounds in single precision).
template <class F>
typename F::Pixel RandomPixel(std::mt19937& random) {
    typename F::Pixel p;
    using C = typename F::Channel;
    const bool opaque = std::uniform_int_distribution<int>(0, 3)(random) != 0;
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    std::uniform_int_distribution<int> small(0, 8);
    if constexpr (F::kFloat) {
        std::uniform_real_distribution<float> channel(-0.05f, 1.1f);
        p.Red() = channel(random);
        p.Green() = channel(random);
        p.Blue() = channel(random);
        if (kind == 1) {
            p.Red() = 1.0f - small(random) * 0x1p-24f;
            p.Green() = 1.0f - small(random) * 0x1p-24f;
            p.Blue() = 1.0f - small(random) * 0x1p-24f;
        } else if (kind == 2) {
            p.Red() = small(random) * 0x1p-149f;
            p.Green() = small(random) * 0x1p-149f;
            p.Blue() = small(random) * 0x1p-149f;
        }
        p.Alpha() = opaque || kind == 1 || kind == 2
                        ? 1.0f
                        : std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    } else {
        std::uniform_int_distribution<int> channel(0, 34000);
        p.Red() = static_cast<C>(channel(random));
        p.Green() = static_cast<C>(channel(random));
        p.Blue() = static_cast<C>(channel(random));
        if (kind == 1) {
            p.Red() = static_cast<C>(32768 - small(random));
            p.Green() = static_cast<C>(32768 - small(random));
            p.Blue() = static_cast<C>(32768 - small(random));
        }
        p.Alpha() = static_cast<C>(
            opaque || kind == 1 ? 32768 : std::uniform_int_distribution<int>(1, 32768)(random));
    }
    if (kind == 0) {
        p.Green() = p.Blue() = p.Red();
    }
    return p;
}

// Full ranges without curves, but for the tested channel's bound at b.
RangeSelectionSettings SettingsFor(Channel channel, Side side, double v, double b, bool curve,
                                   bool selection_only) {
    RangeSelectionSettings s;
    s.selection_only = selection_only;
    s.hue_end = s.saturation_end = s.lightness_end = 1.0;
    double* start = &s.hue_start;
    double* end = &s.hue_end;
    double* climax = &s.hue_climax;
    double* soften = &s.hue_soften;
    if (channel == Channel::kSaturation) {
        start = &s.saturation_start;
        end = &s.saturation_end;
        climax = &s.saturation_climax;
        soften = &s.saturation_soften;
    } else if (channel == Channel::kLightness) {
        start = &s.lightness_start;
        end = &s.lightness_end;
        climax = &s.lightness_climax;
        soften = &s.lightness_soften;
    }
    switch (side) {
        case Side::kLower:
            *start = b;
            *end = b + 0.5;
            *climax = -1.0;  // the curve's maximum at the lower bound
            break;
        case Side::kUpper:
            *start = 0.25 * b;
            *end = b;
            *climax = 1.0;
            break;
        case Side::kUpperAfterTurn:
            *start = 0.5 * (v + 1.0);  // above the value, below 1: no shift
            *end = b;
            *climax = 1.0;
            break;
    }
    *soften = curve ? 1.0 : 0.0;
    return s;
}

template <class Pixel>
std::string Bytes(const Pixel& pixel) {
    std::ostringstream text;
    text << std::hex;
    unsigned char bytes[sizeof(Pixel)];
    std::memcpy(bytes, &pixel, sizeof(Pixel));
    for (unsigned char byte : bytes) {
        text << (byte >> 4) << (byte & 15);
    }
    return text.str();
}

template <class F>
class CertifiedRowKernelTest : public ::testing::Test {};

TYPED_TEST_SUITE(CertifiedRowKernelTest, WideFormats, FormatNames);

TYPED_TEST(CertifiedRowKernelTest, PixelsOnAndBesideEveryBoundWriteTheScalarBytes) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    const std::vector<SimdLevel> levels = VectorLevels();
    std::mt19937 random(5151);
    constexpr int kWidth = 11;  // a group of eight and a padded rest
    constexpr int kPixels = 60;
    int compared = 0;
    for (Channel channel : {Channel::kHue, Channel::kSaturation, Channel::kLightness}) {
        for (Side side : {Side::kLower, Side::kUpper, Side::kUpperAfterTurn}) {
            // Float lightness does not wrap: there is no turn to test.
            if (F::kFloat && channel == Channel::kLightness && side == Side::kUpperAfterTurn) {
                continue;
            }
            for (int n = 0; n < kPixels; ++n) {
                Pixel pixel = RandomPixel<F>(random);
                double v = ExactValue(pixel, channel);
                // Wrapping channels: values of one turn, so the bounds need no shift.
                const bool wraps = !(F::kFloat && channel == Channel::kLightness);
                if (!(v >= 0.0) || (wraps && !(v < 1.0)) || (!wraps && v > 4.0)) {
                    --n;
                    continue;
                }
                const double at = side == Side::kUpperAfterTurn ? v + 1.0 : v;
                Pixel footage = RandomPixel<F>(random);
                for (Offset offset : kOffsets) {
                    const double b = Moved(at, offset);
                    for (int mode = 0; mode < 4; ++mode) {
                        const bool curve = mode & 1;
                        const bool selection_only = mode & 2;
                        const RangeSelectionSettings settings =
                            SettingsFor(channel, side, v, b, curve, selection_only);
                        const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
                        // The pixel in every lane, against its own footage and another's.
                        Pixel selection[kWidth];
                        Pixel other[kWidth];
                        for (int x = 0; x < kWidth; ++x) {
                            selection[x] = pixel;
                            other[x] = x % 3 == 0 ? pixel : footage;
                        }
                        for (const Pixel* footage_row : {static_cast<const Pixel*>(selection),
                                                         static_cast<const Pixel*>(other)}) {
                            SelectionRowSpan<Pixel> span;
                            span.ranges = &ranges;
                            span.selection_only = selection_only;
                            span.selection = selection;
                            span.footage = footage_row;
                            span.count = kWidth;
                            Pixel expected[kWidth];
                            span.output = expected;
                            SelectionRowScalar<Pixel>(span);
                            for (SimdLevel level : levels) {
                                Pixel actual[kWidth];
                                span.output = actual;
                                SelectionRowKernelFor<Pixel>(level)(span);
                                ++compared;
                                for (int x = 0; x < kWidth; ++x) {
                                    ASSERT_EQ(std::memcmp(&actual[x], &expected[x], sizeof(Pixel)),
                                              0)
                                        << SimdLevelName(level) << ", " << Name(channel) << " "
                                        << Name(side) << " bound " << offset.doubles
                                        << " doubles and " << offset.floats
                                        << " float steps from the value " << v << ", curve "
                                        << curve << ", selection only " << selection_only
                                        << ", pixel " << x << ": selection " << Bytes(pixel)
                                        << ", scalar " << Bytes(expected[x]) << ", vector "
                                        << Bytes(actual[x]);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// The fast path has to decide the pixels it can: far from every bound nothing is worked out with
// the exact arithmetic, on a bound every pixel is. A kernel that sent everything to the exact
// arithmetic would pass every other test.
TYPED_TEST(CertifiedRowKernelTest, PixelsFarFromTheBoundsNeedNoExactWork) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    RangeSelectionSettings settings;
    settings.hue_end = 30.0 / 255.0;
    settings.hue_soften = 1.0;
    settings.saturation_start = 100.0 / 255.0;
    settings.saturation_end = settings.lightness_end = 1.0;
    const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
    constexpr int kWidth = 19;
    // Green and blue lie far outside the reds; a red inside the band needs its curve, which the
    // exact arithmetic works out.
    Pixel green;
    Pixel blue;
    Pixel red;
    green.Red() = F::Level(20);
    green.Green() = F::Level(200);
    green.Blue() = F::Level(40);
    blue.Red() = F::Level(10);
    blue.Green() = F::Level(60);
    blue.Blue() = F::Level(220);
    red.Red() = F::Level(220);
    red.Green() = F::Level(30);
    red.Blue() = F::Level(20);
    green.Alpha() = blue.Alpha() = red.Alpha() = F::kWhite;
    struct Case {
        const char* name;
        Pixel pixel;
        bool exact;
    };
    const Case cases[] = {{"green", green, false}, {"blue", blue, false}, {"red", red, true}};
    for (const Case& c : cases) {
        std::vector<Pixel> pixels(kWidth, c.pixel);
        std::vector<Pixel> output(kWidth);
        for (SimdLevel level : VectorLevels()) {
            std::int64_t exact = 0;
            SelectionRowSpan<Pixel> span;
            span.ranges = &ranges;
            span.selection = pixels.data();
            span.footage = pixels.data();
            span.output = output.data();
            span.count = kWidth;
            span.exact_pixels = &exact;
            SelectionRowKernelFor<Pixel>(level)(span);
            EXPECT_EQ(exact, c.exact ? kWidth : 0) << SimdLevelName(level) << ", " << c.name;
        }
    }
}

// Certain weights (+0 outside the band, 1 inside all three ranges without curves) go through the
// footage arithmetic of the scalar code: footage whose products land on, just below and just above
// the integers the 16-bit store truncates to, and on, beside and halfway between the floats the
// float store rounds to, must come out as the scalar kernel writes them.
TYPED_TEST(CertifiedRowKernelTest, CertainWeightsStoreTheScalarFootage) {
    using F = TypeParam;
    using Pixel = typename F::Pixel;
    using C = typename F::Channel;
    struct Footage {
        double channel;
        double alpha;
    };
    std::vector<Footage> footage;
    if constexpr (F::kFloat) {
        // Products of two floats are exact in double; these round to float at and between ties.
        const double tie = 1.0 + 0x1p-12;
        for (double channel : {tie, 1.0 + 0x1p-23, 1.0 - 0x1p-24, 0.5, 3.0, 1e-30, -0.25, -0.0}) {
            for (double alpha : {tie, 1.0 + 0x1p-13, 1.0, 0.75, 1.0 - 0x1p-24, 0x1p-126, -0.5}) {
                footage.push_back({channel, alpha});
            }
        }
    } else {
        // c x alpha / 32768 just below, at and above whole numbers, and alpha x alpha / 32768 (the
        // alpha channel) around 1 and the top.
        for (double channel : {1.0, 2.0, 3.0, 32767.0, 32768.0, 32769.0, 65535.0}) {
            for (double alpha :
                 {1.0, 181.0, 182.0, 16384.0, 32767.0, 32768.0, 32769.0, 46341.0, 65535.0}) {
                footage.push_back({channel, alpha});
            }
        }
    }
    // Selection pixels: a red inside every full range (weight 1 without curves), a blue outside
    // the reds (weight +0).
    Pixel inside;
    Pixel outside;
    inside.Red() = F::Level(220);
    inside.Green() = F::Level(30);
    inside.Blue() = F::Level(20);
    outside.Red() = F::Level(10);
    outside.Green() = F::Level(60);
    outside.Blue() = F::Level(220);
    inside.Alpha() = outside.Alpha() = F::kWhite;
    const int width = static_cast<int>(footage.size());
    std::vector<Pixel> footage_row(width);
    for (int x = 0; x < width; ++x) {
        Pixel& p = footage_row[x];
        p.Red() = static_cast<C>(footage[x].channel);
        p.Green() = static_cast<C>(footage[x].channel);
        p.Blue() = static_cast<C>(x % 2 == 0 ? footage[x].channel : 0.0);
        p.Alpha() = static_cast<C>(footage[x].alpha);
    }
    for (bool band : {false, true}) {
        RangeSelectionSettings settings;
        settings.hue_end = band ? 30.0 / 255.0 : 1.0;
        settings.saturation_end = settings.lightness_end = 1.0;
        for (bool selection_only : {false, true}) {
            settings.selection_only = selection_only;
            const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
            for (const Pixel& source : {inside, outside}) {
                std::vector<Pixel> selection(width, source);
                SelectionRowSpan<Pixel> span;
                span.ranges = &ranges;
                span.selection_only = selection_only;
                span.selection = selection.data();
                span.footage = footage_row.data();
                span.count = width;
                std::vector<Pixel> expected(width);
                span.output = expected.data();
                SelectionRowScalar<Pixel>(span);
                for (SimdLevel level : VectorLevels()) {
                    std::vector<Pixel> actual(width);
                    std::int64_t exact = 0;
                    span.output = actual.data();
                    span.exact_pixels = &exact;
                    SelectionRowKernelFor<Pixel>(level)(span);
                    span.exact_pixels = nullptr;
                    EXPECT_EQ(exact, 0) << "the weights of these pixels are certain";
                    for (int x = 0; x < width; ++x) {
                        ASSERT_EQ(std::memcmp(&actual[x], &expected[x], sizeof(Pixel)), 0)
                            << SimdLevelName(level) << ", band " << band << ", selection only "
                            << selection_only << ", footage " << Bytes(footage_row[x])
                            << ": scalar " << Bytes(expected[x]) << ", vector " << Bytes(actual[x]);
                    }
                }
            }
        }
    }
}

}  // namespace
