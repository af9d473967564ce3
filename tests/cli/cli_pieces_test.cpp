// The tool's pieces that need no module: option words, frame patterns and lists, suggestions,
// the 16-bit depth mapping, raw frames, the progress line, atomic outputs, the frame pipeline and
// the eyedropper's ranges.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

#include "cli/atomic_output.h"
#include "cli/cli_error.h"
#include "cli/depth_mapping.h"
#include "cli/did_you_mean.h"
#include "cli/frame_pattern.h"
#include "cli/frame_pipeline.h"
#include "cli/hsl_sample.h"
#include "cli/option_words.h"
#include "cli/output_overlap_check.h"
#include "cli/progress_bar.h"
#include "cli/raw_pixel_format.h"
#include "cli_test_support.h"

namespace chromasift_cli {
namespace {

// Letters come out in lower case, a run of other characters becomes a single hyphen, and no hyphen
// is left at either end. So "-> Lightness..." gives "lightness", and a name without letters gives
// an empty word.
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

// The pattern sets a minimum width, not a maximum: frame 12345 through "##" keeps its five digits.
// A lone '#' counts as four digits, a longer run as one digit per '#', and '@' as one digit each,
// so "#@@" pads to 4 + 2 = 6.
TEST(FramePatternTest, ExpandsHashesAtsAndPrintfPatterns) {
    const struct {
        const char* path;
        long frame;
        const char* expanded;
    } cases[] = {
        {"shot.####.png", 7, "shot.0007.png"},
        {"shot.#.png", 12, "shot.0012.png"},  // a lone '#' is four digits, as oiiotool writes
        {"shot.##.png", 12345, "shot.12345.png"},
        {"shot.@.png", 3, "shot.3.png"},
        {"shot.@@@.png", 3, "shot.003.png"},
        {"shot.#@@.png", 3, "shot.000003.png"},
        {"dir/f_%04d.exr", 42, "dir/f_0042.exr"},
        {"f%d.tif", 3, "f3.tif"},
        {"a#b#.png", 5, "a0005b#.png"},  // the first pattern counts, the rest is literal
    };
    for (const auto& c : cases) {
        const auto pattern = FramePattern::Find(c.path);
        ASSERT_TRUE(pattern.has_value()) << c.path;
        EXPECT_EQ(pattern->Expand(c.frame), c.expanded) << c.path;
        // Match undoes Expand: the name written for a frame must give that frame back.
        EXPECT_EQ(pattern->Match(c.expanded), c.frame) << c.path;
    }
    // None of these holds a frame number: a percent sign counts only when it leads to a 'd', with
    // or without a width.
    for (const char* plain : {"plain.png", "100%.png", "%s.png", "%0.png"}) {
        EXPECT_FALSE(FramePattern::Find(plain).has_value()) << plain;
    }
    // Names the pattern does not write are not its frames.
    const auto pattern = FramePattern::Find("dir/f_####.png");
    // In turn: too few digits, more padding than the pattern writes (7 comes out as 0007), a
    // character that is no digit, no digits, another prefix and another extension.
    for (const char* other : {"dir/f_007.png", "dir/f_00007.png", "dir/f_x007.png", "dir/f_.png",
                              "dir/g_0007.png", "dir/f_0007.tif"}) {
        EXPECT_FALSE(pattern->Match(other).has_value()) << other;
    }
    // Five digits are accepted here because 12345 does not fit in four, so this is the name Expand
    // would write.
    EXPECT_EQ(pattern->Match("dir/f_12345.png"), 12345);
}

TEST(FramePatternTest, FramesOnDiskAreTheMatchingFiles) {
    cli_test::ScratchDirectory dir;
    for (const char* name :
         {"f_0003.png", "f_0001.png", "f_10000.png", "f_002.png", "f_0004.tif", "g_0005.png"}) {
        std::ofstream(dir / name) << "x";
    }
    // The name fits the pattern, but a directory is no frame, so 6 must not appear in the result.
    std::filesystem::create_directory(dir / "f_0006.png");
    const auto pattern = FramePattern::Find(dir / "f_####.png");
    EXPECT_EQ(pattern->FramesOnDisk("INPUT"), (std::vector<long>{1, 3, 10000}));
    // A pattern that matches no file gives an empty list and does not throw.
    EXPECT_TRUE(FramePattern::Find(dir / "h_#.png")->FramesOnDisk("INPUT").empty());
    // The frame number may stand only in the file name; a pattern in the directory part is
    // refused.
    EXPECT_THROW(FramePattern::Find(dir / "#/f.png")->FramesOnDisk("INPUT"), UsageError);
}

// A range runs downwards when its first number is the larger. "x" takes every n-th frame from the
// first number on, and "y" takes the ones "x" would skip: 1-6x3 is 1 and 4, so 1-6y3 is 2, 3, 5,
// 6. With a step of 1 nothing is skipped, so 1-5y1 is empty.
TEST(FrameListTest, RangesStepsAndListsAsOiiotoolTakesThem) {
    const struct {
        const char* text;
        std::vector<long> frames;
    } cases[] = {
        {"5", {5}},
        {"3-6", {3, 4, 5, 6}},
        {"6-3", {6, 5, 4, 3}},
        {"1-9x3", {1, 4, 7}},
        {"1-10x3", {1, 4, 7, 10}},
        {"9-1x4", {9, 5, 1}},
        {"1-6y3", {2, 3, 5, 6}},
        {"1-5y1", {}},
        {"0,2,10-12", {0, 2, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        // The second argument is the largest number of frames accepted; the cases here stay well
        // below it.
        EXPECT_EQ(ParseFrameList(c.text, 100), c.frames) << c.text;
    }
    // Signs, spaces, fractions, open ranges, empty items, a zero or missing step and a step
    // without a range are refused. The last two entries are well formed but name a frame twice,
    // once directly and once through a range.
    for (const char* bad : {"", "a-b", "-3", "3-", "1-2-3", "1.5-3", " 1-3", "+1-3", "1,,2", "1,",
                            "1-5x0", "1-5x", "1x2", "1-5z2", "1,1", "1-3,2"}) {
        EXPECT_THROW(ParseFrameList(bad, 100), UsageError) << bad;
    }
    // Exactly as many frames as the limit is still accepted.
    EXPECT_EQ(ParseFrameList("1-100", 100).size(), 100u);
    // Caught by hand, not with EXPECT_THROW, because the message is checked too: it has to name
    // the option to change.
    try {
        ParseFrameList("0-999999999", 1000);
        ADD_FAILURE() << "accepted a billion frames";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find("--frames"), std::string::npos);
    }
    // A complement that leaves nothing, over a huge span, is quick and empty.
    EXPECT_TRUE(ParseFrameList("0-999999999y1", 1000).empty());
}

// The distance counts single-character edits, and ClosestWord returns the nearest candidate only
// if it is near enough to be a likely slip.
TEST(DidYouMeanTest, SuggestsTheNearestWordWithinReach) {
    EXPECT_EQ(EditDistance("render", "render"), 0u);
    EXPECT_EQ(EditDistance("rendr", "render"), 1u);
    EXPECT_EQ(EditDistance("--hue-strat", "--hue-start"), 1u);  // neighbours swapped
    // From an empty word, every letter of the other one is an insertion.
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    const std::vector<std::string> commands = {"render", "params", "about", "sample", "curves"};
    EXPECT_EQ(ClosestWord("rendr", commands), "render");
    EXPECT_EQ(ClosestWord("curve", commands), "curves");
    // No command is near this word, so there is no suggestion at all instead of a poor one.
    EXPECT_EQ(ClosestWord("xyzzy", commands), std::nullopt);
    // Both candidates share the prefix, but "--hue-start" is one swap away and "--hue-end" needs
    // several edits.
    EXPECT_EQ(ClosestWord("--hue-strat", {"--hue-end", "--hue-start"}), "--hue-start");
}

// White is 65535 in a file and 32768 in the host, so values are scaled by the ratio of the two and
// rounded to the nearest whole number.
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
    // Unclamped, this would scale to about 131068, which does not fit in 16 bits.
    EXPECT_EQ(HostToFile16(65535), 65535);
}

TEST(DepthMappingTest, EveryHostValueSurvivesAFileRoundTrip) {
    // Going to the file about doubles a value, so neighbouring host values stay apart and each can
    // be recovered exactly. The loop covers the host's range from black to white.
    for (int h = 0; h <= 32768; ++h) {
        ASSERT_EQ(FileToHost16(HostToFile16(std::uint16_t(h))), h) << h;
    }
    // And a file value comes back to the nearest value the host can hold.
    for (int v = 0; v <= 65535; ++v) {
        // The host has about half as many steps, so two file values can share one host value. File
        // value 1 becomes 1 in the host and returns as 2, which is the error of one allowed here.
        const int back = HostToFile16(FileToHost16(std::uint16_t(v)));
        ASSERT_LE(std::abs(back - v), 1) << v;
    }
}

TEST(ProgressBarTest, LineShowsFramesAndRate) {
    // With no time elapsed there is no rate to compute, so the line leaves it out.
    EXPECT_EQ(ProgressBar::Line(0, 4, 0.0, 8), "[        ] 0/4 frames");
    // Half of the frames fill 4 of the 8 cells, and 2 frames in 0.5 seconds make 4.0 fps.
    EXPECT_EQ(ProgressBar::Line(2, 4, 0.5, 8), "[####    ] 2/4 frames  4.0 fps");
    // A count beyond the total is cut to the total before the rate is taken: 4 frames in one
    // second, not 9.
    EXPECT_EQ(ProgressBar::Line(9, 4, 1.0, 4), "[####] 4/4 frames  4.0 fps");
    // Frames from a pipe: no total, no bar.
    EXPECT_EQ(ProgressBar::Line(6, 0, 2.0, 8), "6 frames  3.0 fps");
}

// The output is written to a temporary file, and the target changes only on a commit. The inner
// blocks matter: leaving one destroys the AtomicOutput, and the directory is examined after that.
TEST(AtomicOutputTest, AppearsOnlyWhenCommitted) {
    cli_test::ScratchDirectory dir;
    const std::string target = dir / "out.png";
    {
        AtomicOutput output(target);
        // The temporary lies in the target's directory and keeps its extension, so a writer that
        // picks the format by file name still picks the right one.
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
    // Comparing the whole listing checks two things: the target is there and the temporary is
    // gone.
    EXPECT_EQ(cli_test::ListDirectory(dir.Path()), std::vector<std::string>{"out.png"});
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");

    // Without replacing: the file there stays, the temporary goes.
    {
        AtomicOutput output(target);
        std::ofstream(output.TemporaryPath()) << "newer";
        // A false result means that the target existed and was left alone; it is not reported as
        // an exception.
        EXPECT_FALSE(output.CommitUnlessPresent());
    }
    const std::string fresh = dir / "fresh.png";
    {
        AtomicOutput output(fresh);
        std::ofstream(output.TemporaryPath()) << "fresh";
        EXPECT_TRUE(output.CommitUnlessPresent());
    }
    // Taken after both blocks have ended, so a temporary left by the refused or the accepted
    // commit would show up here.
    EXPECT_EQ(cli_test::ListDirectory(dir.Path()),
              (std::vector<std::string>{"fresh.png", "out.png"}));
    std::ifstream kept(target);
    kept >> text;
    EXPECT_EQ(text, "new");
}

// Paths are compared by the file they lead to, not by their spelling, so an output cannot
// overwrite an input or another output under a different name.
TEST(OutputOverlapCheckTest, AnOutputIsNoInputNorAnotherOutput) {
    cli_test::ScratchDirectory dir;
    std::filesystem::create_directory(dir / "sub");
    std::ofstream(dir / "in.png") << "x";
    std::filesystem::create_symlink(dir / "in.png", dir / "link.png");
    // Resolving the path does not reveal a hard link, since both names are equally real; only the
    // identity of the file does.
    std::filesystem::create_hard_link(dir / "in.png", dir / "hard.png");
    const struct {
        const char* what;
        std::string write;
        bool refused;
    } cases[] = {
        {"the input itself", dir / "in.png", true},
        {"through ..", dir / "sub/../in.png", true},
        {"through a symbolic link", dir / "link.png", true},
        {"a hard link of it", dir / "hard.png", true},
        {"another file", dir / "out.png", false},
        {"a file not there yet, through ..", dir / "sub/../new.png", false},
    };
    for (const auto& c : cases) {
        // A new check for each case, so that the paths registered by one case cannot make the next
        // one fail.
        OutputOverlapCheck check;
        check.AddRead(dir / "in.png", "INPUT");
        if (c.refused) {
            EXPECT_THROW(check.AddWrite(c.write, "-o"), CliError) << c.what;
        } else {
            EXPECT_NO_THROW(check.AddWrite(c.write, "-o")) << c.what;
        }
    }
    // Neither path exists on disk at this point, so the two spellings have to be recognised as one
    // file from the paths alone.
    OutputOverlapCheck twice;
    twice.AddWrite(dir / "out.png", "-o");
    try {
        twice.AddWrite(dir / "sub/../out.png", "--review");
        ADD_FAILURE() << "one file written twice";
    } catch (const CliError& error) {
        // The message must name both options, so that the user can see which two collide.
        EXPECT_NE(std::string(error.what()).find("--review"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("-o"), std::string::npos) << error.what();
    }
}

TEST(RawPixelFormatTest, FramesRoundTripThroughEveryWorldOrder) {
    // Two pixels: a colour with alpha and white.
    const struct {
        RawPixelFormat format;
        std::vector<double> rgba;  // the raw values, pixel after pixel
        // White as the host stores it: a 16-bit file's 65535 becomes 32768, while 8-bit and float
        // values keep their scale.
        double white;
    } cases[] = {
        {RawPixelFormat::kRgba, {10, 20, 30, 40, 255, 255, 255, 255}, 255},
        {RawPixelFormat::kRgba64, {1000, 2000, 3000, 4000, 65535, 65535, 65535, 65535}, 32768},
        {RawPixelFormat::kGbrapFloat, {0.25, -0.5, 2.0, 0.75, 1, 1, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RawPixelFormatName(c.format));
        const RawFrameSize size{2, 1};
        const std::size_t bytes = RawFrameBytes(c.format, size);
        std::vector<unsigned char> raw(bytes);
        const host_sim::ChannelDepth depth = RawDepth(c.format);
        const std::size_t channel = std::size_t(host_sim::BytesPerChannel(depth));
        // Two pixels of four channels, with no padding between or after them.
        ASSERT_EQ(bytes, 2 * 4 * channel);
        // Fills the raw frame from values listed in red, green, blue, alpha order: i / 4 is the
        // pixel and i % 4 the channel.
        for (std::size_t i = 0; i < 8; ++i) {
            // gbrapf32le: planes of green, blue, red, alpha.
            const std::size_t pixel = i / 4;
            const std::size_t role = i % 4;
            const std::size_t planar_role[] = {2, 0, 1, 3};
            // A plane holds two values, one per pixel. Red of the second pixel is i = 4: plane 2,
            // so index 2 * 2 + 1 = 5. Interleaved formats use i as it is.
            const std::size_t at =
                c.format == RawPixelFormat::kGbrapFloat ? planar_role[role] * 2 + pixel : i;
            if (depth == host_sim::ChannelDepth::k8Bit) {
                raw[at] = static_cast<unsigned char>(c.rgba[i]);
            } else if (depth == host_sim::ChannelDepth::k16Bit) {
                const auto v = static_cast<std::uint16_t>(c.rgba[i]);
                // The buffer is made of bytes, so wider values are copied in instead of being
                // stored through a cast pointer.
                std::memcpy(raw.data() + at * 2, &v, 2);
            } else {
                const auto v = static_cast<float>(c.rgba[i]);
                std::memcpy(raw.data() + at * 4, &v, 4);
            }
        }
        // The image's channel order must not show in the file: both orders have to give back the
        // same raw bytes.
        for (host_sim::ChannelOrder order :
             {host_sim::ChannelOrder::kARGB, host_sim::ChannelOrder::kBGRA}) {
            host_sim::Image image(host_sim::PixelFormat{depth, order}, 2, 1);
            StoreRawFrame(raw.data(), c.format, image);
            const host_sim::Rgba white = image.GetPixel(1, 0);
            EXPECT_EQ(white, (host_sim::Rgba{c.white, c.white, c.white, c.white}));
            // In 16 bits the host holds scaled values (1000 becomes 500), so the listed numbers
            // cannot be compared directly. The round trip below covers them.
            if (depth != host_sim::ChannelDepth::k16Bit) {
                EXPECT_EQ(image.GetPixel(0, 0),
                          (host_sim::Rgba{c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]}));
            }
            std::vector<unsigned char> back;
            LoadRawFrame(image, c.format, back);
            EXPECT_EQ(back, raw);
            // The matte is the red channel.
            LoadRawFrame(image, RawOutputFormat(depth, true), back);
            // One channel for each of the two pixels.
            ASSERT_EQ(back.size(), 2 * channel);
            // Compares the second pixel's matte with its red value in the raw frame. In the planar
            // format that lies behind the green and blue planes of two values each and the first
            // pixel's red; interleaved, it lies behind the first pixel's four channels.
            EXPECT_EQ(std::memcmp(back.data() + channel,
                                  raw.data() + (c.format == RawPixelFormat::kGbrapFloat
                                                    ? 2 * 2 * channel + channel
                                                    : 4 * channel),
                                  channel),
                      0);
        }
    }
    EXPECT_EQ(ParseRawInputFormat("rgba64le"), RawPixelFormat::kRgba64);
    EXPECT_EQ(ParseRawInputFormat("gray"), std::nullopt);  // mattes only go out
    EXPECT_EQ(ParseFrameSize("1920x1080").width, 1920);
    // Both sides must be plain positive whole numbers joined by a small "x", so a zero width, a
    // sign, a capital "X" and an exponent are refused.
    for (const char* bad : {"1920", "0x10", "10x", "x10", "-1x5", "1920X1080", "1e3x5"}) {
        EXPECT_THROW(ParseFrameSize(bad), UsageError) << bad;
    }
}

// Frames 0 .. frames - 1 through the pipeline: every frame is produced once, finished once and in
// order, and no more than in_flight are between production and finish at any time.
TEST(FramePipelineTest, FinishesInOrderWithinTheWindow) {
    // The sizes cover an empty run, fewer frames than the window holds, and many frames through a
    // window of one.
    for (const std::size_t frames : {0u, 1u, 7u, 40u}) {
        for (const std::size_t in_flight : {1u, 2u, 5u, 16u}) {
            SCOPED_TRACE(std::to_string(frames) + " frames, " + std::to_string(in_flight));
            std::vector<std::atomic<int>> produced(frames + in_flight);
            std::vector<std::size_t> finished;
            std::atomic<int> open{0};
            std::atomic<int> most_open{0};
            FramePipelineSteps steps;
            steps.produce = [&](std::size_t index, const StopRequest&) {
                // Returning false is how a producer says that the input has ended. The pipeline
                // learns the number of frames only this way, so it may ask for indices past the
                // end.
                if (index >= frames) {
                    return false;
                }
                // Counts frames that are produced or in production but not yet finished; finish
                // takes them off again.
                const int now = ++open;
                // Raises the recorded maximum without a lock. A failed exchange reloads seen with
                // the current value, so the loop ends once this count is stored or another thread
                // has stored one at least as high.
                for (int seen = most_open.load();
                     now > seen && !most_open.compare_exchange_weak(seen, now);) {
                }
                // Later frames tend to finish first.
                std::this_thread::sleep_for(std::chrono::microseconds(100 * ((index * 7) % 5)));
                ++produced[index];
                return true;
            };
            // Appends to a plain vector without a lock, which relies on the pipeline never running
            // two finish calls at once.
            steps.finish = [&](std::size_t index) {
                finished.push_back(index);
                --open;
            };
            steps.discard = [&](std::size_t) { ADD_FAILURE() << "nothing is dropped"; };
            steps.interrupted = [] { return false; };
            EXPECT_EQ(RunFramePipeline(in_flight, steps), PipelineEnd::kComplete);
            std::vector<std::size_t> expected(frames);
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(finished, expected);
            for (std::size_t i = 0; i < frames; ++i) {
                EXPECT_EQ(produced[i].load(), 1) << i;
            }
            EXPECT_LE(most_open.load(), int(in_flight));
        }
    }
}

// A failing frame: the frames before it are finished, none after it, and its error is the one
// the run ends with, however the threads happened to run.
TEST(FramePipelineTest, TheFirstFailureInFrameOrderEndsTheRun) {
    for (const std::size_t in_flight : {1u, 3u, 8u}) {
        std::vector<std::size_t> finished;
        std::atomic<int> dropped{0};
        FramePipelineSteps steps;
        steps.produce = [&](std::size_t index, const StopRequest& stop) {
            // Two frames fail, and frame 12 may throw first when the window is wide. The run must
            // still report frame 9, the earlier one.
            if (index == 9 || index == 12) {
                throw CliError("frame " + std::to_string(index));
            }
            // Frames before the failure take longer than it does, and must still finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(index < 9 ? 2 : 0));
            // Only frames after the failing one heed the stop request. Earlier ones check a
            // default request instead, so they run to their end.
            ThrowIfStopRequested(index > 9 ? stop : StopRequest{});
            // Gives the input an end, so the run would stop even if the failure went unnoticed,
            // and the test could report that.
            return index < 30;
        };
        steps.finish = [&](std::size_t index) { finished.push_back(index); };
        steps.discard = [&](std::size_t index) {
            // A frame may be dropped only if it comes after the failure. Those before it must be
            // finished, and frame 9 itself threw without producing anything.
            EXPECT_GT(index, 9u);
            ++dropped;
        };
        steps.interrupted = [] { return false; };
        try {
            RunFramePipeline(in_flight, steps);
            ADD_FAILURE() << "the failure was lost";
        } catch (const CliError& error) {
            EXPECT_STREQ(error.what(), "frame 9");
        }
        EXPECT_EQ(finished, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << in_flight;
    }
}

TEST(FramePipelineTest, AnInterruptKeepsTheFramesFinishedWithoutAGap) {
    std::atomic<bool> interrupted{false};
    std::vector<std::size_t> finished;
    FramePipelineSteps steps;
    steps.produce = [&](std::size_t index, const StopRequest& stop) {
        // The interrupt arrives from inside a producer, while other frames may still be in work.
        if (index == 5) {
            interrupted = true;
        }
        // Frames after the interrupt give up when asked.
        for (int i = 0; i < 200 && index >= 5; ++i) {
            // Polls about once a millisecond for up to 200 rounds, which gives the pipeline time
            // to notice the interrupt and ask for the stop.
            ThrowIfStopRequested(stop);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The input never ends by itself, so only the interrupt can end this run.
        return true;
    };
    steps.finish = [&](std::size_t index) { finished.push_back(index); };
    steps.discard = [](std::size_t) {};
    steps.interrupted = [&] { return interrupted.load(); };
    EXPECT_EQ(RunFramePipeline(4, steps), PipelineEnd::kInterrupted);
    ASSERT_FALSE(finished.empty());
    // How many frames finish depends on timing, so the test checks only that they start at 0 and
    // leave no gap.
    for (std::size_t i = 0; i < finished.size(); ++i) {
        EXPECT_EQ(finished[i], i);
    }
    // At most frames 0 to 4 are finished; frame 5, which raised the interrupt, is not among them.
    EXPECT_LT(finished.size(), 6u);
}

// The hue is stored as a fraction of a turn. Subtracting the floor wraps it into 0..1, so 370
// degrees is stored as 10 and -10 as 350.
PixelHsl Hued(double hue_degrees, double saturation = 1.0, double lightness = 0.5) {
    return {hue_degrees / 360.0 - std::floor(hue_degrees / 360.0), saturation, lightness, 0.5};
}

// The hue band as the effect reads it: lower = start/255 + offset, moved into 0..1.
bool BandHolds(const SampledRanges& r, double hue_degrees) {
    double lower = r.hue_start / 255.0 + r.hue_offset / 360.0;
    double upper = r.hue_end / 255.0 + r.hue_offset / 360.0;
    // Both ends move by the same whole turns, so the width is kept and upper may lie above 1 when
    // the band crosses red.
    const double turns = std::floor(lower);
    lower -= turns;
    upper -= turns;
    const double v = hue_degrees / 360.0;
    // A hue below lower may still lie in the part past red, so it is tried one turn higher. For a
    // band from 0.97 to 1.03, 5 degrees becomes 1.014 and is inside, while 20 degrees becomes
    // 1.056 and is outside.
    return v >= lower ? v <= upper : v + 1.0 < upper;
}

// A band across red must stay the short way round: 350 to 10 degrees holds 355 and 5, but not 180.
// Two equal hues still need a band that holds them, yet one narrow enough to leave out hues 5
// degrees away.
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
        // Start stays at or below end even across red, because the offset carries the band over
        // the wrap.
        EXPECT_LE(ranges.hue_start, ranges.hue_end) << c.what;
        for (double h : c.hues) {
            EXPECT_TRUE(BandHolds(ranges, h)) << c.what << " misses " << h;
        }
        for (double h : c.outside) {
            EXPECT_FALSE(BandHolds(ranges, h)) << c.what << " takes " << h;
        }
    }
}

// One hued pixel and one grey: the hue band comes from the first alone, while saturation and
// lightness span both.
TEST(SampleRangesTest, GreyPixelsShapeOnlySaturationAndLightness) {
    std::vector<PixelHsl> pixels = {Hued(200, 0.8, 0.4), {0.0, 0.0, 0.9, 0.0}};
    const SampledRanges ranges = SampleRanges(pixels, false);
    EXPECT_EQ(ranges.hued_pixels, 1);
    EXPECT_TRUE(BandHolds(ranges, 200));
    EXPECT_FALSE(BandHolds(ranges, 0));  // the grey's hue 0 does not widen the band
    // The grey's saturation of 0 less the margin would be negative, so the lower end stops at 0.
    EXPECT_DOUBLE_EQ(ranges.saturation_start, 0.0);
    EXPECT_DOUBLE_EQ(ranges.saturation_end, 0.8 * 255 + kSampleMargin);
    // The first pixel gives the lower end, 0.4 * 255 = 102 less the margin; the grey gives the
    // upper one, 0.9 * 255 = 229.5 plus the margin.
    EXPECT_DOUBLE_EQ(ranges.lightness_start, 0.4 * 255 - kSampleMargin);
    EXPECT_DOUBLE_EQ(ranges.lightness_end, 0.9 * 255 + kSampleMargin);

    const SampledRanges all_grey = SampleRanges({{0.0, 0.0, 0.5, 0.0}}, false);
    // Without a hued pixel there is nothing to narrow the band to, so it opens to the full range
    // of 0 to 255.
    EXPECT_TRUE(all_grey.all_hues);
    EXPECT_EQ(all_grey.hue_start, 0.0);
    EXPECT_EQ(all_grey.hue_end, 255.0);

    // Hues all round the circle have no band.
    const SampledRanges spread = SampleRanges({Hued(0), Hued(120), Hued(240)}, false);
    // The three hues lie 120 degrees apart, so no gap is wide enough to leave a useful band.
    EXPECT_TRUE(spread.all_hues);
}

// The second argument tells whether lightness above white is kept. For a lightness of 2.0 the
// upper end is 510 plus the margin when it is true, and is cut to 255 when it is false.
TEST(SampleRangesTest, FloatLightnessKeepsSuperWhite) {
    const std::vector<PixelHsl> pixels = {{0.0, 0.0, 2.0, 0.0}};
    EXPECT_DOUBLE_EQ(SampleRanges(pixels, true).lightness_end, 2.0 * 255 + kSampleMargin);
    EXPECT_DOUBLE_EQ(SampleRanges(pixels, false).lightness_end, 255.0);
}

}  // namespace
}  // namespace chromasift_cli
