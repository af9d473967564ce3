// The eyedropper: sampling a patch of known colour prints options that, pasted into render,
// select that patch and nothing of a background of other colours.

#include <gtest/gtest.h>

#include <sstream>

#include "cli_test_support.h"

namespace cli_test {
namespace {

struct PatchCase {
    const char* what;
    OIIO::TypeDesc type;
    const char* extension;
    // Two colours in the patch (left and right half), so the band has a width.
    double patch[2][3];
};

// Background: blue, green, grey and a dark cyan, far from every patch.
const double kBackground[4][3] = {{0, 0, 1}, {0, 1, 0}, {0.5, 0.5, 0.5}, {0, 0.3, 0.3}};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(ToolSampleTest, SampledOptionsSelectThePatch) {
    const PatchCase cases[] = {
        {"8-bit orange", OIIO::TypeDesc::UINT8, ".png", {{1, 0.5, 0}, {0.9, 0.5, 0.1}}},
        // Hues on both sides of red: the band must wrap.
        {"16-bit across red", OIIO::TypeDesc::UINT16, ".tif", {{1, 0, 0.1}, {0.9, 0.1, 0}}},
        {"float magenta", OIIO::TypeDesc::FLOAT, ".exr", {{0.8, 0.1, 0.7}, {0.7, 0.1, 0.8}}},
    };
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        // 8 x 8: the patch is the 4 x 4 square at 2, 2; the rest is background.
        TestImage image(8, 8, 4, c.type);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
                const double* rgb = inside ? c.patch[x < 4 ? 0 : 1] : kBackground[(x + y) % 4];
                image.SetNormalized(x, y, rgb[0], rgb[1], rgb[2]);
            }
        }
        const std::string in = dir / (std::string("in") + c.extension);
        WriteTestImage(in, image);

        const ToolRun sample = RunTool({"sample", in, "--at", "3,3", "--radius", "1", "-q"});
        ASSERT_EQ(sample.exit_code, 0) << sample.err;
        const ToolRun rect = RunTool({"sample", in, "--rect", "2,2,4,4"});
        ASSERT_EQ(rect.exit_code, 0) << rect.err;
        EXPECT_EQ(sample.out, rect.out);  // both see the two colours of the patch
        // The hue bounds in the options' unit, with the degrees beside them.
        EXPECT_NE(rect.err.find("on the options' 0..255 ("), std::string::npos) << rect.err;
        if (c.type == OIIO::TypeDesc::UINT16) {
            EXPECT_NE(rect.err.find("degrees (through red)"), std::string::npos) << rect.err;
        }

        std::vector<std::string> args = {
            "render", in, "-o", dir / "out.exr", "--depth", "32", "--show", "selection-only", "-q"};
        for (const std::string& word : Words(rect.out)) {
            args.push_back(word);
        }
        // Render in the file's depth too, so the integer arithmetic is exercised.
        std::vector<std::string> same_depth = args;
        same_depth[3] = dir / (std::string("out_same") + c.extension);
        same_depth.erase(same_depth.begin() + 4, same_depth.begin() + 6);

        for (const auto& render : {args, same_depth}) {
            const ToolRun run = RunTool(render);
            ASSERT_EQ(run.exit_code, 0) << run.err << " " << rect.out;
            const TestImage out = ReadTestImage(render[3]);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
                    EXPECT_EQ(out.At(x, y, 0), inside ? out.White() : 0.0)
                        << render[3] << " " << x << "," << y << " with " << rect.out;
                }
            }
        }
    }
}

TEST(ToolSampleTest, TellsWhereTheSpotIsWrong) {
    ScratchDirectory dir;
    TestImage image(4, 4, 3, OIIO::TypeDesc::UINT8);
    WriteTestImage(dir / "in.png", image);
    const struct {
        std::vector<std::string> args;
        const char* names;
    } cases[] = {
        {{"--at", "10,10", "--radius", "0"}, "--at"},
        {{"--at", "1;2"}, "--at"},
        {{"--rect", "0,0,0,3"}, "--rect"},
        {{"--rect", "1,2,3"}, "--rect"},
        {{}, "--at"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"sample", dir / "in.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(args);
        EXPECT_NE(run.exit_code, 0) << c.names;
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace cli_test
