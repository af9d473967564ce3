// Sequences: frame patterns in the input, the output, a layer and the review sheet, the frames
// found on disk and frame lists; and the progress bar, which stays off when standard error is not
// a terminal.

#include <gtest/gtest.h>

#include "cli/review_sheet_layout.h"
#include "cli_test_support.h"

namespace cli_test {
namespace {

TEST(ToolSequenceTest, RendersEveryFrameOfThePatterns) {
    ScratchDirectory dir;
    for (int n = 1; n <= 3; ++n) {
        WriteTestImage(dir / ("in_000" + std::to_string(n) + ".png"),
                       RedDotFrame(n, OIIO::TypeDesc::UINT16));
    }
    // Three spellings of a pattern meet here: #### and %04d pad the number to four digits, a lone
    // @ writes it bare. Frame 2 reads in_0002.png and writes out_0002.png and review.2.png.
    std::vector<std::string> args = {
        "render",   dir / "in_####.png", "-o", dir / "out_%04d.png", "--frames", "1-3",
        "--review", dir / "review.@.png"};
    args.insert(args.end(), kSelectReds.begin(), kSelectReds.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Not a terminal: no progress bar, only the closing line.
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
    EXPECT_EQ(run.err.find("fps"), std::string::npos);
    EXPECT_NE(run.err.find("rendered 3 frames"), std::string::npos) << run.err;
    for (int n = 1; n <= 3; ++n) {
        const TestImage out = ReadTestImage(dir / ("out_000" + std::to_string(n) + ".png"));
        EXPECT_EQ(out.type, OIIO::TypeDesc::UINT16);
        for (int x = 0; x < 4; ++x) {
            // Channel 0 is at the 16-bit maximum in column n - 1 and zero elsewhere: frame 2 reads
            // 0, 65535, 0, 0. The moving dot tells apart outputs made from the wrong input.
            EXPECT_EQ(out.At(x, 0, 0), x == n - 1 ? 65535.0 : 0.0) << "frame " << n;
        }
        // The width comes from the tool's own layout function, so a changed layout needs no new
        // number here.
        EXPECT_EQ(ReadTestImage(dir / ("review." + std::to_string(n) + ".png")).width,
                  chromasift_cli::ReviewSheetLayout(4, 1).width);
    }
}

TEST(ToolSequenceTest, LayerMayBeAPatternOrOneImage) {
    ScratchDirectory dir;
    for (int n = 1; n <= 2; ++n) {
        // All-blue inputs: only the layer can select anything.
        WriteTestImage(dir / ("in" + std::to_string(n) + ".png"),
                       RedDotFrame(0, OIIO::TypeDesc::UINT8));
        WriteTestImage(dir / ("layer" + std::to_string(n) + ".png"),
                       RedDotFrame(n, OIIO::TypeDesc::UINT8));
    }
    // red_column[n - 1] is the column selected in frame n. The pattern pairs layer1.png with frame
    // 1 and layer2.png with frame 2, hence 0 and 1; the fixed name serves both frames, hence 1 and
    // 1.
    const struct {
        const char* layer;
        int red_column[2];
    } cases[] = {{"layer@.png", {0, 1}}, {"layer2.png", {1, 1}}};
    for (const auto& c : cases) {
        // Both cases write the same two files. An out1.png left by the first case has its dot in
        // column 0, so the second passes only if frame 1 is written again.
        std::vector<std::string> args = {"render",
                                         dir / "in@.png",
                                         "-o",
                                         dir / "out@.png",
                                         "--frames",
                                         "1-2",
                                         "--alternative-selection-layer",
                                         dir / c.layer,
                                         "--quiet"};
        args.insert(args.end(), kSelectReds.begin(), kSelectReds.end());
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (int n = 1; n <= 2; ++n) {
            const TestImage out = ReadTestImage(dir / ("out" + std::to_string(n) + ".png"));
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(out.At(x, 0, 0), x == c.red_column[n - 1] ? 255.0 : 0.0)
                    << c.layer << " frame " << n << " x " << x;
            }
        }
    }
}

// Without --frames the frames are those on disk, gaps and all; --frames takes oiiotool's lists
// with steps. A lone '#' is four digits.
TEST(ToolSequenceTest, FramesOnDiskOrFromAListWithSteps) {
    ScratchDirectory dir;
    for (int n : {1, 2, 4}) {
        WriteTestImage(dir / ("in.000" + std::to_string(n) + ".png"),
                       RedDotFrame(n, OIIO::TypeDesc::UINT8));
    }
    const struct {
        // Empty leaves --frames out. 1-4x3 gives 1 and 1 + 3 = 4, skipping frame 2 although it is
        // on disk.
        std::vector<std::string> frames;
        std::vector<std::string> written;
    } cases[] = {
        {{}, {"out.0001.png", "out.0002.png", "out.0004.png"}},
        {{"--frames", "1-4x3"}, {"out.0001.png", "out.0004.png"}},
    };
    for (const auto& c : cases) {
        // The listing is compared whole, so an out.0002.png left by the first case would fail the
        // second.
        ScratchDirectory out;
        std::vector<std::string> args = {"render", dir / "in.#.png", "-o", out / "out.#.png"};
        args.insert(args.end(), c.frames.begin(), c.frames.end());
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(ListDirectory(out.Path()), c.written);
        // The last file is frame 4 in both cases, so its pixels show that names carry the input's
        // frame number, not a running count.
        EXPECT_EQ(ReadTestImage(out / c.written.back()).values,
                  RedDotFrame(4, OIIO::TypeDesc::UINT8).values);
    }
}

}  // namespace
}  // namespace cli_test
