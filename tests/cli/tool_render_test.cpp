// The tool end to end on small generated files: every depth through every host, the channel
// layouts files come in, an alternative layer and the commands that only talk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace cli_test {
namespace {

// 64 x 16: red rises to the right, green downwards, blue half; opaque.
TestImage RampFixture() {
    // Small enough to run quickly, yet with 1024 pixels of many hues, so that a hue band cuts
    // through the picture instead of taking all or none of it.
    TestImage ramp(64, 16, 4, OIIO::TypeDesc::UINT8);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Dividing by 63 and 15, one less than the sizes, lets the last column and row reach
            // exactly 1: x = 63 gives 1.0, where 63 / 64 would stop short.
            ramp.SetNormalized(x, y, x / 63.0, y / 15.0, 0.5);
        }
    }
    return ramp;
}

// The type is both what the input is written in and what the output must come back as. The
// extension picks a format that can hold it.
struct DepthCase {
    const char* name;
    OIIO::TypeDesc type;
    const char* extension;
};
// Float goes to EXR because the tool refuses to write float into PNG.
const DepthCase kDepths[] = {
    {"8-bit", OIIO::TypeDesc::UINT8, ".png"},
    {"16-bit", OIIO::TypeDesc::UINT16, ".png"},
    {"float", OIIO::TypeDesc::FLOAT, ".exr"},
};
// Passed to --host as they stand. The last one can't take float, which the test below treats
// apart.
const char* const kHosts[] = {"after-effects", "premiere", "legacy"};

// Three depths through three hosts give nine pairs. Eight are rendered twice, once with the
// defaults and once selecting the reds, and the ninth must be refused.
TEST(ToolRenderTest, EveryDepthThroughEveryHost) {
    for (const DepthCase& depth : kDepths) {
        // One directory serves the three hosts of a depth, so output names carry the host to keep
        // their files apart.
        ScratchDirectory dir;
        const TestImage input = ColourFixture(depth.type);
        const std::string in = dir / (std::string("in") + depth.extension);
        WriteTestImage(in, input);
        for (const char* host : kHosts) {
            SCOPED_TRACE(std::string(depth.name) + " " + host);
            // The host is made a string first, because comparing two char pointers would compare
            // addresses and not text.
            if (depth.type == OIIO::TypeDesc::FLOAT && std::string(host) == "legacy") {
                // Without smart rendering a host has no float worlds.
                const ToolRun refused =
                    RunTool({"render", in, "-o", dir / "x.exr", "--host", host});
                EXPECT_NE(refused.exit_code, 0);
                // The message has to point at the option that offers a way out, a working depth
                // this host can take.
                EXPECT_NE(refused.err.find("--depth"), std::string::npos) << refused.err;
                // Nothing was written, so there is no picture to read back for this pair.
                continue;
            }
            // The defaults select everything: an opaque input comes back exactly, in the
            // file's own depth (16-bit values through the host's 32768 scale and back).
            const std::string all = dir / (std::string("all_") + host + depth.extension);
            const ToolRun copy = RunTool({"render", in, "-o", all, "--host", host, "--quiet"});
            // ASSERT and not EXPECT, since reading the output makes no sense after a failed run.
            // It ends the whole test, with the remaining hosts and depths.
            ASSERT_EQ(copy.exit_code, 0) << copy.err;
            const TestImage same = ReadTestImage(all);
            EXPECT_EQ(same.type, depth.type);
            // An exact comparison works for 16 bits only with values that survive the host's
            // scale. 65535 becomes 32768 and returns as 65535, but 65536 file values can't all fit
            // into 32769 steps, so a fixture with arbitrary values could fail here.
            EXPECT_EQ(same.values, input.values);

            const std::string reds = dir / (std::string("reds_") + host + depth.extension);
            std::vector<std::string> args = {"render", in, "-o", reds, "--host", host, "-q"};
            // Appended after the paths and the host, so the same red selection can be added to any
            // command.
            args.insert(args.end(), kSelectReds.begin(), kSelectReds.end());
            const ToolRun run = RunTool(args);
            ASSERT_EQ(run.exit_code, 0) << run.err;
            const TestImage selection = ReadTestImage(reds);
            // Checked first because the loop below reads channel 3 as alpha.
            ASSERT_EQ(selection.channels, 4);
            // The fixture's eight pixels lie in rows of four: pixel 5 is at x = 1, y = 1.
            for (int i = 0; i < 8; ++i) {
                // White() is full scale for the input's type, so one table of expected pixels
                // serves all the depths. The reds are either fully in or fully out, which allows
                // an exact comparison.
                const double w = kRedSelected[i] ? input.White() : 0.0;
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(selection.At(i % 4, i / 4, c), w) << "pixel " << i;
                }
                // Alpha stays opaque for unselected pixels too: the selection is shown as grey,
                // not cut out.
                EXPECT_EQ(selection.At(i % 4, i / 4, 3), input.White()) << "pixel " << i;
            }
        }
    }
}

