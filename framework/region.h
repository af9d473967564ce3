#pragma once
// What a plug-in's region hook sees: rectangles in the coordinate space that all buffers of one
// render share, and the scale of the image a rectangle belongs to.

#include <cstdint>

struct VentaroRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;   // exclusive
    std::int32_t bottom = 0;  // exclusive

    friend bool operator==(const VentaroRect&, const VentaroRect&) = default;
};

struct VentaroScale {
    double pixel_aspect_ratio = 1.0;
    double downsample_x = 1.0;
    double downsample_y = 1.0;
};
