#pragma once
// The six pixel formats the effect renders, by name: After Effects delivers alpha-red-green-blue,
// Premiere Pro blue-green-red-alpha, each in 8-bit, 16-bit (white 32768) and float channels.

#include <cstdint>
#include <type_traits>

#include "engine/layout_rgba_pixel.h"
#include "engine/pixel_array.h"
#include "engine/pixel_rgb.h"

using LayoutARGB = LayoutRGBAPixel<1, 2, 3, 0>;
using LayoutBGRA = LayoutRGBAPixel<2, 1, 0, 3>;

using PixelARGB8 = PixelRGB<LayoutARGB, std::uint8_t, 255>;
using PixelARGB16 = PixelRGB<LayoutARGB, std::uint16_t, 32768>;
using PixelARGBFloat = PixelRGB<LayoutARGB, float, 1>;
using PixelBGRA8 = PixelRGB<LayoutBGRA, std::uint8_t, 255>;
using PixelBGRA16 = PixelRGB<LayoutBGRA, std::uint16_t, 32768>;
using PixelBGRAFloat = PixelRGB<LayoutBGRA, float, 1>;

using PixelArrayARGB8 = PixelArray<PixelARGB8>;
using PixelArrayARGB16 = PixelArray<PixelARGB16>;
using PixelArrayARGBFloat = PixelArray<PixelARGBFloat>;
using PixelArrayBGRA8 = PixelArray<PixelBGRA8>;
using PixelArrayBGRA16 = PixelArray<PixelBGRA16>;
using PixelArrayBGRAFloat = PixelArray<PixelBGRAFloat>;

// The pixels are addressed straight in host memory: no padding, 4 x channel size bytes each.
static_assert(sizeof(PixelARGB8) == 4 && sizeof(PixelBGRA8) == 4);
static_assert(sizeof(PixelARGB16) == 8 && sizeof(PixelBGRA16) == 8);
static_assert(sizeof(PixelARGBFloat) == 16 && sizeof(PixelBGRAFloat) == 16);
static_assert(std::is_trivially_copyable_v<PixelARGB8> && std::is_standard_layout_v<PixelARGB8>);
static_assert(std::is_trivially_copyable_v<PixelBGRAFloat> &&
              std::is_standard_layout_v<PixelBGRAFloat>);
