#pragma once
// Image files in and out of the host's worlds. 8-bit files are taken as stored; 16-bit files
// are mapped into the host's 16-bit scale (white 32768) and back; float files (half and other
// float types included) are read as float. Integer files of other widths count as 16-bit. A
// missing alpha is opaque; one channel is grey (R = G = B), two are grey and alpha; channels
// beyond the fourth are ignored. Values are never premultiplied or divided on the way.
// Outputs are written under a temporary name and renamed into place.

#include <cstdint>
#include <string>

#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

struct ImageFileInfo {
    int width = 0;
    int height = 0;
    int channels = 0;
    host_sim::ChannelDepth depth = host_sim::ChannelDepth::k8Bit;
};

// "8-bit", "16-bit", "float".
const char* DepthName(host_sim::ChannelDepth depth);

// The file's size, channels and depth from its header. Throws CliError naming the file when it
// does not exist, cannot be read or is no image this tool can take.
ImageFileInfo ProbeImageFile(const std::string& path);

// The file as an image of the given format (depth and channel order), converting the file's
// depth when it differs. Throws CliError naming the file.
host_sim::Image ReadImageFile(const std::string& path, host_sim::PixelFormat format);

// Writes the image at its own depth. The caller checks the format first (CheckOutputFile).
// Throws CliError naming the file.
void WriteImageFile(const host_sim::Image& image, const std::string& path);

// Writes an 8-bit RGBA picture (rows top-down, 4 bytes per pixel). Throws CliError naming the
// file.
void WriteRgba8File(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace chromasift_cli
