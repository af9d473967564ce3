#pragma once
// One pixel of a host buffer: four channels of type T in the order of Layout. MAX is the channel
// value of full intensity (255, 32768 - not 65535 - or 1). The constants of each channel type live
// here so that every per-pixel routine picks them up at compile time.

#include <cstdint>
#include <type_traits>

template <class T>
struct PixelChannelConstants;

template <>
struct PixelChannelConstants<std::uint8_t> {
    static constexpr int kMax = 255;
    static constexpr double kNormalizeFactor = 0.00392156862745098;   // 1/255
    static constexpr float kAlphaFactor = 0.003921568859368563f;      // 1/255 in single precision
    static constexpr double kSquaredFactor = 1.5378700499807765e-05;  // (1/255)^2
};

template <>
struct PixelChannelConstants<std::uint16_t> {
    static constexpr int kMax = 32768;
    static constexpr double kNormalizeFactor = 3.0517578125e-05;  // 1/32768, exact
    static constexpr float kAlphaFactor = 3.0517578125e-05f;
    static constexpr double kSquaredFactor = 0x1p-30;
};

template <>
struct PixelChannelConstants<float> {
    static constexpr int kMax = 1;
    static constexpr double kNormalizeFactor = 1.0;  // float channels are used as stored
    static constexpr float kAlphaFactor = 1.0f;
    static constexpr double kSquaredFactor = 1.0;
};

template <class Layout, class T, int MAX>
struct PixelRGB {
    static_assert(MAX == PixelChannelConstants<T>::kMax,
                  "white is 255 for 8-bit, 32768 for 16-bit and 1 for float channels");

    using LayoutType = Layout;
    using Channel = T;

    static constexpr bool kIsFloat = std::is_floating_point_v<T>;
    static constexpr int kMax = MAX;
    // Channel value to normalised intensity, in double precision.
    static constexpr double kNormalizeFactor = PixelChannelConstants<T>::kNormalizeFactor;
    // 1/MAX in single precision: the alpha factor of the selection-source premultiplication.
    static constexpr float kAlphaFactor = PixelChannelConstants<T>::kAlphaFactor;
    // (1/MAX)^2 as a double constant: the footage premultiplication.
    static constexpr double kSquaredFactor = PixelChannelConstants<T>::kSquaredFactor;

    T& Red() { return channels[Layout::kRed]; }
    T& Green() { return channels[Layout::kGreen]; }
    T& Blue() { return channels[Layout::kBlue]; }
    T& Alpha() { return channels[Layout::kAlpha]; }
    const T& Red() const { return channels[Layout::kRed]; }
    const T& Green() const { return channels[Layout::kGreen]; }
    const T& Blue() const { return channels[Layout::kBlue]; }
    const T& Alpha() const { return channels[Layout::kAlpha]; }

    T channels[4];  // in memory order
};
