/*
 * Starts the tool as a child process whose output goes to files, and builds, writes and reads the
 * small images that the tests feed to it. Pixels are held as doubles in the file type's own scale:
 * they are filled from 0 to 1 values, rounded for the integer types, then written and read through
 * OpenImageIO in the matching type, so their scale stays the same. Directory names carry a random
 * tag to keep runs apart. HOME has to be set before the child starts.
 */
#include "cli_test_support.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/child_process.h"
#include "platform/environment.h"

namespace cli_test {

namespace {

std::string RandomTag() {
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
}

}  // namespace

// A file that cannot be opened gives an empty string, just as an empty file does; a caller that
// must tell them apart has to check for the file first.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ToolPath() {
    return CHROMASIFT_TOOL_PATH;
}

void QuietHome(const std::filesystem::path& home) {
    // The module logs only when a log file exists below HOME: a home of its own keeps it quiet.
    platform::WriteEnvironmentVariable("HOME", home.string());
}

std::string FindProgram(const std::string& name) {
    const std::string path = platform::ReadEnvironmentVariable("PATH").value_or("/usr/bin:/bin");
    std::size_t start = 0;
    // Takes PATH entry by entry; the last one ends at the string's size. In "/a::/b" the entries
    // start at 0, 3 and 4: the empty one has colon equal to start and is skipped, and start = 7
    // then ends the loop.
    while (start <= path.size()) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        const std::filesystem::path candidate =
            std::filesystem::path(path.substr(start, colon - start)) / name;
        // With an error code, an entry that is absent or unreadable counts as no match instead of
        // throwing.
        std::error_code error;
        if (colon > start && std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
        start = colon + 1;
    }
    return "";
}

std::string RequireFfmpeg() {
    const std::string ffmpeg = FindProgram("ffmpeg");
    // The failure is recorded without leaving the test, so a caller still gets the empty path and
    // has to stop by itself.
    if (ffmpeg.empty()) {
        ADD_FAILURE() << "ffmpeg is not on PATH (scripts/install_deps.sh installs it)";
    }
    return ffmpeg;
}

ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input_path) {
    const std::filesystem::path streams =
        std::filesystem::temp_directory_path() / ("chromasift_cli_run_" + RandomTag());
    std::filesystem::create_directories(streams);
    QuietHome(streams);
    const platform::ChildProcessOutcome outcome =
        platform::RunChildProcess(CHROMASIFT_TOOL_PATH, arguments, (streams / "out").string(),
                                  (streams / "err").string(), input_path);
    ToolRun run;
    // When the child did not start, the code is -1 and err holds the launcher's message instead of
    // the tool's own text.
    run.exit_code = outcome.started ? outcome.exit_code : -1;
    run.out = ReadWholeFile(streams / "out");
    run.err = outcome.started ? ReadWholeFile(streams / "err") : outcome.error;
    std::filesystem::remove_all(streams);
    return run;
}

double TestImage::White() const {
    switch (type.basetype) {
        case OIIO::TypeDesc::UINT8:
            return 255.0;
        case OIIO::TypeDesc::UINT16:
            return 65535.0;
        default:
            return 1.0;
    }
}

void TestImage::SetNormalized(int x, int y, double r, double g, double b, double a) {
    const double white = White();
    const double rgba[4] = {r, g, b, a};
    for (int c = 0; c < channels && c < 4; ++c) {
        const double v = rgba[c] * white;
        // Integer types need whole numbers here, because WriteTestImage's conversion cuts off
        // fractions: 0.5 in 8 bits is 127.5 and becomes 128. Float values stay as they are.
        At(x, y, c) = white == 1.0 ? v : double(long(v + 0.5));
    }
}

TestImage ColourFixture(OIIO::TypeDesc type) {
    TestImage image(4, 2, 4, type);
    // The order has to match kRedSelected: entry 6, orange, lands at x = 2, y = 1.
    const double colours[8][3] = {{1, 0, 0},       {0, 1, 0}, {0, 0, 1},   {1, 1, 0},
                                  {0.5, 0.5, 0.5}, {1, 1, 1}, {1, 0.5, 0}, {1, 0, 1}};
    for (int i = 0; i < 8; ++i) {
        image.SetNormalized(i % 4, i / 4, colours[i][0], colours[i][1], colours[i][2]);
    }
    return image;
}

