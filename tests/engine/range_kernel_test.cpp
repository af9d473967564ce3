/*
 * Follows a selection from its settings to the weight of a pixel. Preparation turns the settings
 * into one range per channel, holding bounds, reciprocal width, peak and exponent; a pixel is then
 * normalised, converted to hue, saturation and lightness, gated by the three ranges and weighed by
 * their curves, whose factors are multiplied. Hue is measured in turns, so a range may reach past
 * 1 and a value below it is tried again one turn up. Float formats differ in that saturation and
 * lightness are clamped during conversion and the lightness range is neither widened nor wrapped.
 * Most expected numbers are spelled out as the same floating-point operations and compared without
 * tolerance, so reordering the arithmetic can break a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/channel_range.h"
#include "engine/hsl_color.h"
#include "engine/pixel_formats.h"
#include "engine/pixel_operations.h"
#include "engine/pow/correctly_rounded_pow.h"
#include "engine/prepare_ranges.h"
#include "engine/range_selection_settings.h"
#include "engine/selection_weight.h"

namespace {

// Settings are written as 0..255 values times this constant. The tests rely on 255 * kInv255 being
// exactly 1.0, the end of the full scale.
constexpr double kInv255 = 0.00392156862745098;
// One sector of the hue circle in turns. Hue is a sector number from 0 to 6 multiplied by this,
// not divided by 6, so expected hues are built the same way.
constexpr double kSixth = 0.16666666666666666;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Channels are cast without clamping, so integer arguments must fit the channel type of the pixel.
template <class Pixel, class T>
Pixel MakePixel(T red, T green, T blue, T alpha) {
    Pixel pixel{};
    pixel.Red() = static_cast<typename Pixel::Channel>(red);
    pixel.Green() = static_cast<typename Pixel::Channel>(green);
    pixel.Blue() = static_cast<typename Pixel::Channel>(blue);
    pixel.Alpha() = static_cast<typename Pixel::Channel>(alpha);
    return pixel;
}

PixelARGB8 Rgb8(int red, int green, int blue) {
    return MakePixel<PixelARGB8>(red, green, blue, 255);
}

PixelARGBFloat RgbF(float red, float green, float blue) {
    return MakePixel<PixelARGBFloat>(red, green, blue, 1.0f);
}

// Every channel over its whole scale with a hard edge: selects everything an integer format holds.
RangeSelectionSettings FullRange() {
    RangeSelectionSettings s;
    s.hue_start = s.saturation_start = s.lightness_start = 0.0;
    // Both ends of the scale together make a channel full, which lets preparation widen it beyond
    // one turn.
    s.hue_end = s.saturation_end = s.lightness_end = 255 * kInv255;
    // A climax of 1 puts the peak at the upper bound. It has no effect until a test also sets a
    // soften above 0.
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    // With soften 0 the range only gates, so weights are exactly 0 or 1.
    s.hue_soften = s.saturation_soften = s.lightness_soften = 0.0;
    return s;
}

// The bounds are those after offset and wrap, and scale is 1 / (upper - lower). A value is placed
// at t = (value - lower) * scale, and peak is a position on that same 0 to 1 scale.
void ExpectRange(const ChannelRange& range, double lower, double upper, double scale, double peak,
                 double exponent) {
    EXPECT_EQ(range.lower, lower);
    EXPECT_EQ(range.upper, upper);
    EXPECT_EQ(range.scale, scale);
    EXPECT_EQ(range.peak, peak);
    EXPECT_EQ(range.exponent, exponent);
}

void ExpectSameRange(const ChannelRange& a, const ChannelRange& b) {
    ExpectRange(a, b.lower, b.upper, b.scale, b.peak, b.exponent);
}

// ---- hue, saturation, lightness ----

TEST(RgbToHsl, PrimaryAndGreyPixelsOfAnIntegerFormat) {
    // Hue starts from the largest channel: (green - blue) / d for red, (blue - red) / d + 2 for
    // green, (red - green) / d + 4 for blue, where d is largest minus smallest. A negative result
    // gains 6, so magenta goes from -1 to 5, a hue of 5/6.
    struct Case {
        const char* name;
        int red, green, blue;
        double hue, saturation, lightness;
    };
    // The dark and light cases differ in their divisor: up to lightness 0.5 saturation is d / (max
    // + min), above it d / (2 - max - min). Orange has lightness 0.39 and gives 1; pink has 0.89
    // and also gives 1, since its largest channel is at full scale.
    const double d200 = 200 * kInv255;
    const Case cases[] = {
        {"red", 255, 0, 0, 0.0, 1.0, 0.5},
        {"yellow: red wins the tie", 255, 255, 0, 1.0 * kSixth, 1.0, 0.5},
        {"green", 0, 255, 0, 2.0 * kSixth, 1.0, 0.5},
        {"cyan: green wins the tie", 0, 255, 255, 3.0 * kSixth, 1.0, 0.5},
        {"blue", 0, 0, 255, 4.0 * kSixth, 1.0, 0.5},
        {"magenta: negative hue wraps", 255, 0, 255, (-1.0 + 6.0) * kSixth, 1.0, 0.5},
        {"grey", 128, 128, 128, 0.0, 0.0, (128 * kInv255 + 128 * kInv255) * 0.5},
        {"white", 255, 255, 255, 0.0, 0.0, 1.0},
        {"black", 0, 0, 0, 0.0, 0.0, 0.0},
        {"orange, dark side", 200, 100, 0, (100 * kInv255 - 0.0) / d200 * kSixth, d200 / d200,
         d200 * 0.5},
        {"pink, light side", 255, 200, 200, 0.0, (1.0 - d200) / (2.0 - 1.0 - d200),
         (1.0 + d200) * 0.5},
    };
    for (const Case& c : cases) {
        const HslColor hsl = RgbToHsl<false>(NormalizeColor(Rgb8(c.red, c.green, c.blue)));
        EXPECT_EQ(hsl.hue, c.hue) << c.name;
        EXPECT_EQ(hsl.saturation, c.saturation) << c.name;
        EXPECT_EQ(hsl.lightness, c.lightness) << c.name;
    }
    EXPECT_EQ(RgbToHsl<false>(NormalizeColor(Rgb8(0, 255, 0))).hue, 2.0 * kSixth);
}

TEST(RgbToHsl, FloatFormatsClampSaturationAndHueAndRaiseLightness) {
    struct Case {
        const char* name;
        float red, green, blue;
        double hue, saturation, lightness;
    };
    // Hue is taken from the channels before any clamping. In the second case green is the largest
    // at 0 and red the smallest at -0.5, so hue is (0.5 / 0.5 + 2) / 6 = 0.5 even though
    // saturation and lightness both end at 0.
    const Case cases[] = {
        {"super-white", 2.0f, 2.0f, 2.0f, 0.0, 0.0, 2.0},
        {"negative red: saturation -1 clamps to 0, lightness -0.25 to 0", -0.5f, 0.0f, 0.0f,
         ((0.0 - -0.5) / 0.5 + 2.0) * kSixth, 0.0, 0.0},
        {"saturation 2 clamps to 1", 1.5f, -0.5f, 0.0f, ((-0.5 - 0.0) / 2.0 + 6.0) * kSixth, 1.0,
         0.5},
        // 2 / (2 - 3 - 1) = -1 clamps to 0; lightness has no upper limit.
        {"above white", 3.0f, 1.0f, 1.0f, 0.0, 0.0, 2.0},
    };
    for (const Case& c : cases) {
        // The template argument turns the clamping on; the tests pass true for float pixels and
        // false for integer ones.
        const HslColor hsl = RgbToHsl<true>(NormalizeColor(RgbF(c.red, c.green, c.blue)));
        EXPECT_EQ(hsl.hue, c.hue) << c.name;
        EXPECT_EQ(hsl.saturation, c.saturation) << c.name;
        EXPECT_EQ(hsl.lightness, c.lightness) << c.name;
    }
}

TEST(RgbToHsl, NotANumberChannelsGiveHueZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        PixelARGBFloat pixel;
        double expected_weight;
    };
    // Saturation and lightness follow the comparisons: mostly NaN, so the pixel is never selected;
    // a NaN green loses every comparison and leaves a grey of the other two.
    const Case cases[] = {
        {"NaN red", RgbF(nan, 0.5f, 0.2f), 0.0},
        {"NaN blue", RgbF(0.5f, 0.2f, nan), 0.0},
        {"all NaN", RgbF(nan, nan, nan), 0.0},
        {"infinite red and green", RgbF(inf, inf, 0.0f), 0.0},
        {"NaN green", RgbF(0.5f, nan, 0.2f), 1.0},
    };
    // A hard full range leaves the decision to the comparisons alone, and a comparison with NaN is
    // false.
    const SelectionRanges all = PrepareRanges<PixelARGBFloat>(FullRange());
    for (const Case& c : cases) {
        const HslColor hsl = RgbToHsl<true>(NormalizeColor(c.pixel));
        // Hue must be a plain 0 even when the division yields NaN, as with two infinite channels,
        // where infinity is divided by infinity.
        EXPECT_EQ(hsl.hue, 0.0) << c.name;
        // Hue 0 lies inside the full hue range, so a weight of 0 here has to come from the
        // saturation or lightness gate.
        EXPECT_EQ(SelectionWeight(all, c.pixel), c.expected_weight) << c.name;
    }
    const HslColor green = RgbToHsl<true>(NormalizeColor(RgbF(0.5f, nan, 0.2f)));
    EXPECT_EQ(green.saturation, 0.0);
    // The grey takes the value of blue, not the mean of red and blue, which would be 0.35.
    EXPECT_EQ(green.lightness, static_cast<double>(0.2f));
    EXPECT_TRUE(std::isnan(RgbToHsl<true>(NormalizeColor(RgbF(nan, 0.5f, 0.2f))).saturation));
    EXPECT_EQ(SelectionWeight(PrepareRanges<PixelBGRAFloat>(FullRange()),
                              MakePixel<PixelBGRAFloat>(nan, nan, nan, 1.0f)),
              0.0);
}

// ---- range preparation ----

TEST(PrepareRanges, FullScaleIsWidenedToMoreThanOneTurnExceptFloatLightness) {
    // At a width above one turn, a value from 0 to 1 falls inside either directly or one turn up,
    // whatever the offset. The scale follows the widened width, so t for a value of 1 is slightly
    // below 1.
    const double wide_scale = 1.0 / (1.00001 - 0.0);
    const SelectionRanges integer = PrepareRanges<PixelARGB8>(FullRange());
    ExpectRange(integer.hue, 0.0, 1.00001, wide_scale, 1.0, 0.0);
    ExpectRange(integer.saturation, 0.0, 1.00001, wide_scale, 1.0, 0.0);
    ExpectRange(integer.lightness, 0.0, 1.00001, wide_scale, 1.0, 0.0);
    // 8-bit and 16-bit formats share their preparation, since both are judged on normalised
    // colour.
    ExpectSameRange(PrepareRanges<PixelBGRA16>(FullRange()).lightness, integer.lightness);

    const SelectionRanges fl = PrepareRanges<PixelBGRAFloat>(FullRange());
    ExpectSameRange(fl.hue, integer.hue);
    ExpectSameRange(fl.saturation, integer.saturation);
    // Float lightness keeps an upper bound of exactly 1, so that anything brighter than white is
    // left out.
    ExpectRange(fl.lightness, 0.0, 1.0, 1.0, 1.0, 0.0);
}

TEST(PrepareRanges, OffsetsShiftTheRangeIntoTheFirstTurn) {
    // The expected bounds add the offset first and then subtract whole turns, because the rounding
    // depends on that order. For 200..255 with 0.25, 0.784 + 0.25 = 1.034 becomes 0.034 and 1.25
    // becomes 0.25.
    struct Case {
        const char* name;
        double start, end, offset;
        double lower, upper;
    };
    const double s200 = 200 * kInv255;
    const double s50 = 50 * kInv255;
    // Both bounds move by the same number of turns, chosen from the lower one. The upper bound may
    // therefore stay above 1, as in the last case, which runs from 0.5 to 1.50001.
    const Case cases[] = {
        {"200..255 plus a quarter turn", s200, 1.0, 0.25, (s200 + 0.25) - 1.0, (1.0 + 0.25) - 1.0},
        {"0..50 minus 30 degrees wraps from below", 0.0, s50, -1.0 / 12, (0.0 + -1.0 / 12) - -1.0,
         (s50 + -1.0 / 12) - -1.0},
        {"a whole turn", s200, 1.0, 1.0, (s200 + 1.0) - 1.0, (1.0 + 1.0) - 1.0},
        {"two turns down", s50, s200, -2.0, (s50 - 2.0) - -2.0, (s200 - 2.0) - -2.0},
        {"full scale offset by half a turn", 0.0, 1.0, 0.5, 0.5, 0.5 + 1.00001},
    };
    for (const Case& c : cases) {
        const double width = c.upper - c.lower;
        // Climax 0 means a peak in the middle of the range, 0.5, and soften becomes the exponent.
        const ChannelRange range = PrepareChannelRange(c.start, c.end, 0.0, 1.0, c.offset, true);
        ExpectRange(range, c.lower, c.upper, 1.0 / width, 0.5, 1.0);
        EXPECT_GE(range.lower, 0.0) << c.name;
        EXPECT_LT(range.lower, 1.0) << c.name;
    }
    // A negative lower bound of exactly -1 is moved two turns up.
    const ChannelRange minus_one = PrepareChannelRange(0.0, 0.5, 0.0, 0.0, -1.0, true);
    EXPECT_EQ(minus_one.lower, 1.0);
    EXPECT_EQ(minus_one.upper, 1.5);
}

TEST(PrepareRanges, WholeTurnsMatchThe32BitIntegerFormWhereThatIsDefined) {
    // These bounds stay within the 32-bit range because the reference cast below is undefined
    // outside it. With -1e-17, subtracting 1 rounds to -1, and adding the turn back rounds to
    // exactly 1.
    const double lowers[] = {-1000.75, -2.3,  -1.0, -0.5, -1e-17,  0.0,
                             0.3,      0.999, 1.0,  5.7,  1000.25, 2147483000.5};
    for (const double lower : lowers) {
        const double upper = lower + 0.4;
        // The cast truncates towards zero, so negative values are lowered by 1 first: -2.3 gives
        // -3, and the bound becomes 0.7.
        const std::int32_t n =
            lower >= 0 ? static_cast<std::int32_t>(lower) : static_cast<std::int32_t>(lower - 1);
        const ChannelRange range = PrepareChannelRange(lower, upper, 0.0, 0.0, 0.0, true);
        EXPECT_EQ(range.lower, lower - n) << lower;
        EXPECT_EQ(range.upper, upper - n) << lower;
    }
}

TEST(PrepareRanges, StartAboveEndIsTheSameAsSwapped) {
    RangeSelectionSettings a = FullRange();
    a.hue_start = 30 * kInv255;
    a.hue_end = 220 * kInv255;
    a.hue_offset = 0.1;
    // An off-centre peak shows that swapping the bounds does not mirror the curve: -0.5 puts the
    // peak a quarter of the way up from the lower bound in both versions.
    a.hue_climax = -0.5;
    a.hue_soften = 2.0;
    a.saturation_start = 10 * kInv255;
    a.saturation_end = 90 * kInv255;
    a.lightness_start = 100 * kInv255;
    a.lightness_end = 101 * kInv255;
    a.lightness_offset = 0.75;
    // Only starts and ends are exchanged; offsets, climax and soften stay with their channel.
    RangeSelectionSettings b = a;
    std::swap(b.hue_start, b.hue_end);
    std::swap(b.saturation_start, b.saturation_end);
    std::swap(b.lightness_start, b.lightness_end);
    for (const bool is_float : {false, true}) {
        const SelectionRanges ra = is_float ? PrepareRangesFloat(a) : PrepareRangesInteger(a);
        const SelectionRanges rb = is_float ? PrepareRangesFloat(b) : PrepareRangesInteger(b);
        ExpectSameRange(ra.hue, rb.hue);
        ExpectSameRange(ra.saturation, rb.saturation);
        ExpectSameRange(ra.lightness, rb.lightness);
    }
}

TEST(PrepareRanges, UnboundedSettingsStayDefined) {
    // Bounds far beyond any integer type still wrap to the first turn.
    ExpectRange(PrepareChannelRange(1e12, 1e12 + 0.5, 1.0, 0.0, 0.0, true), 0.0, 0.5, 2.0, 1.0,
                0.0);
    // The turn count is -1,000,000,000,001, which leaves 0.75 and 1.0. Quarters are still exact at
    // this size.
    ExpectRange(PrepareChannelRange(-1e12 - 0.25, -1e12, 1.0, 0.0, 0.0, true), 0.75, 1.0, 4.0, 1.0,
                0.0);
    // Doubles near 3e15 are half a unit apart, so the range 0..0.5 survives the addition of the
    // offset.
    ExpectRange(PrepareChannelRange(0.0, 0.5, 1.0, 0.0, 3e15, true), 0.0, 0.5, 2.0, 1.0, 0.0);
    // At zero width the scale is set to 1, as 1 / 0 would be infinite.
    ExpectRange(PrepareChannelRange(1e300, 1e300, 1.0, 0.0, 0.0, true), 0.0, 0.0, 1.0, 1.0, 0.0);

    // Infinite or NaN bounds select nothing.
    struct Case {
        const char* name;
        double start, end, offset;
    };
    // A NaN bound makes its comparison false, and when both bounds are the same infinity no finite
    // value can lie between them.
    const Case cases[] = {
        {"infinite start and end", kInf, kInf, 0.0},
        {"NaN start", kNaN, 0.5, 0.0},
        {"NaN offset", 0.0, 1.0, kNaN},
        {"infinite offset", 0.0, 1.0, kInf},
        {"negative infinite offset", 0.0, 1.0, -kInf},
    };
    const PixelARGB8 pixels[] = {Rgb8(0, 0, 0), Rgb8(255, 0, 0), Rgb8(10, 200, 90),
                                 Rgb8(255, 255, 255)};
    for (const Case& c : cases) {
        for (const bool wraps : {true, false}) {
            const ChannelRange range =
                PrepareChannelRange(c.start, c.end, 0.0, 1.0, c.offset, wraps);
            for (const double value : {0.0, 0.5, 1.0}) {
                EXPECT_FALSE(InNonWrappingRange(value, range)) << c.name << " at " << value;
                // InWrappingRange may add a turn to its argument, so it gets a copy and the loop
                // value stays intact.
                double moved = value;
                if (wraps) {
                    EXPECT_FALSE(InWrappingRange(moved, range)) << c.name << " at " << value;
                }
            }
        }
        // The same bounds are then put through the whole path, on saturation only; hue and
        // lightness stay full, so a weight of 0 can only come from the broken range.
        RangeSelectionSettings s = FullRange();
        s.saturation_start = c.start;
        s.saturation_end = c.end;
        s.saturation_offset = c.offset;
        const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
        for (const PixelARGB8& pixel : pixels) {
            EXPECT_EQ(SelectionWeight(ranges, pixel), 0.0) << c.name;
        }
    }

    // A NaN soften only gates; an infinite one keeps nothing but the peak.
    RangeSelectionSettings s = FullRange();
    // NaN fails the test for an exponent above 0, so no power is taken and hue keeps its full
    // factor.
    s.hue_soften = kNaN;
    s.saturation_climax = -1.0;
    // At climax -1 the peak is at saturation 0. Grey has a curve value of 1, and 1 to an infinite
    // power is still 1; full red has about 0.00001, which goes to 0.
    s.saturation_soften = kInf;
    const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
    EXPECT_EQ(SelectionWeight(ranges, Rgb8(128, 128, 128)), 1.0) << "saturation 0, at the peak";
    EXPECT_EQ(SelectionWeight(ranges, Rgb8(255, 0, 0)), 0.0) << "saturation 1";
}

// ---- range membership ----

TEST(ChannelRangeMembership, UpperBoundIsInclusiveDirectlyAndStrictAfterTheWrap) {
    // 230 / 255 is about 0.902. The range is not a full scale, so its upper bound is not widened
    // and stays at exactly 1.
    const ChannelRange range = PrepareChannelRange(230 * kInv255, 1.0, 0.0, 0.0, 0.0, true);
    ASSERT_EQ(range.upper, 1.0);
    double top = 1.0;
    EXPECT_TRUE(InWrappingRange(top, range));
    EXPECT_EQ(top, 1.0);
    // 0 lies below the lower bound and is tried as 1.0. After the move the upper bound no longer
    // counts as inside, which keeps red out of a hue range that ends at 1.
    double zero = 0.0;
    EXPECT_FALSE(InWrappingRange(zero, range)) << "0 + 1 < 1 is strict";
    EXPECT_EQ(zero, 1.0) << "the value keeps the turn it was moved by";
    // The lower bound itself belongs to the range.
    double lower = 230 * kInv255;
    EXPECT_TRUE(InWrappingRange(lower, range));

    const SelectionRanges hue_230_255 = [] {
        RangeSelectionSettings s = FullRange();
        s.hue_start = 230 * kInv255;
        return PrepareRanges<PixelARGB8>(s);
    }();
    // Hue 0 and hue 1 are the same colour, but a range ending at 1 does not take in pure red.
    EXPECT_EQ(SelectionWeight(hue_230_255, Rgb8(255, 0, 0)), 0.0) << "hue 0";
    EXPECT_EQ(SelectionWeight(hue_230_255, Rgb8(255, 0, 64)), 1.0) << "hue 0.96";
    EXPECT_EQ(SelectionWeight(hue_230_255, Rgb8(255, 0, 255)), 0.0) << "hue 5/6";
}

TEST(SelectionWeight, FullRangeSelectsEveryIntegerPixelInEveryLayout) {
    // Ranges prepared for one integer format are used here for three pixel types.
    const SelectionRanges r8 = PrepareRanges<PixelARGB8>(FullRange());
    // The steps 15, 17 and 51 all divide 255, so each channel reaches both 0 and full scale.
    for (int red = 0; red < 256; red += 15) {
        for (int green = 0; green < 256; green += 17) {
            for (int blue = 0; blue < 256; blue += 51) {
                for (int alpha : {0, 255}) {
                    ASSERT_EQ(SelectionWeight(r8, MakePixel<PixelARGB8>(red, green, blue, alpha)),
                              1.0);
                    ASSERT_EQ(SelectionWeight(r8, MakePixel<PixelBGRA8>(red, green, blue, alpha)),
                              1.0);
                    // Multiplying by 128 maps 255 to 32640, just under the 16-bit white of 32768,
                    // so no channel leaves the unit range.
                    ASSERT_EQ(SelectionWeight(r8, MakePixel<PixelARGB16>(red * 128, green * 128,
                                                                         blue * 128, alpha)),
                              1.0);
                }
            }
        }
    }
    // 16-bit values above white leave the unit range.
    EXPECT_EQ(SelectionWeight(r8, MakePixel<PixelBGRA16>(65535, 65535, 65535, 32768)), 0.0);
    // Lightness is 0.99998 and still inside, but the light-side formula gives a saturation of
    // 1.99997 / (2 - 1.99997), about 65535, far outside the range.
    EXPECT_EQ(SelectionWeight(r8, MakePixel<PixelBGRA16>(65535, 0, 0, 32768)), 0.0);
}

TEST(SelectionWeight, FloatLightnessIsNotWidenedOrWrapped) {
    const SelectionRanges ranges = PrepareRanges<PixelARGBFloat>(FullRange());
    EXPECT_EQ(SelectionWeight(ranges, RgbF(1.0f, 1.0f, 1.0f)), 1.0) << "white";
    EXPECT_EQ(SelectionWeight(ranges, RgbF(2.0f, 2.0f, 2.0f)), 0.0) << "super-white";
    EXPECT_EQ(SelectionWeight(ranges, RgbF(1.0f, 0.0f, 0.5f)), 1.0);
    EXPECT_EQ(SelectionWeight(ranges, RgbF(-0.5f, -0.2f, -1.0f)), 1.0) << "negative: all clamped";
    EXPECT_EQ(SelectionWeight(ranges, RgbF(1.5f, 0.8f, 0.6f)), 0.0) << "lightness 1.05";

    // Lightness 200..255 a quarter turn up: integer formats wrap to 0.03..0.25, float stays at
    // 1.03..1.25.
    RangeSelectionSettings s = FullRange();
    s.lightness_start = 200 * kInv255;
    // The float range moves past white instead of wrapping, so the same settings select quite
    // different pixels in the two kinds of format.
    s.lightness_offset = 0.25;
    const SelectionRanges integer = PrepareRanges<PixelBGRA8>(s);
    const SelectionRanges fl = PrepareRanges<PixelBGRAFloat>(s);
    const auto grey8 = [](int v) { return MakePixel<PixelBGRA8>(v, v, v, 255); };
    const auto greyf = [](float v) { return MakePixel<PixelBGRAFloat>(v, v, v, 1.0f); };
    // 51 / 255 = 0.2 lies between 0.034 and 0.25.
    EXPECT_EQ(SelectionWeight(integer, grey8(51)), 1.0);
    EXPECT_EQ(SelectionWeight(integer, grey8(255)), 0.0);
    // Black is below 0.034 and is tried as 1.0, which is above 0.25 as well.
    EXPECT_EQ(SelectionWeight(integer, grey8(0)), 0.0);
    EXPECT_EQ(SelectionWeight(fl, greyf(0.2f)), 0.0);
    // Only channels above white can reach this shifted float range.
    EXPECT_EQ(SelectionWeight(fl, greyf(1.1f)), 1.0);
    EXPECT_EQ(SelectionWeight(fl, greyf(1.3f)), 0.0);
}

TEST(SelectionWeight, GreyIsSelectedOnlyWhenHueAndSaturationRangesHoldZero) {
    struct Case {
        int hue_start, hue_end, saturation_start, saturation_end;
        double expected;
    };
    // The third row depends on the strict upper bound: saturation 0 is below 10 / 255, is tried as
    // 1.0 and fails against an upper bound of exactly 1. The last row gives its bounds in reverse
    // and passes because they are swapped.
    const Case cases[] = {
        {0, 100, 0, 10, 1.0},
        {10, 100, 0, 255, 0.0},
        {0, 255, 10, 255, 0.0},
        {100, 0, 255, 0, 1.0},
    };
    for (const Case& c : cases) {
        RangeSelectionSettings s = FullRange();
        s.hue_start = c.hue_start * kInv255;
        s.hue_end = c.hue_end * kInv255;
        s.saturation_start = c.saturation_start * kInv255;
        s.saturation_end = c.saturation_end * kInv255;
        const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
        // Black, mid grey and white share hue 0 and saturation 0, and the lightness range is full,
        // so they must get the same answer.
        for (int v : {0, 128, 255}) {
            EXPECT_EQ(SelectionWeight(ranges, Rgb8(v, v, v)), c.expected)
                << c.hue_start << ".." << c.hue_end << " grey " << v;
        }
    }
}

TEST(SelectionWeight, HueOffsetsMoveTheBandAndWrap) {
    struct Case {
        const char* name;
        int red, green, blue;
        double expected;
    };
    // 200..255 a quarter turn up: hues 0.034 .. 0.25.
    RangeSelectionSettings quarter = FullRange();
    quarter.hue_start = 200 * kInv255;
    quarter.hue_offset = 0.25;
    const SelectionRanges ranges = PrepareRanges<PixelARGB8>(quarter);
    // A hue of 0.02 is below the lower bound of 0.034, is tried as 1.02 and is then above 0.25.
    // Being close to the band does not help.
    const Case cases[] = {
        {"red, hue 0", 255, 0, 0, 0.0},      {"hue 0.02", 255, 31, 0, 0.0},
        {"hue 0.13", 255, 200, 0, 1.0},      {"yellow, hue 1/6", 255, 255, 0, 1.0},
        {"cyan, hue 1/2", 0, 255, 255, 0.0}, {"hue 0.96", 255, 0, 64, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionWeight(ranges, Rgb8(c.red, c.green, c.blue)), c.expected) << c.name;
    }

    // A whole turn of offset selects what no offset selects.
    RangeSelectionSettings none = quarter;
    none.hue_offset = 0.0;
    RangeSelectionSettings turn = quarter;
    turn.hue_offset = 1.0;
    const SelectionRanges r0 = PrepareRanges<PixelARGB8>(none);
    const SelectionRanges r1 = PrepareRanges<PixelARGB8>(turn);
    // Adding and removing a turn costs the lower bound its last bits, hence the tolerance. The
    // upper bound is a whole number and comes back exactly.
    EXPECT_NEAR(r1.hue.lower, r0.hue.lower, 1e-15);
    EXPECT_EQ(r1.hue.upper, r0.hue.upper);
    // Green stays at 0, so the sweep covers hues from blue through magenta to red and crosses the
    // lower bound at 0.784. The small difference between the two bounds must not change a single
    // weight.
    for (int red = 0; red < 256; red += 5) {
        for (int blue = 0; blue < 256; blue += 5) {
            ASSERT_EQ(SelectionWeight(r0, Rgb8(red, 0, blue)),
                      SelectionWeight(r1, Rgb8(red, 0, blue)))
                << red << ", " << blue;
        }
    }
}

TEST(SelectionWeight, SaturationOffsetsWrapInIntegerFormats) {
    RangeSelectionSettings s = FullRange();
    s.saturation_start = 200 * kInv255;
    s.saturation_offset = 0.25;
    // The saturation band wraps to 0.034..0.25. The first pixel has 26 / 230 = 0.113; full
    // saturation is above the band, and grey tried as 1.0 is too.
    const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
    EXPECT_EQ(SelectionWeight(ranges, Rgb8(128, 102, 102)), 1.0) << "saturation 0.11";
    EXPECT_EQ(SelectionWeight(ranges, Rgb8(255, 0, 0)), 0.0) << "saturation 1";
    EXPECT_EQ(SelectionWeight(ranges, Rgb8(90, 90, 90)), 0.0) << "saturation 0";
}

TEST(SelectionWeight, CurveShapesOverAFullHueRange) {
    // Float pixel (0.5, 1, 0) has hue 1.5/6 = 0.25; lightness 0.5 and saturation 1 are gated only.
    const PixelARGBFloat pixel = RgbF(0.5f, 1.0f, 0.0f);
    const double hue = ((0.0 - 0.5) / 1.0 + 2.0) * kSixth;
    // The widened scale makes t about 0.2499975, slightly less than the hue of 0.25.
    const double t = (hue - 0.0) * (1.0 / (1.00001 - 0.0));
    struct Case {
        double climax, soften;
        // The value raised to the power: t / peak up to the peak, and 1 - (t - peak) / (1 - peak)
        // beyond it, with peak = (climax + 1) / 2.
        double x;
    };
    // Climax -0.5 puts the peak at 0.25, so t is still just on the rising side. Climax -0.6 puts
    // it at 0.2, and x falls to about 1 - 0.05 / 0.8 = 0.9375.
    const Case cases[] = {
        {0.0, 1.0, t / 0.5},
        {0.0, 2.0, t / 0.5},
        {0.0, 0.5, t / 0.5},
        {1.0, 1.0, t / 1.0},                         // rises to the upper bound
        {-1.0, 1.0, 1.0 - (t - 0.0) / (1.0 - 0.0)},  // falls from the lower bound
        {-0.5, 3.0, t / 0.25},
        {-0.6, 3.0, 1.0 - (t - (-0.6 + 1.0) * 0.5) / (1.0 - (-0.6 + 1.0) * 0.5)},
        {0.8, 1.7, t / ((0.8 + 1.0) * 0.5)},
    };
    for (const Case& c : cases) {
        RangeSelectionSettings s = FullRange();
        s.hue_climax = c.climax;
        s.hue_soften = c.soften;
        const double weight = SelectionWeight(PrepareRanges<PixelARGBFloat>(s), pixel);
        // The expected weight uses the same power function, so this checks the position on the
        // curve and the exponent, not the power itself.
        EXPECT_EQ(weight, 1.0 * CorrectlyRoundedPow(c.x, c.soften)) << c.climax << " " << c.soften;
    }
    // Peak at the upper bound: a value exactly there gets the full weight.
    RangeSelectionSettings rising = FullRange();
    // The peak is at 1 and float lightness has scale 1, so the weight equals the lightness. At
    // white the falling formula would divide 0 by 0; the expected 1 rules that out.
    rising.lightness_soften = 1.0;
    const SelectionRanges rise = PrepareRanges<PixelARGBFloat>(rising);
    EXPECT_EQ(SelectionWeight(rise, RgbF(1.0f, 1.0f, 1.0f)), 1.0);
    EXPECT_EQ(SelectionWeight(rise, RgbF(0.25f, 0.25f, 0.25f)), 0.25);

    RangeSelectionSettings linear = FullRange();
    linear.hue_climax = 0.0;
    linear.hue_soften = 1.0;
    const double weight = SelectionWeight(PrepareRanges<PixelARGBFloat>(linear), pixel);
    // Widening leaves the weight at about 0.499995 rather than a clean half.
    EXPECT_LT(weight, 0.5);
    EXPECT_GT(weight, 0.49999);
}

TEST(SelectionWeight, ChannelFactorsMultiplyInHueSaturationLightnessOrder) {
    RangeSelectionSettings s = FullRange();
    s.hue_climax = 1.0;
    s.hue_soften = 1.0;
    s.saturation_climax = -1.0;
    s.saturation_soften = 2.0;
    s.lightness_climax = 1.0;  // float lightness: t = L
    s.lightness_soften = 0.5;
    const PixelBGRAFloat pixel = MakePixel<PixelBGRAFloat>(0.6f, 0.2f, 0.3f, 1.0f);
    // The channels are floats widened to double, so the expected arithmetic must start from 0.6f
    // and not from 0.6.
    const double r = static_cast<double>(0.6f);
    const double g = static_cast<double>(0.2f);
    const double b = static_cast<double>(0.3f);
    const double d = r - g;
    // Green minus blue is negative, so 6 is added: -0.25 + 6 = 5.75, a hue of about 0.958.
    // Lightness is 0.4 and saturation 0.5.
    const double hue = ((g - b) / d + 6.0) * kSixth;
    const double lightness = (r + g) * 0.5;
    const double saturation = d / (r + g);
    const double scale = 1.0 / 1.00001;
    // Floating-point products depend on their order in the last bits, so the factors are applied
    // one at a time: about 0.958 for hue, 0.25 for saturation and 0.632 for lightness, together
    // about 0.152.
    double expected = 1.0;
    expected = expected * CorrectlyRoundedPow(hue * scale / 1.0, 1.0);
    expected = expected * CorrectlyRoundedPow(1.0 - (saturation * scale - 0.0) / (1.0 - 0.0), 2.0);
    expected = expected * CorrectlyRoundedPow(lightness * 1.0 / 1.0, 0.5);
    EXPECT_EQ(SelectionWeight(PrepareRanges<PixelBGRAFloat>(s), pixel), expected);
}

TEST(SelectionWeight, WrappedValuesKeepTheExtraTurnForTheCurve) {
    // Hue 0..50 thirty degrees down: 0.917 .. 1.113; red (hue 0) is tested and weighed as 1.0.
    RangeSelectionSettings s = FullRange();
    s.hue_end = 50 * kInv255;
    s.hue_offset = -1.0 / 12;
    s.hue_climax = 0.0;
    s.hue_soften = 1.0;
    const double lower = (0.0 + -1.0 / 12) - -1.0;
    const double upper = (50 * kInv255 + -1.0 / 12) - -1.0;
    // Red uses its moved value of 1.0: (1 - 0.917) / 0.196 gives t = 0.425, and x = 0.85 on the
    // rising side. With the original hue of 0, t would be about -4.7 and the curve meaningless.
    const double t = (1.0 - lower) * (1.0 / (upper - lower));
    const double x = t < 0.5 ? t / 0.5 : 1.0 - (t - 0.5) / (1.0 - 0.5);
    EXPECT_EQ(SelectionWeight(PrepareRanges<PixelARGB8>(s), Rgb8(255, 0, 0)),
              CorrectlyRoundedPow(x, 1.0));
    EXPECT_GT(x, 0.0);
}

TEST(SelectionWeight, StartEqualToEndPassesOnlyTheBoundItself) {
    struct Case {
        double climax, soften;
        double expected;
    };
    // At zero width the scale is 1 and the bound itself has t = 0. With a peak above 0 that gives
    // x = 0 and no weight; with the peak at 0 it gives x = 1 and full weight.
    const Case cases[] = {
        {0.0, 0.0, 1.0},  // a hard range
        {0.0, 1.0, 0.0},  // peak above 0: the bound is the foot of the curve
        {1.0, 2.0, 0.0},
        {-1.0, 1.0, 1.0},  // peak at the bound itself
    };
    for (const Case& c : cases) {
        RangeSelectionSettings s = FullRange();
        s.hue_start = s.hue_end = 0.0;
        s.hue_climax = c.climax;
        s.hue_soften = c.soften;
        const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
        EXPECT_EQ(ranges.hue.scale, 1.0);
        EXPECT_EQ(SelectionWeight(ranges, Rgb8(255, 0, 0)), c.expected)
            << c.climax << " " << c.soften;
        // Grey reports hue 0, so it passes or fails together with pure red.
        EXPECT_EQ(SelectionWeight(ranges, Rgb8(128, 128, 128)), c.expected);
        // One step of green moves hue to about 0.00065 and one step of blue to about 0.99935.
        // Neither equals the bound, so both are rejected.
        EXPECT_EQ(SelectionWeight(ranges, Rgb8(255, 1, 0)), 0.0);
        EXPECT_EQ(SelectionWeight(ranges, Rgb8(255, 0, 1)), 0.0);
    }
}

TEST(SelectionWeight, ExponentsOfZeroOrLessOnlyGate) {
    // Taking the power anyway would spoil the weight: a negative exponent turns a curve value
    // below 1 into a factor above 1.
    for (const double soften : {0.0, -1.0, -0.5}) {
        RangeSelectionSettings s = FullRange();
        s.hue_climax = 0.0;
        s.hue_soften = soften;
        s.saturation_climax = 0.3;
        s.saturation_soften = soften;
        // This pixel is inside the ranges but away from both peaks. Its hue of 0.0625 has a curve
        // value near 0.125, which an exponent of -1 would turn into about 8.
        EXPECT_EQ(SelectionWeight(PrepareRanges<PixelARGB8>(s), Rgb8(200, 100, 40)), 1.0) << soften;
    }
}

TEST(SelectionWeight, ReadsOnlyColourWhateverTheLayoutOrAlpha) {
    RangeSelectionSettings s = FullRange();
    s.hue_start = 10 * kInv255;
    s.hue_end = 120 * kInv255;
    s.hue_climax = 0.2;
    s.hue_soften = 1.5;
    s.lightness_climax = -0.3;
    s.lightness_soften = 0.7;
    const SelectionRanges ranges = PrepareRanges<PixelARGB8>(s);
    // The hue is (50 / 160 + 2) / 6 = 0.385, inside the band of 0.039 to 0.471.
    const double reference = SelectionWeight(ranges, MakePixel<PixelARGB8>(40, 200, 90, 255));
    // A reference strictly between 0 and 1 shows that the curves are at work, so the comparisons
    // below are not just matching a gate.
    EXPECT_GT(reference, 0.0);
    EXPECT_LT(reference, 1.0);
    // Alpha 0 gives the same weight, because SelectionWeight does not multiply colour by alpha.
    // Transparent pixels count as black only if PremultiplySelectionSource has been applied first.
    for (int alpha : {0, 1, 128, 255}) {
        EXPECT_EQ(SelectionWeight(ranges, MakePixel<PixelARGB8>(40, 200, 90, alpha)), reference);
        EXPECT_EQ(SelectionWeight(ranges, MakePixel<PixelBGRA8>(40, 200, 90, alpha)), reference);
    }
}

}  // namespace
