// The pictures the tool draws, read back from the files it writes: the review sheet's panels,
// labels and caption at the layout's places, and the curves with their axes and the range's
// bounds where the values lie.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/curves_picture.h"
#include "cli/review_sheet_layout.h"
#include "cli_test_support.h"

namespace cli_test {
namespace {

using chromasift_cli::CurvesLayout;
using chromasift_cli::ReviewSheetLayout;
using chromasift_cli::SheetRect;

constexpr double kSheetBackground = 38.0;   // 0.15 of 255
constexpr double kCurvesBackground = 26.0;  // 0.1 of 255

std::vector<double> Pixel(const TestImage& image, int x, int y) {
    return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
}

// The red, green, blue values of a rectangle, row by row.
std::vector<double> Contents(const TestImage& image, const SheetRect& rect) {
    std::vector<double> values;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const std::vector<double> p = Pixel(image, x, y);
            values.insert(values.end(), p.begin(), p.end());
        }
    }
    return values;
}

// Pixels of the rectangle that are not the background grey.
int Ink(const TestImage& image, const SheetRect& rect, double background) {
    int ink = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const std::vector<double> p = Pixel(image, x, y);
            ink += p != std::vector<double>{background, background, background};
        }
    }
    return ink;
}

TestImage RenderSheet(const ScratchDirectory& dir, const TestImage& input,
                      const std::vector<std::string>& settings, const std::string& name) {
    WriteTestImage(dir / "in.png", input);
    std::vector<std::string> args = {"render",   dir / "in.png", "-o", dir / "out.png",
                                     "--review", dir / name,     "-q"};
    args.insert(args.end(), settings.begin(), settings.end());
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return ReadTestImage(dir / name);
}

TEST(ToolPictureTest, ReviewSheetShowsFourLabelledViewsAndTheSettings) {
    ScratchDirectory dir;
    const TestImage input = ColourFixture(OIIO::TypeDesc::UINT16);
    const TestImage sheet = RenderSheet(dir, input, kSelectReds, "review.png");
    ReviewSheetLayout layout(input.width, input.height);
    ASSERT_EQ(layout.enlargement, 8);
    EXPECT_EQ(sheet.width, layout.width);
    EXPECT_EQ(sheet.type, OIIO::TypeDesc::UINT8);

    // The middle of the block of fixture pixel i in panel p.
    const auto at = [&](int panel, int i) {
        const SheetRect& image = layout.images[std::size_t(panel)];
        return Pixel(sheet, image.x + (i % 4) * 8 + 4, image.y + (i / 4) * 8 + 4);
    };
    const std::vector<double> red = {255, 0, 0};
    EXPECT_EQ(at(0, 0), red);
    EXPECT_EQ(at(0, 1), (std::vector<double>{0, 255, 0}));
    for (int i = 0; i < 8; ++i) {
        const double grey = kRedSelected[i] ? 255.0 : 0.0;
        EXPECT_EQ(at(1, i), (std::vector<double>{grey, grey, grey})) << i;
    }
    // The selected red footage over the checkerboard, which shows where nothing is selected.
    EXPECT_EQ(at(2, 0), red);
    const std::vector<double> checker = at(2, 1);
    EXPECT_GT(checker[0], 0.0);
    EXPECT_EQ(checker[0], checker[2]);
    // The highlight keeps the selected red and greys the unselected green.
    EXPECT_EQ(at(3, 0), red);
    const std::vector<double> dimmed = at(3, 1);
    EXPECT_EQ(dimmed[0], dimmed[1]);
    EXPECT_LT(dimmed[1], 255.0 * 0.6);

    // Every panel has its name above it, each a different one.
    std::vector<std::vector<double>> labels;
    for (const SheetRect& strip : layout.labels) {
        EXPECT_GT(Ink(sheet, strip, kSheetBackground), 30);
        labels.push_back(Contents(sheet, strip));
    }
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            EXPECT_NE(labels[a], labels[b]) << a << " and " << b;
        }
    }
    // The caption below: the frame, the three channels and the options, a line each.
    const int caption_top = layout.cells[3].y + layout.cells[3].height + ReviewSheetLayout::kMargin;
    const int lines = (sheet.height - ReviewSheetLayout::kMargin - caption_top) /
                      ReviewSheetLayout::kCaptionLineHeight;
    EXPECT_EQ(lines, 5);
    for (int line = 0; line < lines; ++line) {
        const SheetRect band{0, caption_top + line * ReviewSheetLayout::kCaptionLineHeight,
                             sheet.width, ReviewSheetLayout::kCaptionLineHeight};
        EXPECT_GT(Ink(sheet, band, kSheetBackground), 50) << "caption line " << line;
    }

    // Other settings: the same labels, another hue line and options line.
    std::vector<std::string> wider = kSelectReds;
    wider[5] = "40";  // --hue-end
    const TestImage other = RenderSheet(dir, input, wider, "review_wider.png");
    ASSERT_EQ(other.height, sheet.height);
    for (std::size_t panel = 0; panel < 4; ++panel) {
        EXPECT_EQ(Contents(other, layout.labels[panel]), labels[panel]);
    }
    const auto band = [&](int line) {
        return SheetRect{0, caption_top + line * ReviewSheetLayout::kCaptionLineHeight, sheet.width,
                         ReviewSheetLayout::kCaptionLineHeight};
    };
    EXPECT_EQ(Contents(other, band(0)), Contents(sheet, band(0)));  // the frame line
    EXPECT_NE(Contents(other, band(1)), Contents(sheet, band(1)));  // the hue band
    EXPECT_EQ(Contents(other, band(2)), Contents(sheet, band(2)));  // saturation
    EXPECT_NE(Contents(other, band(4)), Contents(sheet, band(4)));  // the options
}

