// Bad input: every case names the file or option at fault, exits with status 1 (a failure) or 2
// (a command line the tool cannot take) and leaves no output (nor a temporary) behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace cli_test {
namespace {

// Status 1 is for a command line that parses but meets a file or module it can't use, and also for
// an output that can't be written. A depth that clashes with the host counts here too, because it
// shows up once the input has been looked at.
constexpr int kFailure = 1;
// Status 2 is for what can be told from the words of the command line: unknown options, bad
// values, and options that contradict each other or the paths.
constexpr int kUsage = 2;

// The tables below fill this by position, so a new field or a changed order has to be carried
// through every table.
struct BadCase {
    const char* what;
    std::vector<std::string> args;  // "@" stands for the scratch directory
    const char* names;              // must appear in the message
    int exit_code;                  // 1: a failure, 2: a command line the tool cannot take
};

// Runs every case in a scratch directory of small files and checks the exit status, the message
// and that the directory is as it was.
void ExpectCleanFailures(const std::vector<BadCase>& cases) {
    // Each case gets a fresh directory, so nothing one case leaves behind can enter another's
    // listing. The checks use EXPECT, so one bad case doesn't hide the ones after it.
    for (const BadCase& c : cases) {
        // A failed check reports the same source line for every case, and this trace is what tells
        // which case it was.
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        // One image serves as the 8-bit input and as both sequence frames. The tables rely on what
        // is in the directory: there is no seq_3.png, so frames 1-3 must fail while 1-2 can be
        // read.
        TestImage small(2, 2, 4, OIIO::TypeDesc::UINT8);
        WriteTestImage(dir / "in8.png", small);
        WriteTestImage(dir / "in16.png", TestImage(2, 2, 4, OIIO::TypeDesc::UINT16));
        WriteTestImage(dir / "inf.exr", TestImage(2, 2, 4, OIIO::TypeDesc::FLOAT));
        WriteTestImage(dir / "seq_1.png", small);
        WriteTestImage(dir / "seq_2.png", small);
        // The extension says image and the contents do not, so the tool has to look inside to
        // refuse it. The unnamed stream is destroyed at the end of the statement, which flushes
        // and closes the file before the tool runs.
        std::ofstream(dir / "text.png") << "not an image\n";
        std::ofstream(dir / "data.xyz") << "not an image either\n";
        std::ofstream(dir / "clip.mkv") << "not a movie this tool reads\n";
        // This has to exist for "@/sub/../in8.png" to lead back to in8.png.
        std::filesystem::create_directory(dir / "sub");
        // Taken after the last small file is made and before the tool runs, so any difference
        // afterwards is the tool's doing.
        const std::vector<std::string> before = ListDirectory(dir.Path());

        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            // Only an "@" at the start is replaced, since the tool uses the same character for
            // frame numbers. "@/seq_@.png" loses its first two characters and becomes "seq_@.png"
            // inside the scratch directory, with the second "@" left for the tool. An argument
            // without a leading "@", such as "1-3" or "-o", passes through as it is.
            args.push_back(arg == "@"                ? dir.Path().string()
                           : arg.rfind("@/", 0) == 0 ? dir / arg.substr(2)
                                                     : arg);
        }
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // A plain substring search, so a case can ask for a file name, an option or a few words of
        // the sentence, whichever shows that the right fault was found.
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        // Holds for sequences too: when frame 3 is missing, outputs for frames 1 and 2 must not
        // stay behind.
        EXPECT_EQ(ListDirectory(dir.Path()), before);
    }
}

