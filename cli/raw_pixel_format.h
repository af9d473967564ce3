#pragma once
// Raw frames as FFmpeg's rawvideo carries them through a pipe: no header, frame after frame of
// width x height pixels, rows top-down, little-endian. Colour frames are rgba (8-bit), rgba64le
// (16-bit, white 65535) or gbrapf32le (float, planes of green, blue, red and alpha); mattes are
// gray, gray16le or grayf32le.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

enum class RawPixelFormat { kRgba, kRgba64, kGbrapFloat, kGray, kGray16, kGrayFloat };

// FFmpeg's names, as -pix_fmt takes them.
const char* RawPixelFormatName(RawPixelFormat format);
// The colour formats a pipe may bring.
std::optional<RawPixelFormat> ParseRawInputFormat(const std::string& name);
// "rgba|rgba64le|gbrapf32le", for help and messages.
std::string RawInputFormatNames();

host_sim::ChannelDepth RawDepth(RawPixelFormat format);
// The format a pipe takes from a render at a depth: colour, or the matte's grey.
RawPixelFormat RawOutputFormat(host_sim::ChannelDepth depth, bool matte);

struct RawFrameSize {
    int width = 0;
    int height = 0;
};

// --size "WxH", positive whole numbers. Throws UsageError naming --size.
RawFrameSize ParseFrameSize(const std::string& text);

// Bytes of one frame.
std::size_t RawFrameBytes(RawPixelFormat format, RawFrameSize size);

// Raw bytes of one frame (RawFrameBytes of them) into an image of the format's depth, and back
// (bytes resized to the frame, its memory kept).
void StoreRawFrame(const unsigned char* bytes, RawPixelFormat format, host_sim::Image& image);
void LoadRawFrame(const host_sim::Image& image, RawPixelFormat format,
                  std::vector<unsigned char>& bytes);

}  // namespace chromasift_cli
