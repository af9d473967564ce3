// Pipes and movies: raw frames on standard input and output in FFmpeg's rawvideo formats, a
// pipeline with FFmpeg on both sides, and a movie made by FFmpeg, rendered frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "cli_test_support.h"
#include "platform/child_process.h"

namespace cli_test {
namespace {

// Frame n of 4 x 1 pixels: blue with one red pixel at column n - 1, opaque, as raw rgba.
std::string RawFrame(int n) {
    std::string frame;
    for (int x = 0; x < 4; ++x) {
        const bool red = x == n - 1;
        frame += {char(red ? 255 : 0), 0, char(red ? 0 : 255), char(255)};
    }
    return frame;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ToolPipeTest, RawFramesInAndOut) {
    ScratchDirectory dir;
    const std::string three = RawFrame(1) + RawFrame(2) + RawFrame(3);
    WriteBytes(dir / "three.rgba", three);
    std::vector<std::string> args = {"render", "-", "--size", "4x1", "-o", "-"};
    args.insert(args.end(), kSelectReds.begin(), kSelectReds.end());

    // The selection as grey RGBA, then as a one-channel matte.
    ToolRun run = RunTool(args, dir / "three.rgba");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::string expected;
    std::string matte;
    for (int n = 1; n <= 3; ++n) {
        for (int x = 0; x < 4; ++x) {
            const char v = char(x == n - 1 ? 255 : 0);
            expected += {v, v, v, char(255)};
            matte += v;
        }
    }
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.err.find("standard output as rgba 4x1"), std::string::npos) << run.err;
    args.push_back("--matte");
    run = RunTool(args, dir / "three.rgba");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, matte);

    // Into a frame pattern, numbered from 1.
    run = RunTool({"render", "-", "--size", "4x1", "-o", dir / "out.#.png", "-q"},
                  dir / "three.rgba");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (int n = 1; n <= 3; ++n) {
        const TestImage out = ReadTestImage(dir / ("out.000" + std::to_string(n) + ".png"));
        EXPECT_EQ(out.At(n - 1, 0, 0), 255.0) << n;
        EXPECT_EQ(out.At(n - 1, 0, 2), 0.0) << n;
    }
}

// 16-bit and float frames come back as they went in when every pixel is selected (the defaults,
// opaque pixels of channels from 0 to 1): the 16-bit scale and float planes are read and written
// the same way.
TEST(ToolPipeTest, DeepFormatsComeBackUnchanged) {
    ScratchDirectory dir;
    const struct {
        const char* format;
        std::size_t channel_bytes;
    } cases[] = {{"rgba64le", 2}, {"gbrapf32le", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Two frames of 3 x 2 pixels; alpha (the last channel, or plane) opaque.
        const std::size_t values = 2 * 3 * 2 * 4;
        std::string bytes(values * c.channel_bytes, '\0');
        for (std::size_t i = 0; i < values; ++i) {
            const bool planar = c.channel_bytes == 4;
            const bool alpha = planar ? (i % 24) >= 18 : i % 4 == 3;
            if (planar) {
                const float v = alpha ? 1.0f : float(i % 24) / 24.0f;
                std::memcpy(bytes.data() + i * 4, &v, 4);
            } else {
                // Values of the host's 16-bit scale, which a file's 16 bits carry exactly.
                const std::uint64_t host = (i * 1409) % 32769;
                const auto v = std::uint16_t(alpha ? 65535 : (host * 131070 + 32768) / 65536);
                std::memcpy(bytes.data() + i * 2, &v, 2);
            }
        }
        WriteBytes(dir / "in.raw", bytes);
        const ToolRun run =
            RunTool({"render", "-", "--size", "3x2", "--pix-fmt", c.format, "-o", "-", "-q"},
                    dir / "in.raw");
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, bytes);
    }
}

TEST(ToolPipeTest, AShortFrameOrAFrameTooManyIsAnError) {
    ScratchDirectory dir;
    WriteBytes(dir / "short.rgba", RawFrame(1) + RawFrame(2) + RawFrame(3).substr(0, 5));
    ToolRun run =
        RunTool({"render", "-", "--size", "4x1", "-o", dir / "out_#.png"}, dir / "short.rgba");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("ended 5 bytes into frame 3"), std::string::npos) << run.err;
    // The frames before it are written, nothing of it.
    EXPECT_EQ(ListDirectory(dir.Path()),
              (std::vector<std::string>{"out_0001.png", "out_0002.png", "short.rgba"}));

    WriteBytes(dir / "two.rgba", RawFrame(1) + RawFrame(2));
    run = RunTool({"render", "-", "--size", "4x1", "-o", dir / "one.png"}, dir / "two.rgba");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("more than one frame"), std::string::npos) << run.err;
}

