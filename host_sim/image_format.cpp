/*
 * Translates a pixel format, a depth paired with a channel order, into byte sizes, channel
 * positions, display names, Premiere Pro codes and tags. The functions are plain lookups that keep
 * no changing state. PixelFormatTag and PixelFormatFromTag are inverses built on FormatIndex, so a
 * tag made here leads back to its format by pointer comparison alone.
 */
#include "host_sim/image_format.h"

namespace host_sim {

int BytesPerChannel(ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return 1;
        case ChannelDepth::k16Bit:
            return 2;
        case ChannelDepth::kFloat:
            return 4;
    }
    // Reached when depth holds a value outside the three enumerators, which the cases above cover.
    return 1;
}

int BitsPerChannel(ChannelDepth depth) {
    return 8 * BytesPerChannel(depth);
}

int ChannelSlot(ChannelOrder order, ChannelRole role) {
    if (order == ChannelOrder::kARGB) {
        switch (role) {
            case ChannelRole::kAlpha:
                return 0;
            case ChannelRole::kRed:
                return 1;
            case ChannelRole::kGreen:
                return 2;
            case ChannelRole::kBlue:
                return 3;
        }
    }
    // BGRA is the exact mirror of ARGB, so a slot here is 3 minus the ARGB slot: red is 1 above
    // and 2 here.
    switch (role) {
        case ChannelRole::kBlue:
            return 0;
        case ChannelRole::kGreen:
            return 1;
        case ChannelRole::kRed:
            return 2;
        case ChannelRole::kAlpha:
            return 3;
    }
    return 0;
}

const char* PixelFormatName(PixelFormat format) {
    const bool argb = format.order == ChannelOrder::kARGB;
    switch (format.depth) {
        case ChannelDepth::k8Bit:
            return argb ? "ARGB 8-bit" : "BGRA 8-bit";
        case ChannelDepth::k16Bit:
            return argb ? "ARGB 16-bit" : "BGRA 16-bit";
        case ChannelDepth::kFloat:
            return argb ? "ARGB float" : "BGRA float";
    }
    return "unknown";
}

PrPixelFormat PremierePixelFormatCode(PixelFormat format) {
    if (format.order != ChannelOrder::kBGRA) {
        return PrPixelFormat{};
    }
    switch (format.depth) {
        case ChannelDepth::k8Bit:
            return PrPixelFormat_BGRA_4444_8u;
        case ChannelDepth::k16Bit:
            return PrPixelFormat_BGRA_4444_16u;
        case ChannelDepth::kFloat:
            return PrPixelFormat_BGRA_4444_32f;
    }
    return PrPixelFormat{};
}

namespace {
// One distinct object per format; only their addresses are used.
const unsigned char kFormatTags[6] = {};

// Numbers the formats 0 to 5, ARGB first: kBGRA16 gives 3 + 1 = 4. The result indexes kFormatTags,
// so a new depth needs a larger array and its own number; otherwise it would share the float tag.
int FormatIndex(PixelFormat format) {
    const int depth = format.depth == ChannelDepth::k8Bit    ? 0
                      : format.depth == ChannelDepth::k16Bit ? 1
                                                             : 2;
    return (format.order == ChannelOrder::kARGB ? 0 : 3) + depth;
}
}  // namespace

const void* PixelFormatTag(PixelFormat format) {
    return &kFormatTags[FormatIndex(format)];
}

bool PixelFormatFromTag(const void* tag, PixelFormat* format) {
    for (PixelFormat candidate : kAllPixelFormats) {
        // The tag is compared, not dereferenced, so null or a foreign pointer matches nothing and
        // *format stays unchanged.
        if (tag == PixelFormatTag(candidate)) {
            *format = candidate;
            return true;
        }
    }
    return false;
}

double MaxIntegerChannelValue(ChannelDepth depth) {
    return depth == ChannelDepth::k8Bit ? 255.0 : 65535.0;
}

}  // namespace host_sim
