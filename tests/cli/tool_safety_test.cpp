// The user's files are safe: -n keeps what exists, and a signal mid-sequence keeps the finished
// frames, leaves nothing half-written and says so in the exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_test_support.h"
#include "platform/child_process.h"

namespace cli_test {
namespace {

TestImage Frame(int n) {
    return RedDotFrame(n, OIIO::TypeDesc::UINT8);
}

TEST(ToolSafetyTest, NoClobberKeepsWhatExists) {
    ScratchDirectory dir;
    for (int n = 1; n <= 3; ++n) {
        WriteTestImage(dir / ("in_" + std::to_string(n) + ".png"), Frame(n));
    }
    std::ofstream(dir / "out_2.png") << "keep me";
    const std::vector<std::string> render = {"render", dir / "in_@.png", "-o", dir / "out_@.png"};

    std::vector<std::string> args = render;
    args.push_back("-n");
    ToolRun run = RunTool(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("rendered 2 frames"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("skipped 1 frame "), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "out_2.png"), "keep me");
    EXPECT_EQ(ReadTestImage(dir / "out_3.png").values, Frame(3).values);

    run = RunTool(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("rendered 0 frames"), std::string::npos) << run.err;

    // The default overwrites.
    run = RunTool(render);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadTestImage(dir / "out_2.png").values, Frame(2).values);
}

// Frames render side by side, but a frame whose pixels cannot be read stops the run as it would
// one frame at a time: the frames before it are written, none after it, and nothing half-written.
TEST(ToolSafetyTest, ABadFrameStopsTheRunInFrameOrder) {
    ScratchDirectory dir;
    TestImage noise(64, 64, 4, OIIO::TypeDesc::UINT8);
    for (std::size_t i = 0; i < noise.values.size(); ++i) {
        noise.values[i] = double((i * 7919) % 251);
    }
    for (int n = 1; n <= 6; ++n) {
        WriteTestImage(dir / ("in_" + std::to_string(n) + ".png"), noise);
    }
    // Frame 3 keeps its header and loses half of its pixels.
    const std::string third = dir / "in_3.png";
    std::filesystem::resize_file(third, std::filesystem::file_size(third) / 2);
    std::filesystem::create_directory(dir / "out");
    const ToolRun run =
        RunTool({"render", dir / "in_@.png", "-o", dir / "out/f_@.png", "--frames-in-flight", "4"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("in_3.png"), std::string::npos) << run.err;
    EXPECT_EQ(ListDirectory(dir / "out"), (std::vector<std::string>{"f_1.png", "f_2.png"}));
}

// Raw frames from a file through standard input, written as a sequence: the signal comes once
// the first frame is on disk, while later frames are in flight.
TEST(ToolSafetyTest, ASignalMidSequenceKeepsTheFinishedFrames) {
    constexpr int kFrames = 300;
    const struct {
        const char* signal;
        int exit_code;
    } cases[] = {{"SIGTERM", 143}, {"SIGINT", 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        ScratchDirectory dir;
        QuietHome(dir.Path());
        std::filesystem::create_directory(dir / "out");
        {
            std::ofstream raw(dir / "frames.rgba", std::ios::binary);
            const std::string frame(64 * 48 * 4, char(200));
            for (int n = 0; n < kFrames; ++n) {
                raw << frame;
            }
        }
        platform::ChildPipeline tool({{ToolPath(),
                                       {"render", "-", "--size", "64x48", "-o", dir / "out/f_#.png",
                                        "--frames-in-flight", "2"},
                                       dir / "tool.err"}},
                                     dir / "frames.rgba", dir / "tool.out");
        ASSERT_TRUE(tool.Started()) << tool.Error();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code error;
        while (!std::filesystem::exists(dir / "out/f_0001.png", error) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (std::string(c.signal) == "SIGTERM") {
            tool.Terminate(0);
        } else {
            tool.Interrupt(0);
        }
        EXPECT_EQ(tool.Wait().front(), c.exit_code);
        const std::string err = ReadWholeFile(dir / "tool.err");
        EXPECT_NE(err.find(std::string("interrupted by ") + c.signal), std::string::npos) << err;

        // Frames 1 to k, whole, and nothing else: no temporary of the frame in progress.
        const std::vector<std::string> written = ListDirectory(dir / "out");
        ASSERT_FALSE(written.empty());
        EXPECT_LT(written.size(), std::size_t(kFrames));
        for (std::size_t i = 0; i < written.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f_%04zu.png", i + 1);
            ASSERT_EQ(written[i], name);
            EXPECT_EQ(ReadTestImage(dir / ("out/" + written[i])).width, 64);
        }
    }
}

}  // namespace
}  // namespace cli_test
