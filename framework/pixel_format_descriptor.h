#pragma once
// What the framework knows about one pixel format. Descriptors are copied by value into every
// image record; the copies share the colour format, which lives as long as its last holder.

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/color_format.h"

struct PixelFormatDescriptor {
    PixelFormatDescriptor() = default;
    PixelFormatDescriptor(std::shared_ptr<const ColorFormat> color_format, std::uint64_t channels,
                          std::uint64_t bits, std::uint64_t bytes, std::uint64_t reserved_value,
                          double white)
        : format(std::move(color_format)),
          channel_count(channels),
          bits_per_channel(bits),
          bytes_per_pixel(bytes),
          reserved(reserved_value),
          white_value(white) {}

    std::shared_ptr<const ColorFormat> format;
    std::uint64_t channel_count = 0;
    std::uint64_t bits_per_channel = 0;  // 8, 16 or 32
    std::uint64_t bytes_per_pixel = 0;   // channel count x bits / 8
    std::uint64_t reserved = 0;
    double white_value = 0.0;  // channel value of full intensity
};
