// The 8-bit kernels work pixels out in single precision and take a result only where an error
// bound proves it; these tests put pixels where that proof is tight: hue, saturation and
// lightness exactly at, just inside and just outside every range bound and curve peak, and
// footage whose stored channels fall at or next to an integer. Every vector level must write the
// scalar reference's bytes there, and must still take its fast path for nearly every pixel of
// noise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/pixel_formats.h"
#include "engine/prepare_ranges.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_kernels.h"
#include "engine/simd/simd_level.h"

namespace {

constexpr double kUnit = 1.0 / 255.0;  // a parameter step: starts and ends are on this grid
constexpr double kDegree = 1.0 / 360.0;

std::vector<SimdLevel> VectorLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::kSse2, SimdLevel::kAvx2}) {
        if (UsableSimdLevel(level) == level) {
            levels.push_back(level);
        }
    }
    return levels;
}

// An opaque colour, with the exact hue (turns), saturation and lightness of its channels, worked
// out from the integers (the double arithmetic under test only approximates these).
struct Colour {
    int red, green, blue;
    double hue, saturation, lightness;
};

Colour MakeColour(int r, int g, int b) {
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int d = max - min;
    const int sum = max + min;
    Colour c{r, g, b, 0.0, 0.0, sum / 510.0};
    if (d != 0) {
        c.saturation = static_cast<double>(d) / (sum > 255 ? 510 - sum : sum);
        double sixths;  // ties go to red, then green
        if (r == max) {
            sixths = static_cast<double>(g - b) / d;
            if (sixths < 0.0) {
                sixths += 6.0;
            }
        } else if (g == max) {
            sixths = static_cast<double>(b - r) / d + 2.0;
        } else {
            sixths = static_cast<double>(r - g) / d + 4.0;
        }
        c.hue = sixths / 6.0;
    }
    return c;
}

// Every hue an 8-bit colour has: each difference d = max - min, numerator and branch of the hue
// (red, green or blue largest, ties included), at a spread of minimums; and every pair of largest
// and smallest channel (every saturation and lightness), as greys, ties and mixed colours.
const std::vector<Colour>& Candidates() {
    static const std::vector<Colour> colours = [] {
        std::vector<Colour> all;
        for (int d = 1; d <= 255; ++d) {
            for (int n = -d; n <= d; ++n) {
                const int min = (d * 7 + (n + 256) * 13) % (256 - d);
                const int max = min + d;
                const int mid = min + (n < 0 ? -n : n);
                // Red largest: green - blue = n; green largest: blue - red = n; blue: red - green.
                all.push_back(n >= 0 ? MakeColour(max, mid, min) : MakeColour(max, min, mid));
                if (mid < max || n >= 0) {
                    all.push_back(n >= 0 ? MakeColour(min, max, mid) : MakeColour(mid, max, min));
                }
                if (mid < max) {
                    all.push_back(n >= 0 ? MakeColour(mid, min, max) : MakeColour(min, mid, max));
                }
            }
        }
        for (int max = 0; max <= 255; ++max) {
            for (int min = 0; min <= max; ++min) {
                all.push_back(MakeColour(max, min, min));
                all.push_back(MakeColour(min, (max + min) / 2, max));
            }
        }
        return all;
    }();
    return colours;
}

// Where a channel's result can change: its bounds, the bound one turn down (a value tried one
// turn up), and the curve's peak.
std::vector<double> CriticalValues(const ChannelRange& r) {
    std::vector<double> values{r.lower, r.upper, r.upper - 1.0};
    if (r.exponent > 0.0 && r.scale > 0.0) {
        const double peak = r.lower + r.peak / r.scale;
        values.push_back(peak);
        values.push_back(peak - 1.0);
    }
    return values;
}

bool Near(double value, const std::vector<double>& critical, double distance) {
    for (double c : critical) {
        if (std::fabs(value - c) <= distance) {
            return true;
        }
    }
    return false;
}

