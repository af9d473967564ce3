/*
 * Selects a render member function in two steps: the channel positions give ARGB or BGRA, then the
 * bit depth picks one of three operations. A format that matches neither order or no depth ends in
 * null, which RunRenderOperation tests before calling.
 */
#include "host_ae/render_operation.h"

#include "framework/color_format.h"

namespace {

enum class ChannelOrder { kARGB, kBGRA, kOther };

ChannelOrder OrderOf(const PixelFormatDescriptor& descriptor) {
    // A null format, or one that is not an RGBFormat, casts to null and counts as kOther.
    const auto* rgb = dynamic_cast<const RGBFormat*>(descriptor.format.get());
    if (rgb == nullptr) {
        return ChannelOrder::kOther;
    }
    const auto at = [rgb](int red, int green, int blue, int alpha) {
        return rgb->Red() == red && rgb->Green() == green && rgb->Blue() == blue &&
               rgb->Alpha() == alpha;
    };
    // The arguments are channel positions: BGRA has red at 2, green at 1, blue at 0 and alpha at
    // 3.
    return at(1, 2, 3, 0)   ? ChannelOrder::kARGB
           : at(2, 1, 0, 3) ? ChannelOrder::kBGRA
                            : ChannelOrder::kOther;
}

}  // namespace

RenderOperation RenderOperationOf(const PixelFormatDescriptor& descriptor) {
    const ChannelOrder order = OrderOf(descriptor);
    if (order == ChannelOrder::kOther || descriptor.channel_count != 4) {
        return nullptr;
    }
    const bool argb = order == ChannelOrder::kARGB;
    switch (descriptor.bits_per_channel) {
        case 8:
            return argb ? &AfterEffectsHost::RenderARGB8 : &AfterEffectsHost::RenderBGRA8;
        case 16:
            return argb ? &AfterEffectsHost::RenderARGB16 : &AfterEffectsHost::RenderBGRA16;
        case 32:
            return argb ? &AfterEffectsHost::RenderARGBFloat : &AfterEffectsHost::RenderBGRAFloat;
        default:
            return nullptr;
    }
}