// Inputs, layers and the module that cannot be read.
TEST(ToolBadInputTest, InputsAndTheModule) {
    // Where a file is at fault the message must carry its name, even for a layer or module given
    // after a good input. Two cases ask for something else. The movie asks for the words "frame by
    // frame", and the pattern that matches no file asks for "--frames", the option that would say
    // which frames are meant. The last case goes through "sample", so reading errors are covered
    // outside "render" as well.
    ExpectCleanFailures({
        {"missing input", {"render", "@/nothing.png", "-o", "@/out.png"}, "nothing.png", kFailure},
        {"not an image", {"render", "@/text.png", "-o", "@/out.png"}, "text.png", kFailure},
        {"unknown file type", {"render", "@/data.xyz", "-o", "@/out.png"}, "data.xyz", kFailure},
        {"a movie that cannot be read frame by frame",
         {"render", "@/clip.mkv", "-o", "@/out_#.png"},
         "frame by frame",
         kFailure},
        {"layer of another depth",
         {"render", "@/in8.png", "-o", "@/out.png", "--alternative-selection-layer", "@/in16.png"},
         "in16.png",
         kFailure},
        {"missing layer",
         {"render", "@/in8.png", "-o", "@/out.png", "--alternative-selection-layer", "@/gone.png"},
         "gone.png",
         kFailure},
        {"frame missing from a sequence",
         {"render", "@/seq_@.png", "-o", "@/out_@.png", "--frames", "1-3"},
         "seq_3.png",
         kFailure},
        {"no frames on disk",
         {"render", "@/none_#.png", "-o", "@/out_#.png"},
         "--frames",
         kFailure},
        {"missing module",
         {"render", "@/in8.png", "-o", "@/out.png", "--module", "@/none.so"},
         "none.so",
         kFailure},
        {"module that is no module",
         {"render", "@/in8.png", "-o", "@/out.png", "--module", "@/text.png"},
         "text.png",
         kFailure},
        {"float on a host without smart rendering",
         {"render", "@/inf.exr", "-o", "@/out.exr", "--host", "legacy"},
         "--host legacy",
         kFailure},
        {"sample of a missing file",
         {"sample", "@/nothing.png", "--at", "1,1"},
         "nothing.png",
         kFailure},
    });
}

// Command lines the tool cannot take: status 2, with the nearest word for a slip.
TEST(ToolBadInputTest, CommandLines) {
    // Most cases pair the readable in8.png with an output that could be written, so the option is
    // the one thing wrong. "nan" is there because number parsers commonly accept it. In "1-3x0"
    // the part after x is the step, as in "2-4x2" for frames 2 and 4, and a step of 0 would not
    // advance. "0-99999999" asks for a hundred million frames and must be refused as a usage
    // error, not as a missing file. A matte is the selection itself, so asking for the footage
    // with it is a contradiction.
    ExpectCleanFailures({
        {"unknown option",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-strat", "3"},
         "did you mean '--hue-start'",
         kUsage},
        {"unknown command", {"rendr", "@/in8.png"}, "did you mean 'render'", kUsage},
        {"an argument too many",
         {"render", "@/in8.png", "@/in16.png", "-o", "@/out.png"},
         "in16.png",
         kUsage},
        {"number expected",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-start", "abc"},
         "--hue-start",
         kUsage},
        {"not finite",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-end", "nan"},
         "--hue-end",
         kUsage},
        {"outside valid range",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-climax", "1.5"},
         "--hue-climax",
         kUsage},
        {"negative soften",
         {"render", "@/in8.png", "-o", "@/out.png", "--lightness-soften", "-1"},
         "--lightness-soften",
         kUsage},
        {"angle too large",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-offset", "40000"},
         "--hue-offset",
         kUsage},
        {"popup entry",
         {"render", "@/in8.png", "-o", "@/out.png", "--show", "maybe"},
         "--show",
         kUsage},
        {"popup number",
         {"render", "@/in8.png", "-o", "@/out.png", "--show", "3"},
         "--show",
         kUsage},
        {"bad depth",
         {"render", "@/in8.png", "-o", "@/out.png", "--depth", "12"},
         "--depth",
         kUsage},
        {"bad host",
         {"render", "@/in8.png", "-o", "@/out.png", "--host", "photoshop"},
         "--host",
         kUsage},
        {"bad threads",
         {"render", "@/in8.png", "-o", "@/out.png", "--threads", "many"},
         "--threads",
         kUsage},
        {"bad PNG level",
         {"render", "@/in8.png", "-o", "@/out.png", "--png-compression", "10"},
         "--png-compression",
         kUsage},
        {"frames without a pattern",
         {"render", "@/in8.png", "-o", "@/out_#.png", "--frames", "1-3"},
         "--frames",
         kUsage},
        {"sequence into one file",
         {"render", "@/seq_@.png", "-o", "@/out.png", "--frames", "1-2"},
         "out.png",
         kUsage},
        {"bad frame list",
         {"render", "@/seq_@.png", "-o", "@/out_@.png", "--frames", "1-3x0"},
         "--frames",
         kUsage},
        {"too many frames",
         {"render", "@/seq_@.png", "-o", "@/out_@.png", "--frames", "0-99999999"},
         "--frames",
         kUsage},
        {"matte of the footage",
         {"render", "@/in8.png", "-o", "@/out.png", "--matte", "--show", "selected-footage"},
         "--matte",
         kUsage},
        {"no output", {"render", "@/in8.png"}, "--output", kUsage},
        {"no command", {}, "no command", kUsage},
        {"curves option",
         {"curves", "-o", "@/curves.png", "--saturation-end", "x"},
         "--saturation-end",
         kUsage},
    });
}

