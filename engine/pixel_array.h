#pragma once
// A non-owning view of one host pixel buffer, copied by value into the filters. The host keeps
// the buffer alive for the duration of the render.

#include <cstddef>
#include <cstdint>

// Addresses are formed in pointer-sized integers: y x row stride of a frame above 2 GiB does not
// fit in 32 bits.
static_assert(sizeof(std::ptrdiff_t) >= 8, "the module is built for 64-bit hosts only");

template <class Pixel>
struct PixelArray {
    using PixelType = Pixel;

    // Byte distance of pixel (x, y) from the first byte of row 0. A negative row stride (rows
    // stored bottom-up) walks the buffer upwards.
    static constexpr std::ptrdiff_t ByteOffset(std::int32_t x, std::int32_t y,
                                               std::int32_t row_stride) {
        return static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(row_stride) +
               static_cast<std::ptrdiff_t>(x) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
    }

    // First pixel of row y; the per-pixel loops take it once per row. No bounds check: the caller
    // keeps 0 <= y < height.
    Pixel* Row(std::int32_t y) const {
        return reinterpret_cast<Pixel*>(static_cast<std::byte*>(data) +
                                        ByteOffset(0, y, row_stride));
    }

    Pixel& At(std::int32_t x, std::int32_t y) const {
        return *reinterpret_cast<Pixel*>(static_cast<std::byte*>(data) +
                                         ByteOffset(x, y, row_stride));
    }

    std::int32_t width = 0;       // pixels per row
    std::int32_t height = 0;      // rows
    std::int32_t row_stride = 0;  // bytes from one row to the next; negative for bottom-up rows
    // Position of pixel (0, 0) in the layer coordinate space that all buffers of one render share.
    std::int32_t origin_x = 0;
    std::int32_t origin_y = 0;
    void* data = nullptr;  // first byte of row 0
};
