/*
 * Refuses an unusable output path in stages: first its file name and directory, then the writer
 * the image library picks for it, whose format name is looked up in a small table of depths.
 * Returning normally is the approval. A path whose format matches no row falls through to the last
 * error.
 */
#include "cli/output_file_check.h"

#include <OpenImageIO/imageio.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/cli_error.h"
#include "cli/image_file.h"

namespace chromasift_cli {

namespace {

using host_sim::ChannelDepth;

struct FormatDepths {
    std::string_view format;  // the image library's format name
    std::string_view shown;
    bool k8, k16, kfloat;
};

// The error text in CheckOutputFile spells these depths out by hand, so a change here has to be
// made there too.
constexpr FormatDepths kWritable[] = {
    {"png", "PNG", true, true, false},
    {"tiff", "TIFF", true, true, true},
    {"openexr", "OpenEXR", false, false, true},
};

bool Holds(const FormatDepths& format, ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return format.k8;
        case ChannelDepth::k16Bit:
            return format.k16;
        case ChannelDepth::kFloat:
            return format.kfloat;
    }
    return false;
}

}  // namespace

void CheckOutputFile(const std::string& path, ChannelDepth depth, const std::string& what) {
    const std::string subject = what + " '" + path + "'";
    const std::filesystem::path file(path);
    std::error_code error;
    // "out/" has an empty file name, so it is refused even when no such directory exists. Passing
    // error makes a failed query answer false instead of throwing.
    if (file.filename().empty() || std::filesystem::is_directory(file, error)) {
        throw CliError(subject + ": names a directory, not a file");
    }
    const std::filesystem::path directory = file.parent_path();
    // A bare "out.png" has an empty parent path and goes to the current directory, so there is
    // nothing to look up.
    if (!directory.empty() && !std::filesystem::is_directory(directory, error)) {
        throw CliError(subject + ": the directory '" + directory.string() + "' does not exist");
    }

    const auto writer = OIIO::ImageOutput::create(path);
    if (!writer) {
        OIIO::geterror();  // clear the library's pending message; ours says it better
    }
    const std::string format = writer ? writer->format_name() : std::string();
    // Without a writer the format name is empty, matches no row and ends in the unsupported-format
    // error.
    for (const FormatDepths& known : kWritable) {
        if (known.format != format) {
            continue;
        }
        if (!Holds(known, depth)) {
            throw CliError(subject + ": " + std::string(known.shown) + " files cannot keep " +
                           DepthName(depth) +
                           " channels (PNG takes 8 and 16-bit, TIFF 8, 16-bit and float, "
                           "OpenEXR float; or choose another --depth)");
        }
        return;
    }
    throw CliError(subject + ": unknown or unsupported output format (use .png, .tif or .exr)");
}

}  // namespace chromasift_cli