// Outputs that cannot be written, or would overwrite what the run reads or writes.
TEST(ToolBadInputTest, Outputs) {
    // No case gives --depth, so float into PNG and 8-bit into EXR show that the tool refuses a
    // depth the format won't take instead of converting unasked. The "refusing" cases need paths
    // compared by the file they lead to, not by spelling: "sub/../in8.png" is in8.png, and
    // "seq_@.png" and "seq_%d.png" both name seq_1.png for frame 1. Overwriting a file keeps its
    // name in the listing, so there the status and the message carry the check.
    ExpectCleanFailures({
        {"missing output directory",
         {"render", "@/in8.png", "-o", "@/no/such/dir/out.png"},
         "no/such/dir",
         kFailure},
        {"output is a directory", {"render", "@/in8.png", "-o", "@"}, "directory", kFailure},
        {"unknown output format", {"render", "@/in8.png", "-o", "@/out.xyz"}, "out.xyz", kFailure},
        {"float into PNG", {"render", "@/inf.exr", "-o", "@/out.png"}, "out.png", kFailure},
        {"8-bit into EXR", {"render", "@/in8.png", "-o", "@/out.exr"}, "out.exr", kFailure},
        {"review cannot be float",
         {"render", "@/in8.png", "-o", "@/out.png", "--review", "@/sheet.exr"},
         "sheet.exr",
         kFailure},
        {"output is the input", {"render", "@/in8.png", "-o", "@/in8.png"}, "refusing", kFailure},
        {"output is the input through ..",
         {"render", "@/in8.png", "-o", "@/sub/../in8.png"},
         "refusing",
         kFailure},
        {"output is a layer",
         {"render", "@/in8.png", "-o", "@/seq_1.png", "--alternative-selection-layer",
          "@/seq_1.png"},
         "refusing",
         kFailure},
        {"review is the output",
         {"render", "@/in8.png", "-o", "@/out.png", "--review", "@/out.png"},
         "twice",
         kFailure},
        {"output frames overlap the input's",
         {"render", "@/seq_@.png", "-o", "@/seq_%d.png"},
         "refusing",
         kFailure},
        {"curves into EXR", {"curves", "-o", "@/curves.exr"}, "curves.exr", kFailure},
    });
}

// Raw frames on standard input (which is empty here) and standard output.
TEST(ToolBadInputTest, Pipes) {
    // Raw frames have no header, so "-" as input needs --size, and --size has no meaning for a
    // file that states its own. The empty pipe is the one case with status 1: its command line is
    // complete, and the fault appears when the first frame is read.
    ExpectCleanFailures({
        {"pipe without its size", {"render", "-", "-o", "@/out.png"}, "--size", kUsage},
        {"size without a pipe",
         {"render", "@/in8.png", "-o", "@/out.png", "--size", "2x2"},
         "--size",
         kUsage},
        {"unknown pipe format",
         {"render", "-", "-o", "@/out.png", "--size", "2x2", "--pix-fmt", "yuv420p"},
         "--pix-fmt",
         kUsage},
        {"empty pipe", {"render", "-", "-o", "@/out.png", "--size", "2x2"}, "no frame", kFailure},
        {"frames of a pipe",
         {"render", "-", "-o", "@/out_#.png", "--size", "2x2", "--frames", "1-2"},
         "--frames",
         kUsage},
        {"review to standard output",
         {"render", "@/in8.png", "-o", "@/out.png", "--review", "-"},
         "--review",
         kUsage},
    });
}

// Runs the tool directly instead of through the table, because this run must succeed.
TEST(ToolBadInputTest, PathsAreNeverGivenToAShell) {
    ScratchDirectory dir;
    // File names a shell would expand or split; the tool only opens them.
    const std::string input = dir / "in $(echo x) `y`.png";
    // Spaces, a semicolon, a redirection, quotes and a star in one name. Windows does not allow
    // ">" or "*" in file names, so the test needs a file system that does.
    const std::string output = dir / "out; echo z > w 'q' *.png";
    WriteTestImage(input, TestImage(2, 2, 4, OIIO::TypeDesc::UINT8));
    const ToolRun run = RunTool({"render", input, "-o", output, "-q"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Both names must be there letter for letter, with nothing beside them. A shell would have
    // turned "$(echo x)" into "x" and looked for another input.
    EXPECT_EQ(ListDirectory(dir.Path()),
              (std::vector<std::string>{"in $(echo x) `y`.png", "out; echo z > w 'q' *.png"}));
}

}  // namespace
}  // namespace cli_test
