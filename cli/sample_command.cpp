/*
 * Turns a spot in an image into a line of render options. Register binds the command's options to
 * the members; after parsing, Run turns --at or --rect into a pixel region, clips it to the image,
 * judges each pixel inside with JudgePixel and hands the list to SampleRanges. The resulting
 * ranges go to standard output as options, and unless --quiet is given a summary in words goes to
 * standard error. A loaded effect session is required, because the option names are checked
 * against its parameters.
 */
#include "cli/sample_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/cli_error.h"
#include "cli/effect_parameter_names.h"
#include "cli/hsl_sample.h"
#include "cli/image_file.h"
#include "cli/option_words.h"

namespace chromasift_cli {

namespace {

// "X,Y" or "X,Y,W,H": count whole numbers separated by commas.
std::vector<long> ParseNumbers(const std::string& text, std::size_t count,
                               const std::string& option, const std::string& form) {
    std::vector<long> numbers;
    std::size_t start = 0;
    // The bound is <= so that the empty piece after a trailing comma is still examined and
    // rejected. from_chars takes a minus sign but neither a plus sign nor leading spaces, and end
    // != last refuses trailing characters as in "3px".
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        long value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        const auto [end, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || end != last) {
            break;
        }
        numbers.push_back(value);
        start = comma + 1;
    }
    // A complete parse leaves start one past the end of the text: "3,4" has size 3 and ends with
    // start 4. "3,4," also yields two numbers, but breaks at start 4 with size 4, so the count
    // alone would not catch it.
    if (numbers.size() != count || start != text.size() + 1) {
        throw UsageError(option + ": '" + text + "' is not " + form + " (whole numbers)");
    }
    return numbers;
}

// Prints with a fixed number of decimals, then strips what carries no information: 27.450 becomes
// "27.45" and 345.000 becomes "345". Zeros are removed only behind a decimal point, so "100"
// printed with 0 decimals stays intact. A small negative such as -0.001 at 2 decimals shrinks to
// "-0", which is returned as "0".
std::string Format(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string number = text;
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') {
            number.pop_back();
        }
        if (number.back() == '.') {
            number.pop_back();
        }
    }
    return number == "-0" ? "0" : number;
}

// Degrees of a hue start or end, which the options take on 0..255 for the whole turn.
double HueDegrees(double value) {
    return value / 255.0 * 360.0;
}

// Brings an angle into one turn from 0 up to 360. floor rounds downwards, so negative angles work
// too: -15 gives -15 + 360 = 345, while 375 gives 15.
double WrapDegrees(double degrees) {
    return degrees - 360.0 * std::floor(degrees / 360.0);
}

// The hue bounds as printed, in the options' unit with the degrees beside them, and the band of
// hues they select once the offset turns them.
std::string HueBandText(const SampledRanges& ranges) {
    const std::string start = Format(ranges.hue_start, 3);
    const std::string end = Format(ranges.hue_end, 3);
    const std::string offset = Format(ranges.hue_offset, 2);
    // The degrees are computed from the rounded texts, not from the ranges, so they describe
    // exactly the numbers the user pastes. The decimals used above must therefore match those in
    // Run's option line. An offset that rounds to 0 also counts as no offset below.
    const double start_degrees = HueDegrees(std::stod(start));
    const double end_degrees = HueDegrees(std::stod(end));
    const double offset_degrees = std::stod(offset);
    std::string text = "hue start " + start + " and end " + end + " on the options' 0..255 (" +
                       Format(start_degrees, 1) + " to " + Format(end_degrees, 1) +
                       " degrees), offset " + offset + " degrees";
    if (offset_degrees == 0.0) {
        return text;
    }
    const double low = WrapDegrees(start_degrees + offset_degrees);
    // With start 0, end 21.25 (30 degrees) and offset 345, low is 345 and high is 375 wrapped to
    // 15. The end lying below the start shows that the band crosses 0 degrees.
    const double high = WrapDegrees(end_degrees + offset_degrees);
    return text + ": hues " + Format(low, 1) + " to " + Format(high, 1) + " degrees" +
           (high < low ? " (through red)" : "");
}

struct Region {
    long x0, y0, x1, y1;  // x1, y1 exclusive
};

}  // namespace

CLI::App* SampleCommand::Register(CLI::App& tool) {
    CLI::App* command = tool.add_subcommand(
        "sample", "eyedropper: print the render options that select the colours at a spot");
    command->add_option("IMAGE", image_, "the image to sample")->required();
    CLI::Option* at =
        command->add_option("--at", at_, "sample around this pixel")->type_name("X,Y");
    command->add_option("--radius", radius_, "half the side of the square sampled --at")
        ->capture_default_str()
        ->check(CLI::Range(0, 10000));
    CLI::Option* rect =
        command->add_option("--rect", rect_, "sample this rectangle")->type_name("X,Y,W,H");
    // The two options exclude each other, but neither is marked as required, so Run has to check
    // for the case where both are absent.
    at->excludes(rect);
    rect->excludes(at);
    AddModuleOption(*command, host_);
    AddQuietOption(*command, host_);
    return command;
}

