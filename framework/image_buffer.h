#pragma once
// Host-neutral description of one pixel buffer. It never owns the pixels: the buffer belongs to
// the host for the duration of a render.

#include <cstdint>

#include "framework/pixel_format_descriptor.h"

struct ImageBuffer {
    void* data = nullptr;  // first byte of row 0; null for an empty buffer
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Position of pixel (0, 0) in the coordinate space that all buffers of one render share.
    std::int32_t origin_x = 0;
    std::int32_t origin_y = 0;
    std::int32_t row_bytes = 0;  // distance between rows; negative for bottom-up rows
    std::uint64_t bits_per_channel = 0;
    PixelFormatDescriptor format;
    // Size of the whole image the buffer belongs to.
    std::int32_t full_width = 0;
    std::int32_t full_height = 0;
    double pixel_aspect_ratio = 1.0;  // width of a pixel relative to its height
    double downsample_x = 0.0;
    double downsample_y = 0.0;
    bool valid = false;  // the buffer holds usable pixels
};
