// The pieces of the tool's pictures: the review sheet's layout at every frame size, axis ticks,
// where a channel's range lies, the font and the text drawn with it, and the settings in words
// (read from the loaded module's parameters).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "cli/axis_ticks.h"
#include "cli/channel_bounds.h"
#include "cli/cli_error.h"
#include "cli/effect_session.h"
#include "cli/module_path.h"
#include "cli/picture_font.h"
#include "cli/picture_text.h"
#include "cli/review_sheet_layout.h"
#include "cli/settings_text.h"
#include "cli_test_support.h"

namespace chromasift_cli {
namespace {

// Right and bottom edges are exclusive, and shared edges count as inside.
bool Inside(const SheetRect& inner, const SheetRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rectangles that only touch do not overlap; a label standing
// directly on its panel passes.
bool Overlap(const SheetRect& a, const SheetRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(ReviewSheetLayoutTest, SmallFramesGrowBigOnesShrink) {
    // The expected sizes keep the frame's proportions. A large frame is fitted into 960 x 540: for
    // 1080 x 1920 the height gives 540 / 1920, and 1080 times that is 303.75, rounded to 304.
    // Enlargement stays 1 for frames that shrink.
    const struct {
        int width, height;
        int image_width, image_height, enlargement;
    } cases[] = {
        {1, 1, 8, 8, 8},            // the smallest frame: 8x, not the panel's width
        {4, 2, 32, 16, 8},          //
        {40, 30, 320, 240, 8},      //
        {160, 90, 320, 180, 2},     // whole factors only
        {480, 200, 480, 200, 1},    // between: as it is
        {960, 540, 960, 540, 1},    //
        {1920, 1080, 960, 540, 1},  // HD and 4K: half and quarter size
        {3840, 2160, 960, 540, 1},  //
        {7680, 4320, 960, 540, 1},  //
        {1080, 1920, 304, 540, 1},  // portrait: the height decides
        {3840, 12, 960, 3, 1},      // a strip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ReviewSheetLayout layout(c.width, c.height);
        // The three lines asked for here are the 3 in the caption height check below.
        layout.PlaceCaption(3);
        EXPECT_EQ(layout.image_width, c.image_width);
        EXPECT_EQ(layout.image_height, c.image_height);
        EXPECT_EQ(layout.enlargement, c.enlargement);
        EXPECT_LE(layout.width, 2 * 1920);
        // Two panels stand side by side with a margin left, between and right. A picture narrower
        // than kMinPanelWidth still gets a panel of that width, so the sheet does not become too
        // narrow for its text.
        EXPECT_EQ(layout.width, 3 * ReviewSheetLayout::kMargin +
                                    2 * std::max(c.image_width, ReviewSheetLayout::kMinPanelWidth));
        const SheetRect sheet{0, 0, layout.width, layout.height};
        for (std::size_t panel = 0; panel < 4; ++panel) {
            EXPECT_EQ(layout.images[panel].width, c.image_width);
            EXPECT_TRUE(Inside(layout.images[panel], layout.cells[panel]));
            EXPECT_TRUE(Inside(layout.cells[panel], sheet));
            EXPECT_TRUE(Inside(layout.labels[panel], sheet));
            EXPECT_EQ(layout.labels[panel].y + layout.labels[panel].height,
                      layout.cells[panel].y);  // each label right above its panel
            EXPECT_FALSE(Overlap(layout.cells[panel], layout.caption));
            // Starting at panel + 1 compares each pair of cells once and never a cell with itself.
            for (std::size_t other = panel + 1; other < 4; ++other) {
                EXPECT_FALSE(Overlap(layout.cells[panel], layout.cells[other]));
                EXPECT_FALSE(Overlap(layout.labels[panel], layout.cells[other]));
            }
        }
        EXPECT_EQ(layout.caption.height, 3 * ReviewSheetLayout::kCaptionLineHeight);
        EXPECT_TRUE(Inside(layout.caption, sheet));
        // In whole pixels this means the caption starts at or below the bottom edge of the last
        // panel.
        EXPECT_GT(layout.caption.y, layout.cells[3].y + layout.cells[3].height - 1);
    }
}

TEST(AxisTicksTest, RoundStepsAsDenseAsTheLabelsAllow) {
    const std::vector<double> hue_steps = {30, 45, 60, 90, 180};
    const std::vector<double> scale_steps = {32, 64, 128};
    // A step fits when step times pixels_per_unit reaches the 48 pixels passed below. For hue at
    // 1.0, 45 gives only 45 pixels, so 60 is chosen. For the scale at 1.52, 32 gives 48.64 and
    // fits, but the 31 units from 224 to 255 give 47.12. Both ends are expected even when they lie
    // closer together than that, as in the last case.
    const struct {
        double top;
        const std::vector<double>* steps;
        double pixels_per_unit;
        std::vector<double> ticks;
    } cases[] = {
        {360, &hue_steps, 2.0, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}},
        {360, &hue_steps, 1.0, {0, 60, 120, 180, 240, 300, 360}},
        {255, &scale_steps, 720.0 / 255, {0, 32, 64, 96, 128, 160, 192, 224, 255}},
        // 224 lies 31 units below 255, too close at this scale: it gives way to the end.
        {255, &scale_steps, 1.52, {0, 32, 64, 96, 128, 160, 192, 255}},
        {255, &scale_steps, 0.1, {0, 255}},  // no step wide enough
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisTicks(c.top, *c.steps, c.pixels_per_unit, 48.0), c.ticks)
            << c.top << " at " << c.pixels_per_unit;
    }
}

TEST(ChannelBoundsTest, BandsAsTheEffectPreparesThem) {
    // Start and end are divided by 255, the offset by 360, and the sums are ordered. With
    // wrapping, an upper bound above 1 means that the band runs through the end of the scale: 0 to
    // 30 with offset 345 gives about 0.958 to 1.076. When both bounds pass 1, a whole turn is
    // taken off: 200 to 255 with offset 90 gives 1.034 to 1.25, then 0.034 to 0.25.
    const struct {
        const char* name;
        double start, end, offset;
        bool wraps;
        double lower, upper;
        bool whole;
    } cases[] = {
        {"plain", 100, 255, 0, true, 100 / 255.0, 1.0, false},
        {"either order", 255, 100, 0, true, 100 / 255.0, 1.0, false},
        {"offset through red", 0, 30, 345, true, 345 / 360.0, 30 / 255.0 + 345 / 360.0, false},
        {"offset past a turn", 200, 255, 90, true, 200 / 255.0 + 0.25 - 1.0, 0.25, false},
        {"negative offset", 0, 30, -90, true, 0.75, 30 / 255.0 + 0.75, false},
        {"a whole negative turn lands on 1", 0, 0, -360, true, 1.0, 1.0, false},
        {"full scale", 0, 255, 0, true, 0.0, 1.0, true},
        {"float lightness does not wrap", 300, 400, 0, false, 300 / 255.0, 400 / 255.0, false},
    };
    for (const auto& c : cases) {
        const ChannelBounds bounds = PrepareBounds(c.start, c.end, c.offset, c.wraps);
        // The bounds are sums of fractions, so they are compared with a tolerance instead of
        // exactly.
        EXPECT_NEAR(bounds.lower, c.lower, 1e-12) << c.name;
        EXPECT_NEAR(bounds.upper, c.upper, 1e-12) << c.name;
        EXPECT_EQ(bounds.whole, c.whole) << c.name;
    }
    // A wrapped bound is brought back onto the scale for drawing: 1.076 becomes 0.076. Without
    // wrapping, 1.5 has to stay beyond the end.
    EXPECT_NEAR(BoundPosition(30 / 255.0 + 345 / 360.0, true), 30 / 255.0 - 15 / 360.0, 1e-12);
    EXPECT_EQ(BoundPosition(1.5, false), 1.5);
}

TEST(PictureFontTest, FoundByNameInOrderOrRefusedClearly) {
    cli_test::ScratchDirectory dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "b" / "deep");
    fs::create_directories(dir.Path() / "a");
    // One letter of content will do, because these checks compare only names and paths.
    // DejaVuSans.ttf lies two levels down, so finding it proves that the search goes into
    // subfolders.
    std::ofstream(dir.Path() / "b" / "deep" / "DejaVuSans.ttf") << "x";
    std::ofstream(dir.Path() / "a" / "FreeSans.ttf") << "x";
    std::ofstream(dir.Path() / "LiberationSans-Regular.ttf") << "x";
    const std::vector<fs::path> folders = {dir.Path()};
    // The first name wins wherever it lies; a name's direct copy before one below.
    EXPECT_EQ(FindFontFile(folders, {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}),
              (dir.Path() / "b" / "deep" / "DejaVuSans.ttf").string());
    EXPECT_EQ(FindFontFile(folders, {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}),
              (dir.Path() / "LiberationSans-Regular.ttf").string());
    EXPECT_EQ(FindFontFile(folders, {"Missing.ttf"}), "");
    // Bold falls back to the regular face.
    EXPECT_EQ(ChoosePictureFont(FontWeight::kBold, folders),
              (dir.Path() / "b" / "deep" / "DejaVuSans.ttf").string());