TEST(ToolPictureTest, ReviewSheetShrinksWideFrames) {
    // Red on the left half, blue on the right: 3840 columns become 960, 12 rows 3.
    ScratchDirectory dir;
    TestImage input(3840, 12, 4, OIIO::TypeDesc::UINT8);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            input.SetNormalized(x, y, x < 1920 ? 1 : 0, 0, x < 1920 ? 0 : 1);
        }
    }
    const TestImage sheet = RenderSheet(dir, input, kSelectReds, "review.png");
    const ReviewSheetLayout layout(input.width, input.height);
    ASSERT_EQ(layout.image_width, 960);
    ASSERT_EQ(layout.image_height, 3);
    EXPECT_EQ(sheet.width, layout.width);
    EXPECT_LE(sheet.width, 2 * 1920);
    const SheetRect& selection = layout.images[1];
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(Pixel(sheet, selection.x + 479, selection.y + y),
                  (std::vector<double>{255, 255, 255}));
        EXPECT_EQ(Pixel(sheet, selection.x + 480, selection.y + y), (std::vector<double>{0, 0, 0}));
    }
    EXPECT_EQ(Pixel(sheet, layout.images[0].x + 959, layout.images[0].y),
              (std::vector<double>{0, 0, 255}));
}

// Rows of column x in [from, to) whose pixel has exactly the bound marks' colour.
int MarkedRows(const TestImage& picture, int x, int from, int to) {
    std::vector<double> mark;
    for (const double c : chromasift_cli::kBoundMarkColour) {
        mark.push_back(double(std::lround(c * 255.0)));
    }
    int rows = 0;
    for (int y = from; y < to; ++y) {
        rows += Pixel(picture, x, y) == mark;
    }
    return rows;
}

