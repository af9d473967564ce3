#pragma once
// An 8-bit RGBA picture for what the tool draws itself (review sheets, curves, the colour
// chart), and the bridge from the host's images to display values.

#include <cstdint>
#include <string>
#include <vector>

#include "host_sim/image.h"

namespace chromasift_cli {

struct Picture {
    Picture(int picture_width, int picture_height)
        : width(picture_width),
          height(picture_height),
          rgba(std::size_t(picture_width) * std::size_t(picture_height) * 4, 0) {}

    // Channels 0..1, clamped and rounded; alpha opaque unless given. x, y must lie inside.
    void Set(int x, int y, double r, double g, double b, double a = 1.0);
    void FillRect(int x, int y, int w, int h, double r, double g, double b);

    int width;
    int height;
    std::vector<std::uint8_t> rgba;
};

// Writes the picture; throws CliError naming the file.
void WritePicture(const Picture& picture, const std::string& path);

// The value of full intensity in the image's scale: 255, 32768 or 1.
double WhiteOf(const host_sim::Image& image);

// Pixel x, y of the image with every channel divided by its white (not clamped).
host_sim::Rgba NormalizedPixel(const host_sim::Image& image, int x, int y);

}  // namespace chromasift_cli
