#pragma once
// Running the built chromasift as a subprocess (no shell) on small generated files in a
// throw-away directory, and reading back what it wrote.

#include <OpenImageIO/typedesc.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cli_test {

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the tool with these arguments (argv[1...]); its standard input is the file at input_path,
// or empty.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input_path = "");

// The tool's path, for pipelines of its own.
std::string ToolPath();
// Points HOME at an empty directory, so that the module's log stays off in runs of the tool.
void QuietHome(const std::filesystem::path& home);

// The program's path found on PATH; empty when it is not there.
std::string FindProgram(const std::string& name);
// FFmpeg, which the tests of pipes and movies drive; fails the test when it is missing (the
// test dependencies are installed by scripts/install_deps.sh).
std::string RequireFfmpeg();

// The whole file as bytes.
std::string ReadWholeFile(const std::filesystem::path& path);

// Channel values in the file's own scale (0..255, 0..65535, float), interleaved.
struct TestImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    OIIO::TypeDesc type = OIIO::TypeDesc::UINT8;
    std::vector<double> values;

    TestImage() = default;
    TestImage(int w, int h, int c, OIIO::TypeDesc t)
        : width(w), height(h), channels(c), type(t), values(std::size_t(w * h * c), 0.0) {}
    double& At(int x, int y, int c) { return values[std::size_t((y * width + x) * channels + c)]; }
    double At(int x, int y, int c) const {
        return values[std::size_t((y * width + x) * channels + c)];
    }
    // Full intensity in the file's scale.
    double White() const;
    // Sets a pixel from normalised red, green, blue (and alpha when the image has it).
    void SetNormalized(int x, int y, double r, double g, double b, double a = 1.0);
};

// 4 x 2: red, green, blue, yellow / grey, white, orange, magenta; opaque.
TestImage ColourFixture(OIIO::TypeDesc type);

// Frame n of a sequence, 4 x 1: blue with one red pixel at column n - 1 (none for n = 0); opaque.
TestImage RedDotFrame(int n, OIIO::TypeDesc type);

// Options that select reds and oranges (0 to 35 degrees) of some saturation, as a grey matte;
// which of the fixture's pixels they select.
extern const std::vector<std::string> kSelectReds;
extern const bool kRedSelected[8];

void WriteTestImage(const std::filesystem::path& path, const TestImage& image);
// Throws std::runtime_error when the file cannot be read.
TestImage ReadTestImage(const std::filesystem::path& path);

// File names in the directory, sorted (hidden temporaries included).
std::vector<std::string> ListDirectory(const std::filesystem::path& directory);

// A fresh directory, removed with everything in it at the end of the scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace cli_test
