#pragma once
// Images, formats and hosts for the selection filter's tests. Pixels are addressed here from the
// image's own memory layout, not through PixelArray, so the tests do not lean on the code under
// test to find them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/pixel_formats.h"
#include "engine/range_selection_settings.h"
#include "framework/ventaro_host.h"

namespace filter_test {

// Memory positions of red, green, blue and alpha.
struct OrderARGB {
    static constexpr int kRed = 1, kGreen = 2, kBlue = 3, kAlpha = 0;
};
struct OrderBGRA {
    static constexpr int kRed = 2, kGreen = 1, kBlue = 0, kAlpha = 3;
};

// One pixel format with the numbers the tests expect of it, written out independently.
template <class ArrayT, class OrderT, class ChannelT, int kWhiteValue>
struct Format {
    using Array = ArrayT;
    using Order = OrderT;
    using Pixel = typename ArrayT::PixelType;
    using Channel = ChannelT;
    static constexpr bool kFloat = std::is_floating_point_v<ChannelT>;
    static constexpr Channel kWhite = static_cast<Channel>(kWhiteValue);

    // A level on the 0..255 scale of 8-bit channels, in this format (exact in all three types).
    static constexpr Channel Level(int v) {
        if constexpr (kFloat) {
            return static_cast<Channel>(v) / 256.0f;
        } else if constexpr (sizeof(Channel) == 2) {
            return static_cast<Channel>(v * 128);
        } else {
            return static_cast<Channel>(v);
        }
    }
};

using ARGB8 = Format<PixelArrayARGB8, OrderARGB, std::uint8_t, 255>;
using ARGB16 = Format<PixelArrayARGB16, OrderARGB, std::uint16_t, 32768>;
using ARGBFloat = Format<PixelArrayARGBFloat, OrderARGB, float, 1>;
using BGRA8 = Format<PixelArrayBGRA8, OrderBGRA, std::uint8_t, 255>;
using BGRA16 = Format<PixelArrayBGRA16, OrderBGRA, std::uint16_t, 32768>;
using BGRAFloat = Format<PixelArrayBGRAFloat, OrderBGRA, float, 1>;

using AllFormats = ::testing::Types<ARGB8, ARGB16, ARGBFloat, BGRA8, BGRA16, BGRAFloat>;

struct FormatNames {
    template <class F>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<F, ARGB8>)
            return "ARGB8";
        if constexpr (std::is_same_v<F, ARGB16>)
            return "ARGB16";
        if constexpr (std::is_same_v<F, ARGBFloat>)
            return "ARGBFloat";
        if constexpr (std::is_same_v<F, BGRA8>)
            return "BGRA8";
        if constexpr (std::is_same_v<F, BGRA16>)
            return "BGRA16";
        if constexpr (std::is_same_v<F, BGRAFloat>)
            return "BGRAFloat";
        return "unknown";
    }
};

// Channels by role: red, green, blue, alpha.
template <class Channel>
struct Rgba {
    Channel red, green, blue, alpha;
};

// An image in its own memory, with padded rows, stored top-down or bottom-up.
template <class F>
class TestImage {
public:
    using Pixel = typename F::Pixel;
    using Channel = typename F::Channel;

    TestImage(std::int32_t width, std::int32_t height, std::int32_t origin_x = 0,
              std::int32_t origin_y = 0, bool bottom_up = false)
        : width_(width),
          height_(height),
          origin_x_(origin_x),
          origin_y_(origin_y),
          bottom_up_(bottom_up),
          // Three channels of padding: rows that do not end on a whole pixel.
          stride_(width * static_cast<std::int32_t>(sizeof(Pixel)) +
                  3 * static_cast<std::int32_t>(sizeof(Channel))),
          memory_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height)) {}

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    typename F::Array Array() {
        typename F::Array array;
        array.width = width_;
        array.height = height_;
        array.row_stride = bottom_up_ ? -stride_ : stride_;
        array.origin_x = origin_x_;
        array.origin_y = origin_y_;
        array.data = RowStart(0);
        return array;
    }

    Rgba<Channel> Get(std::int32_t x, std::int32_t y) const {
        Channel channels[4];
        std::memcpy(channels, PixelStart(x, y), sizeof channels);
        return {channels[F::Order::kRed], channels[F::Order::kGreen], channels[F::Order::kBlue],
                channels[F::Order::kAlpha]};
    }

    void Set(std::int32_t x, std::int32_t y, Rgba<Channel> value) {
        Channel channels[4];
        channels[F::Order::kRed] = value.red;
        channels[F::Order::kGreen] = value.green;
        channels[F::Order::kBlue] = value.blue;
        channels[F::Order::kAlpha] = value.alpha;
        std::memcpy(PixelStart(x, y), channels, sizeof channels);
    }

    void Fill(Rgba<Channel> value) {
        for (std::int32_t y = 0; y < height_; ++y) {
            for (std::int32_t x = 0; x < width_; ++x) {
                Set(x, y, value);
            }
        }
    }