TEST(ToolRenderTest, WorkingDepthCanDifferFromTheFile) {
    ScratchDirectory dir;
    const std::string in = dir / "in.png";
    WriteTestImage(in, ColourFixture(OIIO::TypeDesc::UINT8));
    // The input is 8-bit throughout, so the first two cases raise the depth. The third keeps it
    // and changes the file format, which shows that the depth follows --depth and not the
    // extension: both .tif files differ in type.
    const struct {
        const char* depth;
        const char* out;
        OIIO::TypeDesc type;
    } cases[] = {{"16", "o16.png", OIIO::TypeDesc::UINT16},
                 {"32", "o32.tif", OIIO::TypeDesc::FLOAT},
                 {"8", "o8.tif", OIIO::TypeDesc::UINT8}};
    for (const auto& c : cases) {
        const ToolRun run = RunTool({"render", in, "-o", dir / c.out, "--depth", c.depth, "-q"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const TestImage out = ReadTestImage(dir / c.out);
        EXPECT_EQ(out.type, c.type) << c.depth;
        // Pixel 0 of the fixture is pure red. Full scale and zero must map exactly onto full scale
        // and zero at any depth.
        EXPECT_EQ(out.At(0, 0, 0), out.White()) << c.depth;  // red stays full red
        EXPECT_EQ(out.At(0, 0, 1), 0.0) << c.depth;
    }
}

TEST(ToolRenderTest, GreyAndMissingAlphaChannels) {
    ScratchDirectory dir;
    // The alpha entry is used for the two-channel file alone; its 0 in the other rows is a filler
    // and reaches no file.
    const struct {
        int channels;
        double values[2];  // grey, alpha
    } cases[] = {{1, {100, 0}}, {2, {100, 255}}, {3, {100, 0}}};
    for (const auto& c : cases) {
        // With a single pixel, the values are simply its channels in order.
        TestImage image(1, 1, c.channels, OIIO::TypeDesc::UINT8);
        for (int i = 0; i < c.channels; ++i) {
            // Two channels get grey 100 and alpha 255. One or three channels get 100 in each, so
            // the three-channel file is the same grey written as colour.
            image.values[std::size_t(i)] = c.channels == 2 ? c.values[i] : c.values[0];
        }
        const std::string in = dir / ("in" + std::to_string(c.channels) + ".png");
        const std::string out = dir / ("out" + std::to_string(c.channels) + ".png");
        WriteTestImage(in, image);
        const ToolRun run = RunTool({"render", in, "-o", out, "-q"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const TestImage result = ReadTestImage(out);
        ASSERT_EQ(result.channels, 4);
        // The three layouts must end as the same RGBA pixel: grey is repeated into red, green and
        // blue, and an alpha the file doesn't have is taken as opaque.
        EXPECT_EQ(result.values, (std::vector<double>{100, 100, 100, 255})) << c.channels;
    }
}

TEST(ToolRenderTest, HalfFloatFilesAreReadAsFloat) {
    ScratchDirectory dir;
    TestImage half(2, 1, 4, OIIO::TypeDesc::HALF);
    // These are sums of a few powers of two, such as 0.875 = 1/2 + 1/4 + 1/8, so half and float
    // both hold them without rounding. The second pixel has a negative red and half alpha.
    half.values = {0.5, 0.25, 0.875, 1.0, -0.125, 0.75, 0.0, 0.5};
    WriteTestImage(dir / "half.exr", half);
    const ToolRun run = RunTool({"render", dir / "half.exr", "-o", dir / "out.exr", "-q"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const TestImage out = ReadTestImage(dir / "out.exr");
    EXPECT_EQ(out.type, OIIO::TypeDesc::FLOAT);  // float, not half
    // The defaults select everything; the opaque pixel comes back as it was.
    EXPECT_EQ(std::vector<double>(out.values.begin(), out.values.begin() + 4),
              std::vector<double>(half.values.begin(), half.values.begin() + 4));
}

TEST(ToolRenderTest, ThreadCountDoesNotChangeTheResult) {
    ScratchDirectory dir;
    WriteTestImage(dir / "ramp.png", RampFixture());
    std::vector<TestImage> results;
    // Seven divides neither the 16 rows nor the 64 columns, so the work can't be split into equal
    // shares of either.
    for (const char* threads : {"1", "7"}) {
        const std::string out = dir / (std::string("out") + threads + ".png");
        // The hue settings matter: the defaults select everything and would give back the input,
        // which says little about how the work was shared out.
        const ToolRun run = RunTool({"render", dir / "ramp.png", "-o", out, "--threads", threads,
                                     "--hue-end", "100", "--hue-soften", "1.5", "-q"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        results.push_back(ReadTestImage(out));
    }
    // Compared as pixels and not as files, because the picture is what must not depend on the
    // threads.
    EXPECT_EQ(results[0].values, results[1].values);
}

// --matte writes one channel, the selection; the PNG level changes the file's size, not its
// pixels.
TEST(ToolRenderTest, MatteAndPngLevels) {
    ScratchDirectory dir;
    WriteTestImage(dir / "ramp.png", RampFixture());
    std::vector<TestImage> mattes;
    std::vector<std::uintmax_t> sizes;
    for (const char* level : {"0", "9"}) {
        const std::string out = dir / (std::string("matte") + level + ".png");
        // No --show here: --matte alone means the selection, and asking for the selected footage
        // with it is refused.
        const ToolRun run = RunTool({"render", dir / "ramp.png", "-o", out, "--matte",
                                     "--png-compression", level, "--hue-end", "60", "-q"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        mattes.push_back(ReadTestImage(out));
        // Taken after the run has ended, when the file is complete.
        sizes.push_back(std::filesystem::file_size(out));
    }
    // The same hue band shown as grey RGBA is the reference for the matte.
    const ToolRun grey = RunTool({"render", dir / "ramp.png", "-o", dir / "grey.png", "--show",
                                  "selection-only", "--hue-end", "60", "-q"});
    ASSERT_EQ(grey.exit_code, 0) << grey.err;
    const TestImage selection = ReadTestImage(dir / "grey.png");
    // The loop below compares channel 0, so this makes sure it is the matte's one channel.
    ASSERT_EQ(mattes[0].channels, 1);
    EXPECT_EQ(mattes[0].values, mattes[1].values);
    // Level 0 stores the data without compressing it, and a smooth ramp leaves level 9 plenty to
    // save.
    EXPECT_LT(sizes[1], sizes[0]);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            // One matte is enough, as both were found equal above. ASSERT stops at the first wrong
            // pixel instead of reporting up to 1024.
            ASSERT_EQ(mattes[0].At(x, y, 0), selection.At(x, y, 0)) << x << "," << y;
        }
    }
}

TEST(ToolRenderTest, AlternativeLayerDecidesTheSelection) {
    ScratchDirectory dir;
    // The input is all blue; the layer is red on the left and blue on the right.
    TestImage input(4, 1, 4, OIIO::TypeDesc::UINT8);
    // The same size and depth as the input; a layer of another depth is refused.
    TestImage layer(4, 1, 4, OIIO::TypeDesc::UINT8);
    for (int x = 0; x < 4; ++x) {
        input.SetNormalized(x, 0, 0, 0, 1);
        // Columns 0 and 1 become red and columns 2 and 3 blue.
        layer.SetNormalized(x, 0, x < 2 ? 1 : 0, 0, x < 2 ? 0 : 1);
    }
    WriteTestImage(dir / "in.png", input);
    WriteTestImage(dir / "layer.png", layer);
    // The hosts write to the same out.png in turn, so the second and third runs also replace an
    // existing output.
    for (const char* host : kHosts) {
        std::vector<std::string> args = {"render",
                                         dir / "in.png",
                                         "-o",
                                         dir / "out.png",
                                         "--alternative-selection-layer",
                                         dir / "layer.png",
                                         "--host",
                                         host,
                                         "-q"};
        args.insert(args.end(), kSelectReds.begin(), kSelectReds.end());
        const ToolRun run = RunTool(args);
        // Also keeps a failed run from being judged by the picture the previous host left.
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const TestImage out = ReadTestImage(dir / "out.png");
        for (int x = 0; x < 4; ++x) {
            // The red channel tells the two sources apart: the input has no red, so 255 on the
            // left can come only from a selection made on the layer's colours.
            EXPECT_EQ(out.At(x, 0, 0), x < 2 ? 255.0 : 0.0) << host << " x " << x;
        }
    }
}

TEST(ToolRenderTest, AboutParamsAndHelp) {
    const ToolRun about = RunTool({"about"});
    ASSERT_EQ(about.exit_code, 0) << about.err;
    EXPECT_NE(about.out.find("VT Chromasift"), std::string::npos);
    // The text must use plain line feeds; a carriage return would upset terminals and tools that
    // read it.
    EXPECT_EQ(about.out.find('\r'), std::string::npos);

    const ToolRun params = RunTool({"params"});
    ASSERT_EQ(params.exit_code, 0) << params.err;
    // One sample of each kind of entry: option names, a name as the host shows it, a menu entry
    // with its number, and a value range.
    for (const char* expected : {"--hue-start", "--show", "--alternative-selection-layer",
                                 "\"-> Hue...\"", "selected footage (1)", "-1 to 1"}) {
        EXPECT_NE(params.out.find(expected), std::string::npos) << expected;
    }

    // With --help a command must succeed without the input or output it otherwise needs.
    for (const char* command : {"render", "params", "about", "sample", "curves", "chart"}) {
        const ToolRun help = RunTool({command, "--help"});
        EXPECT_EQ(help.exit_code, 0) << command;
        EXPECT_NE(help.out.find("--help"), std::string::npos) << command;
    }
    const ToolRun render_help = RunTool({"render", "--help"});
    EXPECT_NE(render_help.out.find("--saturation-offset"), std::string::npos);
    EXPECT_NE(render_help.out.find("selected-footage|selection-only"), std::string::npos);
    EXPECT_NE(render_help.out.find("tested on this layer's colours"), std::string::npos);
    // Help without a command is a success, while an empty command line is a usage error.
    EXPECT_EQ(RunTool({"--help"}).exit_code, 0);

    const ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // rfind with position 0 matches at the very start alone. The line feed closes the number, so
    // "1.0.10" would not pass, and a new version number has to be entered here too.
    EXPECT_EQ(version.out.rfind("chromasift 1.0.1\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("VT Chromasift"), std::string::npos) << version.out;
}

TEST(ToolRenderTest, ChartIsTheSampleImage) {
    ScratchDirectory dir;
    const ToolRun run = RunTool({"chart", "-o", dir / "chart.png", "--patch", "4"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const TestImage chart = ReadTestImage(dir / "chart.png");
    // With patches 4 pixels wide, 48 columns are 12 patches and 20 rows are 5. The last patch
    // covers columns 44 to 47 and rows 16 to 19, so (47, 19) below is the chart's last pixel.
    EXPECT_EQ(chart.width, 48);
    EXPECT_EQ(chart.height, 20);
    EXPECT_EQ((std::vector<double>{chart.At(0, 0, 0), chart.At(0, 0, 1), chart.At(0, 0, 2)}),
              (std::vector<double>{255, 0, 0}));
    EXPECT_EQ(chart.At(47, 19, 0), 255.0);  // the grey row ends in white
    EXPECT_EQ(chart.At(0, 19, 0), 0.0);     // and starts in black
}

}  // namespace
}  // namespace cli_test