// What FFmpeg makes of testsrc2 frames, as files.
void MakeSourceFrames(const std::string& ffmpeg, const ScratchDirectory& dir,
                      const std::vector<std::string>& output) {
    std::vector<std::string> args = {
        "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=32x24:rate=10", "-frames:v", "4"};
    args.insert(args.end(), output.begin(), output.end());
    const platform::ChildProcessOutcome made =
        platform::RunChildProcess(ffmpeg, args, dir / "ffmpeg.out", dir / "ffmpeg.err");
    ASSERT_EQ(made.exit_code, 0) << ReadWholeFile(dir / "ffmpeg.err");
}

void ExpectSameImages(const std::string& a, const std::string& b) {
    const TestImage first = ReadTestImage(a);
    const TestImage second = ReadTestImage(b);
    EXPECT_EQ(first.width, second.width) << a;
    EXPECT_EQ(first.height, second.height) << a;
    EXPECT_EQ(first.values, second.values) << a << " against " << b;
}

TEST(ToolPipeTest, FfmpegOnBothSidesOfAPipe) {
    const std::string ffmpeg = RequireFfmpeg();
    ASSERT_FALSE(ffmpeg.empty());
    ScratchDirectory dir;
    QuietHome(dir.Path());
    std::vector<std::string> render = {"render", "-", "--size", "32x24", "-o", "-", "--matte"};
    render.insert(render.end(), kSelectReds.begin() + 2, kSelectReds.end());
    platform::ChildPipeline pipeline(
        {{ffmpeg,
          {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=32x24:rate=10", "-frames:v", "4",
           "-f", "rawvideo", "-pix_fmt", "rgba", "-"},
          dir / "source.err"},
         {ToolPath(), render, dir / "tool.err"},
         {ffmpeg,
          {"-v", "error", "-f", "rawvideo", "-pix_fmt", "gray", "-s", "32x24", "-i", "-",
           dir / "piped_%d.png"},
          dir / "sink.err"}},
        "", dir / "sink.out");
    ASSERT_TRUE(pipeline.Started()) << pipeline.Error();
    EXPECT_EQ(pipeline.Wait(), (std::vector<int>{0, 0, 0})) << ReadWholeFile(dir / "tool.err");

    // The same frames through files give the same mattes.
    MakeSourceFrames(ffmpeg, dir, {"-pix_fmt", "rgba", dir / "source_%d.png"});
    std::vector<std::string> files = {
        "render", dir / "source_@.png", "-o", dir / "file_@.png", "--matte", "-q"};
    files.insert(files.end(), kSelectReds.begin() + 2, kSelectReds.end());
    const ToolRun run = RunTool(files);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (int n = 1; n <= 4; ++n) {
        ExpectSameImages(dir / ("piped_" + std::to_string(n) + ".png"),
                         dir / ("file_" + std::to_string(n) + ".png"));
    }
}

TEST(ToolPipeTest, AMovieRendersEveryFrame) {
    const std::string ffmpeg = RequireFfmpeg();
    ASSERT_FALSE(ffmpeg.empty());
    ScratchDirectory dir;
    // Lossless, so that the movie's frames are the files' frames.
    MakeSourceFrames(ffmpeg, dir, {"-c:v", "png", "-pix_fmt", "rgb24", dir / "clip.mov"});
    MakeSourceFrames(ffmpeg, dir, {"-pix_fmt", "rgb24", dir / "source_%d.png"});

    std::vector<std::string> movie = {"render", dir / "clip.mov", "-o", dir / "movie_#.png"};
    movie.insert(movie.end(), kSelectReds.begin(), kSelectReds.end());
    ToolRun run = RunTool(movie);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("rendered 4 frames"), std::string::npos) << run.err;
    std::vector<std::string> files = {"render", dir / "source_@.png", "-o", dir / "file_@.png",
                                      "-q"};
    files.insert(files.end(), kSelectReds.begin(), kSelectReds.end());
    run = RunTool(files);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (int n = 1; n <= 4; ++n) {
        ExpectSameImages(dir / ("movie_000" + std::to_string(n) + ".png"),
                         dir / ("file_" + std::to_string(n) + ".png"));
    }
    // The frames differ: not the first one four times.
    EXPECT_NE(ReadTestImage(dir / "movie_0001.png").values,
              ReadTestImage(dir / "movie_0004.png").values);

    // Some of its frames.
    movie[3] = dir / "some_#.png";
    movie.insert(movie.end(), {"--frames", "2-4x2", "-q"});
    run = RunTool(movie);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ExpectSameImages(dir / "some_0002.png", dir / "file_2.png");
    ExpectSameImages(dir / "some_0004.png", dir / "file_4.png");
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(dir / "some_0001.png", error));
    EXPECT_FALSE(std::filesystem::exists(dir / "some_0003.png", error));
}

}  // namespace
}  // namespace cli_test
