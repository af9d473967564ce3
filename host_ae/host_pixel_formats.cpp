/*
 * Translates a host's depth or format code into the effect's format index. Codes without a match
 * give nullopt, which leaves the caller to refuse the frame instead of reading its pixels in a
 * wrong layout.
 */
#include "host_ae/host_pixel_formats.h"

std::optional<AfterEffectsHost::PixelFormatIndex> SmartRenderFormat(short bitdepth) {
    switch (bitdepth) {
        case 8:
            return AfterEffectsHost::kARGB8;
        case 16:
            return AfterEffectsHost::kARGB16;
        case 32:
            return AfterEffectsHost::kARGBFloat;
        default:
            return std::nullopt;
    }
}

std::optional<AfterEffectsHost::PixelFormatIndex> PremiereFormat(PrPixelFormat code) {
    switch (code) {
        case PrPixelFormat_BGRA_4444_8u:
            return AfterEffectsHost::kBGRA8;
        case PrPixelFormat_BGRA_4444_16u:
            return AfterEffectsHost::kBGRA16;
        case PrPixelFormat_BGRA_4444_32f:
            return AfterEffectsHost::kBGRAFloat;
        // Other Premiere Pro layouts, such as YUV ones, end here.
        default:
            return std::nullopt;
    }
}

// A flag has just two states, so this needs no nullopt and cannot express float pixels.
AfterEffectsHost::PixelFormatIndex DeepFlagFormat(bool deep) {
    return deep ? AfterEffectsHost::kARGB16 : AfterEffectsHost::kARGB8;
}