// The candidates whose hue, saturation or lightness lies within distance of a critical value of
// its range: at it (exact ties of the integers with a bound), just inside and just outside; and
// those within two steps of 0 or 1, the values the kernels know exactly without arithmetic.
std::vector<Colour> NearCritical(const SelectionRanges& ranges, double distance) {
    const std::vector<double> hue = CriticalValues(ranges.hue);
    const std::vector<double> saturation = CriticalValues(ranges.saturation);
    const std::vector<double> lightness = CriticalValues(ranges.lightness);
    const std::vector<double> ends{0.0, 1.0};
    constexpr double kTwoSteps = 2.0 / 510.0;
    std::vector<Colour> near;
    for (const Colour& c : Candidates()) {
        if (Near(c.hue, hue, distance) || Near(c.saturation, saturation, distance) ||
            Near(c.lightness, lightness, distance) || Near(c.saturation, ends, kTwoSteps) ||
            Near(c.lightness, ends, kTwoSteps)) {
            near.push_back(c);
        }
    }
    return near;
}

template <class Pixel>
Pixel MakePixel(int r, int g, int b, int a) {
    Pixel p;
    p.Red() = static_cast<std::uint8_t>(r);
    p.Green() = static_cast<std::uint8_t>(g);
    p.Blue() = static_cast<std::uint8_t>(b);
    p.Alpha() = static_cast<std::uint8_t>(a);
    return p;
}

template <class Pixel>
std::string Bytes(const Pixel& pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", pixel.channels[0], pixel.channels[1],
                  pixel.channels[2], pixel.channels[3]);
    return text;
}

struct SettingCase {
    const char* name;
    RangeSelectionSettings settings;
};

// Start and end on the parameter grid, as the effect passes them; the other channels take all.
RangeSelectionSettings Band(int hue_start, int hue_end, int saturation_start, int saturation_end,
                            int lightness_start, int lightness_end) {
    RangeSelectionSettings s;
    s.hue_start = hue_start * kUnit;
    s.hue_end = hue_end * kUnit;
    s.saturation_start = saturation_start * kUnit;
    s.saturation_end = saturation_end * kUnit;
    s.lightness_start = lightness_start * kUnit;
    s.lightness_end = lightness_end * kUnit;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    return s;
}

RangeSelectionSettings Softened(RangeSelectionSettings s, double hue, double saturation = 0.0,
                                double lightness = 0.0) {
    s.hue_soften = hue;
    s.saturation_soften = saturation;
    s.lightness_soften = lightness;
    return s;
}

RangeSelectionSettings Climax(RangeSelectionSettings s, double climax) {
    s.hue_climax = s.saturation_climax = s.lightness_climax = climax;
    return s;
}

RangeSelectionSettings Offsets(RangeSelectionSettings s, int hue, int saturation, int lightness) {
    s.hue_offset = hue * kDegree;
    s.saturation_offset = saturation * kDegree;
    s.lightness_offset = lightness * kDegree;
    return s;
}

// Saturation or lightness from just below 1 to 1 (off the parameter grid): 1 passes, the values
// a step below it do not.
RangeSelectionSettings AtTheTop(RangeSelectionSettings s, bool lightness) {
    (lightness ? s.lightness_start : s.saturation_start) = 0.999;
    return s;
}

RangeSelectionSettings SelectionOnly(RangeSelectionSettings s) {
    s.selection_only = true;
    return s;
}

