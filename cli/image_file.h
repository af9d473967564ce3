#pragma once
// Image files in and out of the host's worlds. 8-bit files are taken as stored; 16-bit files
// are mapped into the host's 16-bit scale (white 32768) and back; float files (half and other
// float types included) are read as float. Integer files of other widths count as 16-bit. A
// missing alpha is opaque; one channel is grey (R = G = B), two are grey and alpha; channels
// beyond the fourth are ignored. Values are never premultiplied or divided on the way.
// Outputs are written under a temporary name and renamed into place.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/atomic_output.h"
#include "cli/stop_request.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

struct ImageFileInfo {
    int width = 0;
    int height = 0;
    int channels = 0;
    host_sim::ChannelDepth depth = host_sim::ChannelDepth::k8Bit;
    // A movie: its frames are its subimages.
    bool movie = false;
};

// "8-bit", "16-bit", "float".
const char* DepthName(host_sim::ChannelDepth depth);

// The file's size, channels and depth from its header. Throws CliError naming the file when it
// does not exist, cannot be read or is no image this tool can take.
ImageFileInfo ProbeImageFile(const std::string& path);

// The file as an image of the given format (depth and channel order), converting the file's
// depth when it differs. Throws CliError naming the file, WorkStopped when stop says so first.
host_sim::Image ReadImageFile(const std::string& path, host_sim::PixelFormat format,
                              const StopRequest& stop = {});
// The same into image, keeping its memory (and that of pixels, the file's values on the way) when
// the sizes agree: a sequence reads frame after frame into the same memory.
void ReadImageFileInto(const std::string& path, host_sim::PixelFormat format,
                       const StopRequest& stop, host_sim::Image& image,
                       std::vector<unsigned char>& pixels);

// How outputs are encoded.
struct ImageWriteSettings {
    // PNG's zlib level, 0 (none, fastest) to 9 (smallest). Rows are not filtered, as FFmpeg's
    // PNG encoder does by default: filtering costs more time than it saves bytes on most frames.
    int png_compression = 1;
    // One channel, the image's red channel (the grey of a selection), instead of RGBA.
    bool matte = false;
};
inline constexpr int kDefaultPngCompression = 1;

// Writes the image at its own depth into the output's temporary file (the caller commits it).
// The caller checks the format first (CheckOutputFile). Throws CliError naming the final path,
// WorkStopped when stop says so before the file is complete.
void EncodeImageFile(const host_sim::Image& image, AtomicOutput& output,
                     const ImageWriteSettings& settings, const StopRequest& stop = {});
// The same with pixels for the file's values on the way (its memory kept).
void EncodeImageFile(const host_sim::Image& image, AtomicOutput& output,
                     const ImageWriteSettings& settings, const StopRequest& stop,
                     std::vector<unsigned char>& pixels);
// The same for an 8-bit RGBA picture (rows top-down, 4 bytes per pixel).
void EncodeRgba8File(AtomicOutput& output, int width, int height, const std::uint8_t* rgba,
                     const ImageWriteSettings& settings, const StopRequest& stop = {});

// Writes the image at its own depth, in place at once. Throws CliError naming the file.
void WriteImageFile(const host_sim::Image& image, const std::string& path);

// Writes an 8-bit RGBA picture (rows top-down, 4 bytes per pixel). Throws CliError naming the
// file.
void WriteRgba8File(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace chromasift_cli
