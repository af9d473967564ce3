// The tool's pieces that need no module: option words, frame patterns, the 16-bit depth
// mapping, the progress line, atomic outputs and the eyedropper's ranges.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "cli/atomic_output.h"
#include "cli/cli_error.h"
#include "cli/depth_mapping.h"
#include "cli/frame_pattern.h"
#include "cli/hsl_sample.h"
#include "cli/option_words.h"
#include "cli/progress_bar.h"
#include "cli_test_support.h"

namespace chromasift_cli {
namespace {

TEST(OptionWordTest, RegisteredNamesBecomeOptionWords) {
    const struct {
        const char* name;
        const char* word;
    } cases[] = {
        {"hue start", "hue-start"},
        {"alternative selection layer", "alternative-selection-layer"},
        {"selection only", "selection-only"},
        {"-> Lightness...", "lightness"},
        {"  Two  Spaces ", "two-spaces"},
        {"a_b/c", "a-b-c"},
        {"", ""},
        {"...", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OptionWord(c.name), c.word) << c.name;
    }
}

TEST(FramePatternTest, ExpandsHashesAndPrintfPatterns) {
    const struct {
        const char* path;
        long frame;
        const char* expanded;
    } cases[] = {
        {"shot.####.png", 7, "shot.0007.png"},
        {"shot.#.png", 12, "shot.12.png"},
        {"shot.##.png", 12345, "shot.12345.png"},
        {"dir/f_%04d.exr", 42, "dir/f_0042.exr"},
        {"f%d.tif", 3, "f3.tif"},
        {"a#b#.png", 5, "a5b#.png"},  // the first pattern counts, the rest is literal
    };
    for (const auto& c : cases) {
        const auto pattern = FramePattern::Find(c.path);
        ASSERT_TRUE(pattern.has_value()) << c.path;
        EXPECT_EQ(pattern->Expand(c.frame), c.expanded) << c.path;
    }
    for (const char* plain : {"plain.png", "100%.png", "%s.png", "%0.png"}) {
        EXPECT_FALSE(FramePattern::Find(plain).has_value()) << plain;
    }
}

TEST(FramePatternTest, FrameRangesAndTheirErrors) {
    const FrameRange range = ParseFrameRange("3-10");
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 10);
    EXPECT_EQ(range.Count(), 8);
    EXPECT_EQ(ParseFrameRange("5").Count(), 1);
    for (const char* bad : {"", "a-b", "10-3", "-3", "3-", "1-2-3", "1.5-3", " 1-3", "+1-3"}) {
        try {
            ParseFrameRange(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const CliError& error) {
            EXPECT_NE(std::string(error.what()).find("--frames"), std::string::npos);
        }
    }
}

TEST(DepthMappingTest, WhiteAndHalvesRoundUp) {
    EXPECT_EQ(FileToHost16(65535), 32768);
    EXPECT_EQ(HostToFile16(32768), 65535);
    EXPECT_EQ(FileToHost16(0), 0);
    EXPECT_EQ(HostToFile16(0), 0);
    // 16384 x 65535 / 32768 = 32767.5 exactly: the half goes up.
    EXPECT_EQ(HostToFile16(16384), 32768);
    // 1 x 32768 / 65535 is just above a half.
    EXPECT_EQ(FileToHost16(1), 1);
    // Host values above white saturate in the file.
    EXPECT_EQ(HostToFile16(49152), 65535);
    EXPECT_EQ(HostToFile16(65535), 65535);
}

TEST(DepthMappingTest, EveryHostValueSurvivesAFileRoundTrip) {
    for (int h = 0; h <= 32768; ++h) {
        ASSERT_EQ(FileToHost16(HostToFile16(std::uint16_t(h))), h) << h;
    }
    // And a file value comes back to the nearest value the host can hold.
    for (int v = 0; v <= 65535; ++v) {
        const int back = HostToFile16(FileToHost16(std::uint16_t(v)));
        ASSERT_LE(std::abs(back - v), 1) << v;
    }
}

TEST(ProgressBarTest, LineShowsFramesAndRate) {
    EXPECT_EQ(ProgressBar::Line(0, 4, 0.0, 8), "[        ] 0/4 frames");
    EXPECT_EQ(ProgressBar::Line(2, 4, 0.5, 8), "[####    ] 2/4 frames  4.0 fps");
    EXPECT_EQ(ProgressBar::Line(9, 4, 1.0, 4), "[####] 4/4 frames  4.0 fps");
}

TEST(AtomicOutputTest, AppearsOnlyWhenCommitted) {
    cli_test::ScratchDirectory dir;
    const std::string target = dir / "out.png";
    {
        AtomicOutput output(target);
        EXPECT_EQ(std::filesystem::path(output.TemporaryPath()).parent_path(), dir.Path());
        EXPECT_EQ(std::filesystem::path(output.TemporaryPath()).extension(), ".png");
        std::ofstream(output.TemporaryPath()) << "half";
        // Dropped without commit: nothing stays.
    }
    EXPECT_TRUE(cli_test::ListDirectory(dir.Path()).empty());

    std::ofstream(target) << "old";
    {
        AtomicOutput output(target);
        std::ofstream(output.TemporaryPath()) << "new";
        output.Commit();
    }
    EXPECT_EQ(cli_test::ListDirectory(dir.Path()), std::vector<std::string>{"out.png"});
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
}

PixelHsl Hued(double hue_degrees, double saturation = 1.0, double lightness = 0.5) {
    return {hue_degrees / 360.0 - std::floor(hue_degrees / 360.0), saturation, lightness, 0.5};
}

// The hue band as the effect reads it: lower = start/255 + offset, moved into 0..1.
bool BandHolds(const SampledRanges& r, double hue_degrees) {
    double lower = r.hue_start / 255.0 + r.hue_offset / 360.0;
    double upper = r.hue_end / 255.0 + r.hue_offset / 360.0;
    const double turns = std::floor(lower);
    lower -= turns;
    upper -= turns;
    const double v = hue_degrees / 360.0;
    return v >= lower ? v <= upper : v + 1.0 < upper;
}

TEST(SampleRangesTest, HueBandFollowsTheCircle) {
    const struct {
        const char* what;
        std::vector<double> hues;
        std::vector<double> outside;
    } cases[] = {
        {"plain band", {100, 110, 120}, {90, 130, 0}},
        {"across red", {350, 355, 5, 10}, {340, 20, 180}},
        {"one red hue", {0, 0}, {5, 355}},
        {"just below red", {357, 359}, {3, 350}},
    };
    for (const auto& c : cases) {
        std::vector<PixelHsl> pixels;
        for (double h : c.hues) {
            pixels.push_back(Hued(h));
        }
        const SampledRanges ranges = SampleRanges(pixels, false);
        ASSERT_FALSE(ranges.all_hues) << c.what;
        EXPECT_LE(ranges.hue_start, ranges.hue_end) << c.what;
        for (double h : c.hues) {
            EXPECT_TRUE(BandHolds(ranges, h)) << c.what << " misses " << h;
        }
        for (double h : c.outside) {
            EXPECT_FALSE(BandHolds(ranges, h)) << c.what << " takes " << h;
        }
    }
}

TEST(SampleRangesTest, GreyPixelsShapeOnlySaturationAndLightness) {
    std::vector<PixelHsl> pixels = {Hued(200, 0.8, 0.4), {0.0, 0.0, 0.9, 0.0}};
    const SampledRanges ranges = SampleRanges(pixels, false);
    EXPECT_EQ(ranges.hued_pixels, 1);
    EXPECT_TRUE(BandHolds(ranges, 200));
    EXPECT_FALSE(BandHolds(ranges, 0));  // the grey's hue 0 does not widen the band
    EXPECT_DOUBLE_EQ(ranges.saturation_start, 0.0);
    EXPECT_DOUBLE_EQ(ranges.saturation_end, 0.8 * 255 + kSampleMargin);
    EXPECT_DOUBLE_EQ(ranges.lightness_start, 0.4 * 255 - kSampleMargin);
    EXPECT_DOUBLE_EQ(ranges.lightness_end, 0.9 * 255 + kSampleMargin);

    const SampledRanges all_grey = SampleRanges({{0.0, 0.0, 0.5, 0.0}}, false);
    EXPECT_TRUE(all_grey.all_hues);
    EXPECT_EQ(all_grey.hue_start, 0.0);
    EXPECT_EQ(all_grey.hue_end, 255.0);

    // Hues all round the circle have no band.
    const SampledRanges spread = SampleRanges({Hued(0), Hued(120), Hued(240)}, false);
    EXPECT_TRUE(spread.all_hues);
}

TEST(SampleRangesTest, FloatLightnessKeepsSuperWhite) {
    const std::vector<PixelHsl> pixels = {{0.0, 0.0, 2.0, 0.0}};
    EXPECT_DOUBLE_EQ(SampleRanges(pixels, true).lightness_end, 2.0 * 255 + kSampleMargin);
    EXPECT_DOUBLE_EQ(SampleRanges(pixels, false).lightness_end, 255.0);
}

}  // namespace
}  // namespace chromasift_cli