// Hard and soft bands, wrapping ones, ranges ending at the top of a turn, empty-width ones, every
// climax corner, the exponents the fast path knows (1, 2) and one it does not (1.5), and curves
// on saturation and lightness (the table's case).
std::vector<SettingCase> SettingCases() {
    const RangeSelectionSettings reds = Band(0, 30, 100, 255, 0, 255);
    return {
        {"hard red band", reds},
        {"soft red band", Softened(reds, 1.0)},
        {"soft red band as grey", SelectionOnly(Softened(reds, 1.0))},
        {"squared red band, climax 0", Climax(Softened(reds, 2.0), 0.0)},
        {"greens, climax -1", Climax(Softened(Band(85, 170, 0, 255, 0, 255), 1.0), -1.0)},
        {"greens, climax 0.3", Climax(Softened(Band(60, 170, 30, 220, 0, 255), 1.0), 0.3)},
        {"hue ending at the top", Softened(Band(230, 255, 0, 255, 0, 255), 1.0)},
        {"hue from one step up", Softened(Band(1, 40, 0, 255, 0, 255), 1.0)},
        {"hue wrapping past the top",
         Offsets(Softened(Band(200, 255, 0, 255, 0, 255), 1.0), 30, 0, 0)},
        {"hue just past the top", Offsets(Band(200, 255, 0, 255, 0, 255), 2, 0, 0)},
        {"hue wrapped by a quarter turn",
         Offsets(Softened(Band(200, 255, 0, 255, 0, 255), 1.0), 90, 0, 0)},
        {"hue of empty width", Band(85, 85, 0, 255, 0, 255)},
        {"saturation band", Band(0, 255, 37, 200, 0, 255)},
        {"saturation wrapped", Offsets(Band(0, 255, 150, 250, 0, 255), 0, 90, 0)},
        {"saturation from 1", Band(0, 255, 255, 255, 0, 255)},
        {"saturation one step short of 1", Band(0, 255, 0, 254, 0, 255)},
        {"saturation at the very top", AtTheTop(Band(0, 255, 0, 255, 0, 255), false)},
        {"lightness band", Band(0, 255, 0, 255, 64, 191)},
        {"lightness wrapped, as grey",
         SelectionOnly(Offsets(Band(0, 255, 0, 255, 128, 255), 0, 0, 180))},
        {"lightness at white", Band(0, 255, 0, 255, 255, 255)},
        {"lightness one step short of white", Band(0, 255, 0, 255, 0, 254)},
        {"lightness at the very top", AtTheTop(Band(0, 255, 0, 255, 0, 255), true)},
        {"hue one step short of a turn", Band(0, 254, 0, 255, 0, 255)},
        {"soft everything", Softened(Band(0, 255, 0, 255, 0, 255), 1.0, 1.0, 1.0)},
        {"soft saturation and lightness, hard hue band",
         Climax(Softened(Band(10, 60, 50, 255, 20, 230), 0.0, 2.0, 1.0), 0.0)},
        {"an exponent without a fast path", Softened(reds, 1.5)},
    };
}

template <class Pixel>
class CertifiedRow8BitTest : public ::testing::Test {};

using EightBitPixels = ::testing::Types<PixelARGB8, PixelBGRA8>;
struct PixelNames {
    template <class Pixel>
    static std::string GetName(int) {
        return std::is_same_v<Pixel, PixelARGB8> ? "ARGB8" : "BGRA8";
    }
};
TYPED_TEST_SUITE(CertifiedRow8BitTest, EightBitPixels, PixelNames);

// Runs the span through the scalar kernel and every vector level, with the render's table where
// the settings want one and without; returns the first difference, or an empty string.
template <class Pixel>
std::string Compare(const SelectionRanges& ranges, bool selection_only,
                    const std::vector<Pixel>& selection, const std::vector<Pixel>& footage) {
    const std::int32_t count = static_cast<std::int32_t>(selection.size());
    SelectionRowSpan<Pixel> span;
    span.ranges = &ranges;
    span.selection_only = selection_only;
    span.selection = selection.data();
    span.footage = footage.data();
    span.count = count;
    std::vector<Pixel> expected(selection.size());
    std::vector<Pixel> actual(selection.size());
    span.output = expected.data();
    SelectionRowScalar<Pixel>(span);
    std::unique_ptr<SaturationLightnessTable> table = SaturationLightnessTable::Create(ranges);
    const SaturationLightnessTable* const tables[] = {table.get(), nullptr};
    for (SimdLevel level : VectorLevels()) {
        for (const SaturationLightnessTable* with : tables) {
            span.table = with;
            span.output = actual.data();
            SelectionRowKernelFor<Pixel>(level)(span);
            for (std::int32_t x = 0; x < count; ++x) {
                if (std::memcmp(&actual[x], &expected[x], sizeof(Pixel)) != 0) {
                    return std::string(SimdLevelName(level)) + (with ? " with table" : "") +
                           ", pixel " + std::to_string(x) + ": selection " + Bytes(selection[x]) +
                           ", footage " + Bytes(footage[x]) + ", scalar " + Bytes(expected[x]) +
                           ", vector " + Bytes(actual[x]);
                }
            }
        }
    }
    return {};
}

// Pixels whose hue, saturation or lightness lies within 2^-12 of a bound or peak, the input its
// own selection source.
TYPED_TEST(CertifiedRow8BitTest, PixelsAtEveryBoundAndPeakGetTheScalarBytes) {
    using Pixel = TypeParam;
    for (const SettingCase& c : SettingCases()) {
        const SelectionRanges ranges = PrepareRangesInteger(c.settings);
        const std::vector<Colour> near = NearCritical(ranges, 0x1p-12);
        ASSERT_GT(near.size(), 50u) << c.name;
        std::vector<Pixel> pixels;
        for (const Colour& colour : near) {
            pixels.push_back(MakePixel<Pixel>(colour.red, colour.green, colour.blue, 255));
        }
        const std::string difference =
            Compare<Pixel>(ranges, c.settings.selection_only, pixels, pixels);
        EXPECT_TRUE(difference.empty()) << c.name << ": " << difference;
    }
}

