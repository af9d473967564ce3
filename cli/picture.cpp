/*
 * Turns colours given as fractions of white into the bytes of a picture, and a host image's pixels
 * into such fractions, so that frames of different depths can be drawn alike. FillRect goes
 * through Set and Set through ToByte, which keeps clamping and rounding in one place.
 */
#include "cli/picture.h"

#include <algorithm>
#include <cmath>

#include "cli/image_file.h"

namespace chromasift_cli {

namespace {

// The first test is negated so that NaN gives 0 too instead of reaching lround. 0.5 becomes
// lround(127.5) = 128.
std::uint8_t ToByte(double value) {
    if (!(value > 0.0)) {
        return 0;
    }
    if (value >= 1.0) {
        return 255;
    }
    return std::uint8_t(std::lround(value * 255.0));
}

}  // namespace

void Picture::Set(int x, int y, double r, double g, double b, double a) {
    std::uint8_t* pixel = rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    pixel[0] = ToByte(r);
    pixel[1] = ToByte(g);
    pixel[2] = ToByte(b);
    pixel[3] = ToByte(a);
}

// Clipped to the picture, which keeps Set's coordinates inside: x = -3 with w = 5 fills columns 0
// and 1.
void Picture::FillRect(int x, int y, int w, int h, double r, double g, double b) {
    const int x_end = std::min(width, x + w);
    const int y_end = std::min(height, y + h);
    for (int row = std::max(0, y); row < y_end; ++row) {
        for (int column = std::max(0, x); column < x_end; ++column) {
            Set(column, row, r, g, b);
        }
    }
}

void WritePicture(const Picture& picture, const std::string& path) {
    WriteRgba8File(path, picture.width, picture.height, picture.rgba.data());
}

double WhiteOf(const host_sim::Image& image) {
    switch (image.Format().depth) {
        case host_sim::ChannelDepth::k8Bit:
            return 255.0;
        case host_sim::ChannelDepth::k16Bit:
            return 32768.0;
        case host_sim::ChannelDepth::kFloat:
            return 1.0;
    }
    return 1.0;
}

host_sim::Rgba NormalizedPixel(const host_sim::Image& image, int x, int y) {
    const double white = WhiteOf(image);
    const host_sim::Rgba value = image.GetPixel(x, y);
    return {value.r / white, value.g / white, value.b / white, value.a / white};
}

}  // namespace chromasift_cli
