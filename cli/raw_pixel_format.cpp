/*
 * Describes the raw pixel formats in one table and answers questions about names, depths and frame
 * sizes from it. A size typed by the user is parsed and bounded here, RawFrameBytes tells how much
 * one frame takes, and StoreRawFrame and LoadRawFrame move a frame between a byte buffer and a
 * host image. The planar float format has its own copying routines; the others are interleaved and
 * differ by channel count and depth.
 */
#include "cli/raw_pixel_format.h"

#include <bit>
#include <charconv>
#include <limits>

#include "cli/cli_error.h"
#include "cli/image_pixels.h"

namespace chromasift_cli {

// The raw formats are little-endian; so is every machine the tool is built for, which lets the
// pixels pass as they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

using host_sim::ChannelDepth;

struct FormatInfo {
    RawPixelFormat format;
    const char* name;
    ChannelDepth depth;
    int channels;
};

// The colour formats must stay first: the input parser and the list of names read just the first
// kColourFormats rows.
constexpr FormatInfo kFormats[] = {
    {RawPixelFormat::kRgba, "rgba", ChannelDepth::k8Bit, 4},
    {RawPixelFormat::kRgba64, "rgba64le", ChannelDepth::k16Bit, 4},
    {RawPixelFormat::kGbrapFloat, "gbrapf32le", ChannelDepth::kFloat, 4},
    {RawPixelFormat::kGray, "gray", ChannelDepth::k8Bit, 1},
    {RawPixelFormat::kGray16, "gray16le", ChannelDepth::k16Bit, 1},
    {RawPixelFormat::kGrayFloat, "grayf32le", ChannelDepth::kFloat, 1},
};
constexpr int kColourFormats = 3;

// Every enumerator has a row, so the fallback serves only a value outside the enumeration.
const FormatInfo& Info(RawPixelFormat format) {
    for (const FormatInfo& info : kFormats) {
        if (info.format == format) {
            return info;
        }
    }
    return kFormats[0];
}

}  // namespace

const char* RawPixelFormatName(RawPixelFormat format) {
    return Info(format).name;
}

// Matte formats are not accepted as input, and the name must match exactly, case included.
std::optional<RawPixelFormat> ParseRawInputFormat(const std::string& name) {
    for (int i = 0; i < kColourFormats; ++i) {
        if (name == kFormats[i].name) {
            return kFormats[i].format;
        }
    }
    return std::nullopt;
}

std::string RawInputFormatNames() {
    std::string names;
    for (int i = 0; i < kColourFormats; ++i) {
        if (i > 0) {
            names += '|';
        }
        names += kFormats[i].name;
    }
    return names;
}

ChannelDepth RawDepth(RawPixelFormat format) {
    return Info(format).depth;
}

RawPixelFormat RawOutputFormat(ChannelDepth depth, bool matte) {
    for (const FormatInfo& info : kFormats) {
        // Each depth has one row with four channels and one with a single channel, so exactly one
        // row fits: 16-bit with matte gives gray16le.
        if (info.depth == depth && (info.channels == 1) == matte) {
            return info.format;
        }
    }
    return RawPixelFormat::kRgba;
}

RawFrameSize ParseFrameSize(const std::string& text) {
    const std::size_t x = text.find('x');
    RawFrameSize size;
    const auto number = [](std::string_view part, int* value) {
        // Requiring a digit first refuses signs and blanks. from_chars reports overflow as an
        // error, and the check of `end` refuses trailing text such as "1080p".
        if (part.empty() || part.front() < '0' || part.front() > '9') {
            return false;
        }
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
        return error == std::errc() && end == part.data() + part.size() && *value > 0;
    };
    const std::string_view all(text);
    // The text is split at the first 'x', so "1x2x3" fails on its second part "2x3". npos is
    // tested first because npos + 1 would wrap to 0.
    if (x == std::string::npos || !number(all.substr(0, x), &size.width) ||
        !number(all.substr(x + 1), &size.height)) {
        throw UsageError("--size: '" + text +
                         "' is not a frame size (give WxH, such as 1920x1080)");
    }
    // The host's rows carry their length in 32 bits.
    if (std::int64_t(size.width) * 16 > std::numeric_limits<A_long>::max()) {
        throw UsageError("--size: " + text + " is wider than a host's world can be");
    }
    return size;
}

std::size_t RawFrameBytes(RawPixelFormat format, RawFrameSize size) {
    const FormatInfo& info = Info(format);
    // Multiplied as size_t throughout, not int. A 1920x1080 rgba frame takes 1920 * 1080 * 4 * 1 =
    // 8294400 bytes.
    return std::size_t(size.width) * std::size_t(size.height) * std::size_t(info.channels) *
           std::size_t(host_sim::BytesPerChannel(info.depth));
}

void StoreRawFrame(const unsigned char* bytes, RawPixelFormat format, host_sim::Image& image) {
    if (format == RawPixelFormat::kGbrapFloat) {
        StorePlanarGbra(bytes, image);
        return;
    }
    // Only the channel count is passed on, so the image must already have the format's depth.
    StoreInterleaved(bytes, Info(format).channels, image);
}

void LoadRawFrame(const host_sim::Image& image, RawPixelFormat format,
                  std::vector<unsigned char>& bytes) {
    // Resized before data() is taken, since growing the vector may move its memory.
    bytes.resize(RawFrameBytes(format, RawFrameSize{int(image.Width()), int(image.Height())}));
    if (format == RawPixelFormat::kGbrapFloat) {
        LoadPlanarGbra(image, bytes.data());
    } else {
        LoadInterleaved(image, Info(format).channels, bytes.data());
    }
}

}  // namespace chromasift_cli