TestImage RedDotFrame(int n, OIIO::TypeDesc type) {
    TestImage image(4, 1, 4, type);
    for (int x = 0; x < 4; ++x) {
        image.SetNormalized(x, 0, x == n - 1 ? 1 : 0, 0, x == n - 1 ? 0 : 1);
    }
    return image;
}

// The hue options run from 0 to 255 for a full turn, so 25 is about 35 degrees. Orange at 30
// degrees is inside and yellow at 60 is outside; grey and white have no saturation and fall below
// 128.
const std::vector<std::string> kSelectReds = {
    "--show", "selection-only", "--hue-start", "0", "--hue-end", "25", "--saturation-start", "128"};
const bool kRedSelected[8] = {true, false, false, false, false, false, true, false};

void WriteTestImage(const std::filesystem::path& path, const TestImage& image) {
    auto out = OIIO::ImageOutput::create(path.string());
    if (!out) {
        throw std::runtime_error("no writer for " + path.string());
    }
    OIIO::ImageSpec spec(image.width, image.height, image.channels, image.type);
    if (image.channels == 2 || image.channels == 4) {
        spec.alpha_channel = image.channels - 1;
    }
    // Marks the colours as not multiplied by alpha; ReadTestImage asks for the same, so
    // transparent pixels keep their colour both ways.
    spec.attribute("oiio:UnassociatedAlpha", 1);
    std::vector<float> pixels(image.values.begin(), image.values.end());
    // Float values pass to the writer as float; integer ones as the file type.
    bool ok = out->open(path.string(), spec);
    if (ok && image.type.basetype == OIIO::TypeDesc::UINT8) {
        std::vector<unsigned char> bytes(image.values.begin(), image.values.end());
        ok = out->write_image(OIIO::TypeDesc::UINT8, bytes.data());
    } else if (ok && image.type.basetype == OIIO::TypeDesc::UINT16) {
        std::vector<unsigned short> words(image.values.begin(), image.values.end());
        ok = out->write_image(OIIO::TypeDesc::UINT16, words.data());
    } else if (ok) {
        ok = out->write_image(OIIO::TypeDesc::FLOAT, pixels.data());
    }
    // Closing is part of the check, since buffered data may reach the disk only then.
    if (!ok || !out->close()) {
        throw std::runtime_error("cannot write " + path.string() + ": " + out->geterror());
    }
}

TestImage ReadTestImage(const std::filesystem::path& path) {
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    auto in = OIIO::ImageInput::open(path.string(), &config);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string() + ": " + OIIO::geterror());
    }
    const OIIO::ImageSpec& spec = in->spec();
    TestImage image(spec.width, spec.height, spec.nchannels, spec.format);
    const std::size_t count = image.values.size();
    bool ok = false;
    // The buffer has the file's own type, so OpenImageIO does not rescale the numbers. Types other
    // than these two are read as float, which agrees with White() being 1.
    if (spec.format.basetype == OIIO::TypeDesc::UINT8) {
        std::vector<unsigned char> bytes(count);
        ok = in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::UINT8, bytes.data());
        std::copy(bytes.begin(), bytes.end(), image.values.begin());
    } else if (spec.format.basetype == OIIO::TypeDesc::UINT16) {
        std::vector<unsigned short> words(count);
        ok = in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::UINT16, words.data());
        std::copy(words.begin(), words.end(), image.values.begin());
    } else {
        std::vector<float> floats(count);
        ok = in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::FLOAT, floats.data());
        std::copy(floats.begin(), floats.end(), image.values.begin());
    }
    if (!ok) {
        throw std::runtime_error("cannot read the pixels of " + path.string());
    }
    return image;
}

std::vector<std::string> ListDirectory(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

ScratchDirectory::ScratchDirectory()
    : path_(std::filesystem::temp_directory_path() / ("chromasift_cli_test_" + RandomTag())) {
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace cli_test
