// Bad input: every case names the file or option at fault, exits non-zero and leaves no output
// (nor a temporary) behind.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_test_support.h"

namespace cli_test {
namespace {

struct BadCase {
    const char* what;
    std::vector<std::string> args;  // "@" stands for the scratch directory
    const char* names;              // must appear in the message
};

TEST(ToolBadInputTest, FailsCleanlyNamingTheCulprit) {
    const BadCase cases[] = {
        {"missing input", {"render", "@/nothing.png", "-o", "@/out.png"}, "nothing.png"},
        {"not an image", {"render", "@/text.png", "-o", "@/out.png"}, "text.png"},
        {"unknown file type", {"render", "@/data.xyz", "-o", "@/out.png"}, "data.xyz"},
        {"unknown option", {"render", "@/in8.png", "-o", "@/out.png", "--bogus", "3"}, "--bogus"},
        {"number expected",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-start", "abc"},
         "--hue-start"},
        {"not finite", {"render", "@/in8.png", "-o", "@/out.png", "--hue-end", "nan"}, "--hue-end"},
        {"outside valid range",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-climax", "1.5"},
         "--hue-climax"},
        {"negative soften",
         {"render", "@/in8.png", "-o", "@/out.png", "--lightness-soften", "-1"},
         "--lightness-soften"},
        {"angle too large",
         {"render", "@/in8.png", "-o", "@/out.png", "--hue-offset", "40000"},
         "--hue-offset"},
        {"popup entry", {"render", "@/in8.png", "-o", "@/out.png", "--show", "maybe"}, "--show"},
        {"popup number", {"render", "@/in8.png", "-o", "@/out.png", "--show", "3"}, "--show"},
        {"bad depth", {"render", "@/in8.png", "-o", "@/out.png", "--depth", "12"}, "--depth"},
        {"bad host", {"render", "@/in8.png", "-o", "@/out.png", "--host", "photoshop"}, "--host"},
        {"bad threads",
         {"render", "@/in8.png", "-o", "@/out.png", "--threads", "many"},
         "--threads"},
        {"missing output directory",
         {"render", "@/in8.png", "-o", "@/no/such/dir/out.png"},
         "no/such/dir"},
        {"output is a directory", {"render", "@/in8.png", "-o", "@"}, "directory"},
        {"unknown output format", {"render", "@/in8.png", "-o", "@/out.xyz"}, "out.xyz"},
        {"float into PNG", {"render", "@/inf.exr", "-o", "@/out.png"}, "out.png"},
        {"8-bit into EXR", {"render", "@/in8.png", "-o", "@/out.exr"}, "out.exr"},
        {"review cannot be float",
         {"render", "@/in8.png", "-o", "@/out.png", "--review", "@/sheet.exr"},
         "sheet.exr"},
        {"layer of another depth",
         {"render", "@/in8.png", "-o", "@/out.png", "--alternative-selection-layer", "@/in16.png"},
         "in16.png"},
        {"missing layer",
         {"render", "@/in8.png", "-o", "@/out.png", "--alternative-selection-layer", "@/gone.png"},
         "gone.png"},
        {"frame missing from a sequence",
         {"render", "@/seq_#.png", "-o", "@/out_#.png", "--frames", "1-3"},
         "seq_3.png"},
        {"frames without a pattern",
         {"render", "@/in8.png", "-o", "@/out_#.png", "--frames", "1-3"},
         "--frames"},
        {"sequence into one file",
         {"render", "@/seq_#.png", "-o", "@/out.png", "--frames", "1-2"},
         "out.png"},
        {"pattern without frames", {"render", "@/seq_#.png", "-o", "@/out_#.png"}, "--frames"},
        {"bad frame range",
         {"render", "@/seq_#.png", "-o", "@/out_#.png", "--frames", "2-1"},
         "--frames"},
        {"too many frames",
         {"render", "@/seq_#.png", "-o", "@/out_#.png", "--frames", "0-99999999"},
         "--frames"},
        {"missing module",
         {"render", "@/in8.png", "-o", "@/out.png", "--module", "@/none.so"},
         "none.so"},
        {"module that is no module",
         {"render", "@/in8.png", "-o", "@/out.png", "--module", "@/text.png"},
         "text.png"},
        {"no output", {"render", "@/in8.png"}, "--output"},
        {"no command", {}, "subcommand"},
        {"curves into EXR", {"curves", "-o", "@/curves.exr"}, "curves.exr"},
        {"curves option",
         {"curves", "-o", "@/curves.png", "--saturation-end", "x"},
         "--saturation-end"},
        {"float on a host without smart rendering",
         {"render", "@/inf.exr", "-o", "@/out.exr", "--host", "legacy"},
         "--host legacy"},
        {"sample of a missing file", {"sample", "@/nothing.png", "--at", "1,1"}, "nothing.png"},
    };

    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        TestImage small(2, 2, 4, OIIO::TypeDesc::UINT8);
        WriteTestImage(dir / "in8.png", small);
        WriteTestImage(dir / "in16.png", TestImage(2, 2, 4, OIIO::TypeDesc::UINT16));
        WriteTestImage(dir / "inf.exr", TestImage(2, 2, 4, OIIO::TypeDesc::FLOAT));
        WriteTestImage(dir / "seq_1.png", small);
        WriteTestImage(dir / "seq_2.png", small);
        std::ofstream(dir / "text.png") << "not an image\n";
        std::ofstream(dir / "data.xyz") << "not an image either\n";
        const std::vector<std::string> before = ListDirectory(dir.Path());

        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(arg == "@"                ? dir.Path().string()
                           : arg.rfind("@/", 0) == 0 ? dir / arg.substr(2)
                                                     : arg);
        }
        const ToolRun run = RunTool(args);
        EXPECT_NE(run.exit_code, 0);
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_EQ(ListDirectory(dir.Path()), before);
    }
}

TEST(ToolBadInputTest, PathsAreNeverGivenToAShell) {
    ScratchDirectory dir;
    // File names a shell would expand or split; the tool only opens them.
    const std::string input = dir / "in $(echo x) `y`.png";
    const std::string output = dir / "out; echo z > w 'q' *.png";
    WriteTestImage(input, TestImage(2, 2, 4, OIIO::TypeDesc::UINT8));
    const ToolRun run = RunTool({"render", input, "-o", output, "-q"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ListDirectory(dir.Path()),
              (std::vector<std::string>{"in $(echo x) `y`.png", "out; echo z > w 'q' *.png"}));
}

}  // namespace
}  // namespace cli_test