// The selection from colours near the bounds, the footage from a sweep of every channel value at
// alphas whose products with the channels land on and next to whole numbers (multiples of 3, 5,
// 17 and 85 meet 255): the stored channels' truncation boundaries.
TYPED_TEST(CertifiedRow8BitTest, FootageAtTruncationBoundariesGetsTheScalarBytes) {
    using Pixel = TypeParam;
    const int alphas[] = {255, 254, 170, 128, 85, 51, 17, 15, 3, 1, 0};
    for (const SettingCase& c : SettingCases()) {
        const SelectionRanges ranges = PrepareRangesInteger(c.settings);
        std::vector<Colour> near = NearCritical(ranges, 0x1p-9);
        // A sample of them (every one against every footage value would be millions).
        std::mt19937 random(11);
        std::shuffle(near.begin(), near.end(), random);
        near.resize(std::min<std::size_t>(near.size(), 48));
        std::vector<Pixel> selection;
        std::vector<Pixel> footage;
        for (const Colour& colour : near) {
            for (int alpha : alphas) {
                for (int v = 0; v < 256; ++v) {
                    selection.push_back(
                        MakePixel<Pixel>(colour.red, colour.green, colour.blue, 255));
                    footage.push_back(MakePixel<Pixel>(v, 255 - v, (v * 37) & 255, alpha));
                }
            }
        }
        const std::string difference =
            Compare<Pixel>(ranges, c.settings.selection_only, selection, footage);
        EXPECT_TRUE(difference.empty()) << c.name << ": " << difference;
    }
}

// Half-transparent selection pixels: their channels are premultiplied (truncated) before the
// hue is taken, which moves them onto other bounds.
TYPED_TEST(CertifiedRow8BitTest, PremultipliedSelectionNearTheBoundsGetsTheScalarBytes) {
    using Pixel = TypeParam;
    std::mt19937 random(5);
    for (const SettingCase& c : SettingCases()) {
        const SelectionRanges ranges = PrepareRangesInteger(c.settings);
        std::vector<Pixel> selection;
        for (const Colour& colour : NearCritical(ranges, 0x1p-10)) {
            const int alpha = std::uniform_int_distribution<int>(1, 254)(random);
            selection.push_back(MakePixel<Pixel>(colour.red, colour.green, colour.blue, alpha));
        }
        const std::string difference =
            Compare<Pixel>(ranges, c.settings.selection_only, selection, selection);
        EXPECT_TRUE(difference.empty()) << c.name << ": " << difference;
    }
}

// The certificate must leave few pixels to the exact arithmetic, or the fast path is in name
// only: on opaque noise, the soft red band and the hard one.
TYPED_TEST(CertifiedRow8BitTest, NoiseMostlyTakesTheFastPath) {
    using Pixel = TypeParam;
    std::mt19937 random(3);
    std::vector<Pixel> pixels(4096);
    for (Pixel& p : pixels) {
        p = MakePixel<Pixel>(static_cast<int>(random() & 255), static_cast<int>(random() & 255),
                             static_cast<int>(random() & 255), 255);
    }
    const RangeSelectionSettings reds = Band(0, 30, 100, 255, 0, 255);
    for (const RangeSelectionSettings& settings : {reds, Softened(reds, 1.0)}) {
        const SelectionRanges ranges = PrepareRangesInteger(settings);
        for (SimdLevel level : VectorLevels()) {
            std::vector<Pixel> output(pixels.size());
            std::int64_t exact = 0;
            SelectionRowSpan<Pixel> span;
            span.ranges = &ranges;
            span.selection = pixels.data();
            span.footage = pixels.data();
            span.output = output.data();
            span.count = static_cast<std::int32_t>(pixels.size());
            span.exact_pixels = &exact;
            SelectionRowKernelFor<Pixel>(level)(span);
            EXPECT_LT(exact, span.count / 100) << SimdLevelName(level);
        }
    }
}

}  // namespace
