#pragma once
// What the readers of images and movies share of the image library: an input opened as the tool
// reads files (values as stored, one thread), its pixels read into a host image in steps that a
// stop request may cut short, and the library's depths.

#include <OpenImageIO/imageio.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/stop_request.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

OIIO::TypeDesc FileTypeOf(host_sim::ChannelDepth depth);
// Integer types other than 8-bit count as 16-bit; half, float and double as float.
host_sim::ChannelDepth DepthOfType(OIIO::TypeDesc type);

// A message of the library's: its first line (the lines after it say the same in other words), or
// otherwise when it is empty.
std::string LibraryMessage(const std::string& message, const char* otherwise);
// The library's pending error message.
std::string LastImageLibraryError();

// Throws CliError naming the file when it does not exist, is a directory, cannot be opened or is
// no flat 2D image with pixels; a movie of a kind the library does not read is named as such.
std::unique_ptr<OIIO::ImageInput> OpenImageInput(const std::string& path);

// The input's current subimage into image, made an image of the format and the input's size (its
// memory kept when it is one already); pixels holds the file's values on the way, its memory
// kept too. Throws CliError naming `shown` (such as "frame 3 of 'clip.mov'"), WorkStopped when
// stop says so first.
void ReadInputImage(OIIO::ImageInput& input, const std::string& shown, host_sim::PixelFormat format,
                    const StopRequest& stop, host_sim::Image& image,
                    std::vector<unsigned char>& pixels);

// Makes image an image of the format and size, keeping its memory (and pixels) when it is one
// already. Throws CliError naming `shown` when the size is too large for a host's world.
void ShapeImage(host_sim::Image& image, host_sim::PixelFormat format, int width, int height,
                const std::string& shown);

}  // namespace chromasift_cli
