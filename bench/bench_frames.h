#pragma once
// Frames for the benchmarks, in any pixel format and size: noise (every pixel its own colour),
// gradients (smooth ramps, neighbours often equal) and grey ramps. Opaque throughout.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class BenchImage { kNoise, kGradient, kGrey };

// The start of a noise sequence, and its next 64 well-mixed bits (splitmix64): fast enough for
// frames of millions of pixels, and the same frames on every run.
inline constexpr std::uint64_t kNoiseSeed = 0x9E3779B97F4A7C15u;

inline std::uint64_t NextNoiseBits(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

inline const char* BenchImageName(BenchImage image) {
    switch (image) {
        case BenchImage::kNoise:
            return "noise";
        case BenchImage::kGradient:
            return "gradient";
        case BenchImage::kGrey:
            return "grey";
    }
    return "unknown";
}

// A frame and an output frame of the same size, in their own memory.
template <class ArrayT>
class BenchFrame {
public:
    using Pixel = typename ArrayT::PixelType;
    using Channel = typename Pixel::Channel;

    BenchFrame(BenchImage image, std::int32_t width, std::int32_t height)
        : width_(width),
          height_(height),
          input_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          output_(input_.size()) {
        std::uint64_t state = kNoiseSeed;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                Pixel& p = input_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)];
                const double u = (x + 0.5) / width;
                const double v = (y + 0.5) / height;
                switch (image) {
                    case BenchImage::kNoise:
                        p.Red() = ToChannel(Random(state));
                        p.Green() = ToChannel(Random(state));
                        p.Blue() = ToChannel(Random(state));
                        break;
                    case BenchImage::kGradient:
                        p.Red() = ToChannel(u);
                        p.Green() = ToChannel(v);
                        p.Blue() = ToChannel(1.0 - 0.5 * (u + v));
                        break;
                    case BenchImage::kGrey:
                        p.Red() = p.Green() = p.Blue() = ToChannel(0.5 * (u + v));
                        break;
                }
                p.Alpha() = ToChannel(1.0);
            }
        }
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    ArrayT Input() { return ArrayOf(input_); }
    ArrayT Output() { return ArrayOf(output_); }

private:
    // Uniform in [0, 1).
    static double Random(std::uint64_t& state) {
        return static_cast<double>(NextNoiseBits(state) >> 11) * 0x1p-53;
    }

    static Channel ToChannel(double v) {
        if constexpr (Pixel::kIsFloat) {
            return static_cast<Channel>(v);
        } else {
            return static_cast<Channel>(v * Pixel::kMax);
        }
    }

    ArrayT ArrayOf(std::vector<Pixel>& pixels) {
        ArrayT array;
        array.width = width_;
        array.height = height_;
        array.row_stride = width_ * static_cast<std::int32_t>(sizeof(Pixel));
        array.data = pixels.data();
        return array;
    }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<Pixel> input_;
    std::vector<Pixel> output_;
};