TEST(ToolPictureTest, CurvesMarkTheBoundsOnAxesInTheChannelsUnits) {
    ScratchDirectory dir;
    const std::string out = dir / "curves.png";
    // Hue from 90 to 210 degrees (0 to 85 of 255 turned by a quarter), saturation 128 to 255.
    const ToolRun run = RunTool({"curves", "-o", out, "--hue-start", "0", "--hue-end", "85",
                                 "--hue-offset", "90", "--saturation-start", "128", "-q"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const TestImage picture = ReadTestImage(out);
    const CurvesLayout layout(720);
    ASSERT_EQ(picture.width, layout.Width());
    ASSERT_EQ(picture.height, layout.Height());

    const struct {
        int channel;
        std::vector<double> bounds;  // positions on the scale, 0..1
    } panels[] = {{0, {90.0 / 360, 210.0 / 360}}, {1, {128.0 / 255, 1.0}}, {2, {}}};
    for (const auto& panel : panels) {
        SCOPED_TRACE("panel " + std::to_string(panel.channel));
        // Below the bounds' labels, down to the bottom of the plot.
        const int from = layout.PlotTop(panel.channel) + 20;
        const int to = layout.StripTop(panel.channel);
        int marked_columns = 0;
        for (int x = 0; x < picture.width; ++x) {
            marked_columns += MarkedRows(picture, x, from, to) > 0;
        }
        EXPECT_EQ(marked_columns, int(panel.bounds.size()));
        for (const double bound : panel.bounds) {
            const int x = layout.ColumnOf(panel.channel, bound);
            EXPECT_GT(MarkedRows(picture, x, from, to), (to - from) / 2) << bound;
        }
    }

    // Ticks below the colour strip: every 30 degrees of hue, every 32 of 255 for saturation and
    // lightness, and none half-way between; each with its number below it.
    const struct {
        int channel;
        double step, top;
    } axes[] = {{0, 30, 360}, {1, 32, 255}, {2, 32, 255}};
    for (const auto& axis : axes) {
        SCOPED_TRACE("axis " + std::to_string(axis.channel));
        const int row = layout.AxisRow(axis.channel) + 2;
        std::vector<double> values;
        for (double v = 0; v < axis.top; v += axis.step) {
            values.push_back(v);
        }
        values.push_back(axis.top);
        for (const double v : values) {
            const int x = layout.ColumnOf(axis.channel, v / axis.top);
            EXPECT_NE(Pixel(picture, x, row)[0], kCurvesBackground) << v;
            const SheetRect label{x - 8, row + 5, 17, 14};
            EXPECT_GT(Ink(picture, label, kCurvesBackground), 5) << v;
            if (v < axis.top) {
                const int between = layout.ColumnOf(axis.channel, (v + axis.step / 2) / axis.top);
                EXPECT_EQ(Pixel(picture, between, row)[0], kCurvesBackground) << v;
            }
        }
    }
}

TEST(ToolPictureTest, CurvesAtEveryDepthFollowTheWeights) {
    ScratchDirectory dir;
    for (const char* depth : {"8", "16", "32"}) {
        const std::string out = dir / (std::string("curves") + depth + ".png");
        const ToolRun run =
            RunTool({"curves", "-o", out, "--width", "300", "--depth", depth, "--hue-start", "40",
                     "--hue-end", "80", "--hue-soften", "1", "-q"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const TestImage picture = ReadTestImage(out);
        const CurvesLayout layout(300);
        EXPECT_EQ(picture.width, layout.Width());
        EXPECT_EQ(picture.height, layout.Height());
        // The hue curve is 0 outside its band (56 to 113 degrees) and rises inside it: near the
        // bottom of the hue plot there is background at hue 2 degrees and the fill under the
        // curve at hue 102 degrees.
        const int row = layout.StripTop(0) - 3;
        const auto brightest = [&](double degrees) {
            const int x = layout.ColumnOf(0, degrees / 360.0);
            return std::max({picture.At(x, row, 0), picture.At(x, row, 1), picture.At(x, row, 2)});
        };
        EXPECT_LT(brightest(2), 45.0) << depth;
        EXPECT_GT(brightest(102), 80.0) << depth;
    }
}

}  // namespace
}  // namespace cli_test