    cli_test::ScratchDirectory empty;
    try {
        // One folder is empty and the other does not exist; both have to end in the same CliError.
        // Another exception type would not be caught below and would fail the test.
        ChoosePictureFont(FontWeight::kRegular, {empty.Path(), empty.Path() / "absent"});
        ADD_FAILURE() << "no font, yet one was chosen";
    } catch (const CliError& error) {
        // The message has to name the package to install and the folder searched, so that a user
        // can act on it.
        EXPECT_NE(std::string(error.what()).find("fonts-dejavu-core"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(empty.Path().string()), std::string::npos);
    }
    // The machine has the package the install script installs.
    EXPECT_EQ(fs::path(PictureFontFile(FontWeight::kRegular)).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fs::path(PictureFontFile(FontWeight::kBold)).filename(), "DejaVuSans-Bold.ttf");
}

// The box round the pixels that differ from the background, or an empty one.
SheetRect InkBox(const Picture& picture) {
    // The box starts inside out, so the first inked pixel sets all four sides. If right is still
    // -1 at the end, no pixel was inked.
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Only the first of the four components is tested, so this works for text with some
            // red in it, such as white, on a background of zero.
            if (picture.rgba[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4] !=
                0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Left and right are both inked columns, hence the + 1: columns 10 to 12 are 3 wide.
    return right < 0 ? SheetRect{} : SheetRect{left, top, right - left + 1, bottom - top + 1};
}

TEST(PictureTextTest, DrawsWhereItIsToldAndAsWideAsMeasured) {
    const TextStyle style{14, FontWeight::kRegular, 1.0, 1.0, 1.0};
    // The x of each case is the anchor: the left end, the middle or the right end of the text.
    const struct {
        TextAlign align;
        int x;
    } cases[] = {{TextAlign::kLeft, 10}, {TextAlign::kCenter, 100}, {TextAlign::kRight, 190}};
    for (const auto& c : cases) {
        Picture picture(200, 40);
        DrawText(picture, c.x, 25, "Selected footage", style, c.align);
        const SheetRect ink = InkBox(picture);
        const int width = TextWidth("Selected footage", style);
        EXPECT_NEAR(ink.width, width, 3);
        // The baseline is at y = 25; 4 pixels are left below it for letters such as the g, and 14,
        // the text size, above it.
        EXPECT_LE(ink.y + ink.height, 25 + 4);  // on the baseline (descenders aside)
        EXPECT_GE(ink.y, 25 - 14);
        // With a width of 110, centring on 100 should start at 45, and ending at 190 should start
        // at 80.
        const int expected_left =
            c.align == TextAlign::kLeft
                ? c.x
                : (c.align == TextAlign::kCenter ? c.x - width / 2 : c.x - width);
        EXPECT_NEAR(ink.x, expected_left, 3) << int(c.align);
    }
    EXPECT_GT(TextWidth("Selected footage", style), TextWidth("Input", style));
    // Characters the library cannot decode are drawn as '?', one per character.
    EXPECT_EQ(TextWidth("90\xC2\xB0", style), TextWidth("90?", style));
    Picture blank(50, 20);
    DrawText(blank, 0, 15, "   ", style);
    EXPECT_EQ(InkBox(blank).width, 0);
}

TEST(PictureTextTest, WrapsAtSpacesWithinTheWidth) {
    const TextStyle style;
    const std::string text = "Options: --hue-start 20 --hue-end 60 --hue-climax 0 --hue-soften 1";
    // Measuring the first four words and adding 2 pixels makes the limit follow the installed
    // font, and the longer text has to break at least once.
    const int width = TextWidth("Options: --hue-start 20 --hue-end", style) + 2;
    const std::vector<std::string> lines = WrapText(text, width, style);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(TextWidth(line, style), width) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining the lines with single spaces must give the text back, which shows that no word is
    // lost, repeated or cut; only the space at a break goes.
    EXPECT_EQ(joined, text);
    // A word longer than the width keeps a line of its own.
    EXPECT_EQ(WrapText("a --saturation-soften b", 5, style),
              (std::vector<std::string>{"a", "--saturation-soften", "b"}));
}

// The module is expected in the same directory as the tool, so the test loads the one that lies
// next to the program under test.
std::string ModuleBesideTheTool() {
    return (std::filesystem::path(CHROMASIFT_TOOL_PATH).parent_path() / kModuleFileName).string();
}

TEST(SettingsTextTest, ChannelBandsAndChangedOptions) {
    EffectSession session(ModuleBesideTheTool(), host_sim::HostDialect::kAfterEffects);
    host_sim::ParameterValues values = session.DefaultValues();
    // The second argument is the channel (0 hue, 1 saturation, 2 lightness) and the last one tells
    // whether the pixels are float. Float lightness can exceed 255, so its full scale is still
    // written as a range.
    EXPECT_EQ(ChannelSummary(values, 0, false), "every hue");
    EXPECT_EQ(ChannelSummary(values, 2, true), "0 to 255, hard edges");  // float: no wrap
    EXPECT_EQ(NonDefaultOptions(values), "Options: every parameter at its default");

    values.SetFloat("hue end", 30);
    values.SetAngleDegrees("hue offset", 345);
    values.SetFloat("saturation start", 100.5);
    values.SetFloat("lightness soften", 2);
    values.SetFloat("lightness climax", -0.5);
    values.SetPopup("show", 2);  // the sheet shows both outputs: not an option worth naming
    EXPECT_EQ(ChannelTitle(0), "Hue");
    // Hue is worded in degrees with the offset added: 30 / 255 of a turn is 42.35, plus 345 is
    // 387.35, less a full turn is 27.35, shown as 27.4. Passing 360 is what adds "through red".
    EXPECT_EQ(ChannelSummary(values, 0, false), "345 to 27.4 degrees (through red), hard edges");
    EXPECT_EQ(ChannelSummary(values, 1, false), "100.5 to 255, hard edges");
    // Lightness still covers its full range, so the summary says "every value" but must mention
    // the soft edges.
    EXPECT_EQ(ChannelSummary(values, 2, false), "every value, soft edges (climax -0.5, soften 2)");
    // The options carry the raw parameter values, so hue end stays 30 here although the summary
    // speaks of degrees. Their order is not that of the calls above: lightness comes first
    // although it was set after hue and saturation.
    EXPECT_EQ(NonDefaultOptions(values),
              "Options: --lightness-climax -0.5 --lightness-soften 2 --hue-end 30 "
              "--hue-offset 345 --saturation-start 100.5");

    // Half a turn is 127.5 on this scale: 100.5 moves to 228, and 255 moves to 382.5, which wraps
    // to 127.5.
    values.SetAngleDegrees("saturation offset", 180);
    EXPECT_EQ(ChannelSummary(values, 1, false), "228 to 127.5 (through 255 and 0), hard edges");
}

}  // namespace
}  // namespace chromasift_cli
