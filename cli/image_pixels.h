#pragma once
// Pixels between the host's images and the rows that files and pipes carry, top-down and without
// padding: 8-bit values as stored, 16-bit between a file's white of 65535 and the host's 32768,
// float as stored. Coming in, one channel is grey (R = G = B), two are grey and alpha, a missing
// alpha is opaque and channels beyond the fourth are ignored; going out, four channels are RGBA
// and one is the red channel (the grey of a selection). Nothing is premultiplied or divided on
// the way.

#include "host_sim/image.h"

namespace chromasift_cli {

// pixels: image.Width() x image.Height() pixels of `channels` interleaved values of the image's
// depth (std::uint8_t, std::uint16_t or float).
void StoreInterleaved(const void* pixels, int channels, host_sim::Image& image);
// channels: 4 or 1.
void LoadInterleaved(const host_sim::Image& image, int channels, void* pixels);

// The same for rows first_row to first_row + rows - 1 of the image only; pixels holds those rows.
void StoreInterleavedRows(const void* pixels, int channels, A_long first_row, A_long rows,
                          host_sim::Image& image);
void LoadInterleavedRows(const host_sim::Image& image, int channels, A_long first_row, A_long rows,
                         void* pixels);

// FFmpeg's planar float layout: whole planes of green, blue, red and alpha, one after another.
// The image is a float image.
void StorePlanarGbra(const void* planes, host_sim::Image& image);
void LoadPlanarGbra(const host_sim::Image& image, void* planes);

}  // namespace chromasift_cli