private:
    std::size_t RowOffset(std::int32_t y) const {
        const std::int32_t memory_row = bottom_up_ ? height_ - 1 - y : y;
        return static_cast<std::size_t>(memory_row) * static_cast<std::size_t>(stride_);
    }
    std::size_t PixelOffset(std::int32_t x, std::int32_t y) const {
        return RowOffset(y) + static_cast<std::size_t>(x) * sizeof(Pixel);
    }
    std::byte* RowStart(std::int32_t y) { return memory_.data() + RowOffset(y); }
    const std::byte* PixelStart(std::int32_t x, std::int32_t y) const {
        return memory_.data() + PixelOffset(x, y);
    }
    std::byte* PixelStart(std::int32_t x, std::int32_t y) {
        return memory_.data() + PixelOffset(x, y);
    }

    std::int32_t width_, height_, origin_x_, origin_y_;
    bool bottom_up_;
    std::int32_t stride_;
    std::vector<std::byte> memory_;
};

// A value the filter cannot produce from the tests' inputs: it shows an unwritten channel.
template <class F>
constexpr typename F::Channel Sentinel() {
    if constexpr (F::kFloat) {
        return std::numeric_limits<float>::quiet_NaN();
    } else if constexpr (sizeof(typename F::Channel) == 2) {
        return 0xBEEF;
    } else {
        return 77;
    }
}

template <class Channel>
bool IsSentinel(Channel value, Channel sentinel) {
    if constexpr (std::is_floating_point_v<Channel>) {
        return std::isnan(value) && std::isnan(sentinel);
    } else {
        return value == sentinel;
    }
}

template <class Channel>
void ExpectRgba(const Rgba<Channel>& actual, const Rgba<Channel>& expected,
                const std::string& where) {
    EXPECT_EQ(actual.red, expected.red) << "red " << where;
    EXPECT_EQ(actual.green, expected.green) << "green " << where;
    EXPECT_EQ(actual.blue, expected.blue) << "blue " << where;
    EXPECT_EQ(actual.alpha, expected.alpha) << "alpha " << where;
}

inline std::string At(std::int32_t x, std::int32_t y) {
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The effect's defaults: every range the whole scale, peak at the top, no curve, no offset. In an
// integer format every pixel weighs 1; in float every pixel of lightness up to 1.
inline RangeSelectionSettings FullRanges(bool selection_only = false) {
    RangeSelectionSettings s;
    s.selection_only = selection_only;
    s.hue_start = s.saturation_start = s.lightness_start = 0.0;
    s.hue_end = s.saturation_end = s.lightness_end = 1.0;
    s.hue_climax = s.saturation_climax = s.lightness_climax = 1.0;
    s.hue_soften = s.saturation_soften = s.lightness_soften = 0.0;
    return s;
}

// Settings that give most pixels of a varied image a weight strictly between 0 and 1.
inline RangeSelectionSettings SoftRanges(bool selection_only = false) {
    RangeSelectionSettings s;
    s.selection_only = selection_only;
    s.hue_start = 0.9;
    s.hue_end = 0.1;
    s.hue_climax = 0.2;
    s.hue_soften = 1.5;
    s.hue_offset = 0.4;
    s.saturation_start = 0.02;
    s.saturation_end = 1.0;
    s.saturation_climax = -0.3;
    s.saturation_soften = 2.0;
    s.lightness_start = 0.05;
    s.lightness_end = 0.97;
    s.lightness_climax = 0.1;
    s.lightness_soften = 0.7;
    return s;
}

// Random colours and alphas, reaching beyond 0..1 in float.
template <class F>
Rgba<typename F::Channel> RandomRgba(std::mt19937& random) {
    using Channel = typename F::Channel;
    if constexpr (F::kFloat) {
        std::uniform_real_distribution<float> colour(-0.25f, 1.25f);
        std::uniform_real_distribution<float> alpha(0.0f, 1.0f);
        return {colour(random), colour(random), colour(random), alpha(random)};
    } else {
        std::uniform_int_distribution<int> channel(0, static_cast<int>(F::kWhite));
        return {static_cast<Channel>(channel(random)), static_cast<Channel>(channel(random)),
                static_cast<Channel>(channel(random)), static_cast<Channel>(channel(random))};
    }
}

template <class F>
void FillRandom(TestImage<F>& image, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            image.Set(x, y, RandomRgba<F>(random));
        }
    }
}

struct ProgressCall {
    std::int32_t done;
    std::int32_t total;
};

// A host with a fixed thread count that records every progress report and can answer one of
// them, by its done number, with an error code.
class RecordingHost : public VentaroHost {
public:
    explicit RecordingHost(std::int32_t threads = 1)
        : VentaroHost("VT Chromasift", "Ventaro", 1, 0, 1, "filter tests"), threads_(threads) {}

    void StopAt(std::int32_t done, std::int32_t code) { stop_ = std::make_pair(done, code); }

    std::int32_t GetThreadCount(std::int32_t) override { return threads_; }

    std::int32_t ReportProgress(std::int32_t done, std::int32_t total) override {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back({done, total});
        if (stop_ && stop_->first == done) {
            return stop_->second;
        }
        return SuccessCode();
    }

    std::vector<ProgressCall> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    std::int32_t threads_;
    std::optional<std::pair<std::int32_t, std::int32_t>> stop_;
    std::mutex mutex_;
    std::vector<ProgressCall> calls_;
};

}  // namespace filter_test