void SampleCommand::Run() {
    const host_sim::ParameterStore& store = context_.RequireSession().Parameters();
    if (at_.empty() && rect_.empty()) {
        throw UsageError("sample: give the spot with --at X,Y or --rect X,Y,W,H");
    }
    Region region{};
    std::string where;
    if (!at_.empty()) {
        const auto n = ParseNumbers(at_, 2, "--at", "X,Y");
        // The + 1 makes the exclusive end include the last pixel: --at 10,10 with radius 2 covers
        // 8 up to but not including 13, a 5 x 5 square.
        region = {n[0] - radius_, n[1] - radius_, n[0] + radius_ + 1, n[1] + radius_ + 1};
        where = "--at " + at_;
    } else {
        const auto n = ParseNumbers(rect_, 4, "--rect", "X,Y,W,H");
        if (n[2] < 1 || n[3] < 1) {
            throw UsageError("--rect: '" + rect_ + "' has no pixels (W and H must be 1 or more)");
        }
        region = {n[0], n[1], n[0] + n[2], n[1] + n[3]};
        where = "--rect " + rect_;
    }

    const ImageFileInfo info = ProbeImageFile(image_);
    // Clipping lets a spot near the border sample what exists: --at 0,0 with radius 2 shrinks from
    // -2..3 to 0..3, which leaves 9 pixels. Negative coordinates pass ParseNumbers and are dealt
    // with here.
    region.x0 = std::max(region.x0, 0L);
    region.y0 = std::max(region.y0, 0L);
    region.x1 = std::min(region.x1, long(info.width));
    region.y1 = std::min(region.y1, long(info.height));
    // A region wholly outside ends up with its bounds equal or reversed after clipping: x from 120
    // to 125 in an image 100 wide becomes 120 to 100. Stopping here means SampleRanges gets at
    // least one pixel and JudgePixel only coordinates inside the image.
    if (region.x0 >= region.x1 || region.y0 >= region.y1) {
        throw CliError(where + " lies outside '" + image_ + "' (" + std::to_string(info.width) +
                       " x " + std::to_string(info.height) + ")");
    }

    const host_sim::Image image =
        ReadImageFile(image_, host_sim::PixelFormat{info.depth, host_sim::ChannelOrder::kARGB});
    std::vector<PixelHsl> pixels;
    for (long y = region.y0; y < region.y1; ++y) {
        for (long x = region.x0; x < region.x1; ++x) {
            pixels.push_back(JudgePixel(image, int(x), int(y)));
        }
    }
    const bool float_world = info.depth == host_sim::ChannelDepth::kFloat;
    const SampledRanges ranges = SampleRanges(pixels, float_world);

    // Refuses a parameter the loaded module does not register. The whole line is assembled before
    // anything is printed, so such an error leaves standard output empty.
    const auto option = [&](const char* name) {
        if (store.Find(name) < 0) {
            throw CliError(std::string("sample: the effect module registers no \"") + name +
                           "\" parameter");
        }
        return "--" + OptionWord(name);
    };
    const ChannelParameterNames& hue = kChannelParameters[kHueChannel];
    const ChannelParameterNames& saturation = kChannelParameters[kSaturationChannel];
    const ChannelParameterNames& lightness = kChannelParameters[kLightnessChannel];
    std::string line = option(hue.start) + " " + Format(ranges.hue_start, 3) + " " +
                       option(hue.end) + " " + Format(ranges.hue_end, 3) + " " +
                       option(hue.offset) + " " + Format(ranges.hue_offset, 2) + " " +
                       option(saturation.start) + " " + Format(ranges.saturation_start, 3) + " " +
                       option(saturation.end) + " " + Format(ranges.saturation_end, 3) + " " +
                       option(lightness.start) + " " + Format(ranges.lightness_start, 3) + " " +
                       option(lightness.end) + " " + Format(ranges.lightness_end, 3);
    // Only the options go to standard output, so a script can capture them without --quiet; the
    // remarks below use standard error.
    std::printf("%s\n", line.c_str());
    if (!host_.quiet) {
        // The printed corners are inclusive, hence the - 1 on the exclusive ends.
        std::fprintf(stderr, "chromasift: sampled %d pixels of '%s' (%ld,%ld to %ld,%ld), ",
                     ranges.pixels, image_.c_str(), region.x0, region.y0, region.x1 - 1,
                     region.y1 - 1);
        if (ranges.all_hues) {
            std::fprintf(stderr, "%d with a hue: every hue passes\n", ranges.hued_pixels);
        } else {
            std::fprintf(stderr, "%d with a hue, mean hue %.1f degrees\n", ranges.hued_pixels,
                         ranges.mean_hue_degrees);
            std::fprintf(stderr, "chromasift: %s\n", HueBandText(ranges).c_str());
        }
    }
}

}  // namespace chromasift_cli
