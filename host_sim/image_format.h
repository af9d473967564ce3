#pragma once
// The six pixel formats a host hands to an effect: 8-bit, 16-bit (white 32768) and 32-bit float
// channels, each in the After Effects order (alpha, red, green, blue) or the Premiere Pro order
// (blue, green, red, alpha).

#include "host_ae/ae_interface.h"

namespace host_sim {

enum class ChannelDepth { k8Bit, k16Bit, kFloat };
enum class ChannelOrder { kARGB, kBGRA };
enum class ChannelRole { kRed, kGreen, kBlue, kAlpha };

struct PixelFormat {
    ChannelDepth depth;
    ChannelOrder order;
    friend constexpr bool operator==(PixelFormat, PixelFormat) = default;
};

inline constexpr PixelFormat kARGB8{ChannelDepth::k8Bit, ChannelOrder::kARGB};
inline constexpr PixelFormat kARGB16{ChannelDepth::k16Bit, ChannelOrder::kARGB};
inline constexpr PixelFormat kARGBFloat{ChannelDepth::kFloat, ChannelOrder::kARGB};
inline constexpr PixelFormat kBGRA8{ChannelDepth::k8Bit, ChannelOrder::kBGRA};
inline constexpr PixelFormat kBGRA16{ChannelDepth::k16Bit, ChannelOrder::kBGRA};
inline constexpr PixelFormat kBGRAFloat{ChannelDepth::kFloat, ChannelOrder::kBGRA};
inline constexpr PixelFormat kAllPixelFormats[] = {kARGB8, kARGB16, kARGBFloat,
                                                   kBGRA8, kBGRA16, kBGRAFloat};

// 1, 2 or 4.
int BytesPerChannel(ChannelDepth depth);
// 8, 16 or 32: the bit depth a smart render announces.
int BitsPerChannel(ChannelDepth depth);
inline int BytesPerPixel(PixelFormat format) {
    return 4 * BytesPerChannel(format.depth);
}
// Position of a channel within a pixel: ARGB is a, r, g, b; BGRA is b, g, r, a.
int ChannelSlot(ChannelOrder order, ChannelRole role);
// "ARGB 8-bit", "BGRA float", ...
const char* PixelFormatName(PixelFormat format);

// The Premiere Pro code of a BGRA format ("bgra", "Bgra", "BGra"); 0 for the ARGB formats, which
// Premiere Pro does not hand to effects.
PrPixelFormat PremierePixelFormatCode(PixelFormat format);

// The tag an image's PF_LayerDef carries in reserved0, so that a host suite can tell the
// world's format from the world alone (as GetPixelFormat must); and back: false for a world that
// no image of this host made.
const void* PixelFormatTag(PixelFormat format);
bool PixelFormatFromTag(const void* tag, PixelFormat* format);

// Largest channel value an image stores: 255, 65535 (beyond the 16-bit white of 32768).
double MaxIntegerChannelValue(ChannelDepth depth);

}  // namespace host_sim
