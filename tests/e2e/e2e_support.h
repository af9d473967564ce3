#pragma once
// What the end-to-end tests share: the built module, loaded by path into a simulated host of the
// wanted dialect; images of known pixels; the effect's controls set by their registered names;
// and the comparison of a rendered output with the reference arithmetic.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host_sim/image.h"
#include "host_sim/image_format.h"
#include "host_sim/parameter_values.h"
#include "host_sim/simulated_host.h"
#include "reference_selection.h"

namespace host_sim {
// Names the format in test failure messages.
inline void PrintTo(const PixelFormat& format, std::ostream* out) {
    *out << PixelFormatName(format);
}
}  // namespace host_sim

namespace e2e {

using host_sim::ChannelDepth;
using host_sim::HostConfig;
using host_sim::HostDialect;
using host_sim::Image;
using host_sim::PixelFormat;
using host_sim::Rgba;
using host_sim::SimulatedHost;

inline const char* ModulePath() {
    return CHROMASIFT_MODULE_PATH;
}

// A host of the dialect with the module freshly loaded and set up (global, parameter and
// sequence setup all succeeded).
inline SimulatedHost LoadedHost(HostDialect dialect, HostConfig config = {}) {
    config.dialect = dialect;
    SimulatedHost host(host_sim::EffectModule::Load(ModulePath()), config);
    const host_sim::CallResult setup = host.SetUp();
    EXPECT_EQ(setup.result, PF_Err_NONE);
    return host;
}

// The dialect that renders a format: Premiere Pro hands out BGRA, After Effects ARGB.
inline HostDialect DialectOf(PixelFormat format) {
    return format.order == host_sim::ChannelOrder::kBGRA ? HostDialect::kPremierePro
                                                         : HostDialect::kAfterEffects;
}

inline void SetControls(host_sim::ParameterValues& values, const reference::Controls& controls) {
    values.SetPopup("show", controls.selection_only ? 2 : 1);
    const struct {
        const char* name;
        const reference::ChannelControls& c;
    } channels[] = {{"hue", controls.hue},
                    {"saturation", controls.saturation},
                    {"lightness", controls.lightness}};
    for (const auto& channel : channels) {
        const std::string name = channel.name;
        values.SetFloat(name + " start", channel.c.start);
        values.SetFloat(name + " end", channel.c.end);
        values.SetFloat(name + " climax", channel.c.climax);
        values.SetFloat(name + " soften", channel.c.soften);
        values.SetAngleDegrees(name + " offset", channel.c.offset_degrees);
    }
}

// Pixels that cover the interesting cases of each depth: the primaries and secondaries, greys,
// black and white, partial and zero alpha, and (in float) values outside 0..1; then a
// deterministic spread of other colours.
inline std::vector<Rgba> KnownPixels(ChannelDepth depth, int count) {
    const double white = reference::White(depth);
    std::vector<Rgba> pixels = {
        {255, 0, 0, 255}, {255, 255, 0, 255},  {0, 255, 0, 255},     {0, 255, 255, 255},
        {0, 0, 255, 255}, {255, 0, 255, 255},  {128, 128, 128, 255}, {255, 255, 255, 255},
        {0, 0, 0, 255},   {200, 100, 50, 128}, {10, 200, 30, 0},     {255, 0, 0, 254},
        {254, 0, 0, 254}, {40, 90, 200, 255},  {250, 240, 10, 200},  {90, 30, 60, 255},
    };
    for (Rgba& p : pixels) {
        const auto scale = [&](double v) {
            if (depth == ChannelDepth::k8Bit) {
                return v;
            }
            if (depth == ChannelDepth::k16Bit) {
                return v == 255 ? white : v * 128.0;
            }
            return v / 255.0;
        };
        p = {scale(p.r), scale(p.g), scale(p.b), scale(p.a)};
    }
    if (depth == ChannelDepth::kFloat) {
        pixels.push_back({2.0, 2.0, 2.0, 1.0});
        pixels.push_back({-0.5, 0.25, 0.75, 1.0});
        pixels.push_back({1.5, 0.2, 0.1, 0.5});
    }
    std::uint32_t state = 12345;
    const auto next = [&]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % 1001u;  // 0 ... 1000
    };
    while (static_cast<int>(pixels.size()) < count) {
        Rgba p;
        double* channels[] = {&p.r, &p.g, &p.b, &p.a};
        for (double* c : channels) {
            const double fraction = static_cast<double>(next()) / 1000.0;
            *c = depth == ChannelDepth::kFloat
                     ? static_cast<float>(fraction)
                     : static_cast<double>(static_cast<int>(fraction * white));
        }
        if (next() < 500) {
            p.a = white;
        }
        pixels.push_back(p);
    }
    pixels.resize(static_cast<std::size_t>(count));
    return pixels;
}

// An image of the format filled with the known pixels, row by row, starting at the given one.
inline Image KnownImage(PixelFormat format, A_long width, A_long height, int first = 0) {
    Image image(format, width, height);
    const std::vector<Rgba> pixels = KnownPixels(format.depth, first + width * height);
    for (A_long y = 0; y < height; ++y) {
        for (A_long x = 0; x < width; ++x) {
            image.SetPixel(x, y, pixels[static_cast<std::size_t>(first + y * width + x)]);
        }
    }
    return image;
}

inline Image SentinelImage(PixelFormat format, const host_sim::ImageLayout& layout) {
    Image image(format, layout);
    image.FillSentinel();
    return image;
}

inline Image SentinelImage(PixelFormat format, A_long width, A_long height) {
    return SentinelImage(format, host_sim::ImageLayout{width, height});
}

// A frame of input into output with the image of the alternative selection layer (null: none).
inline host_sim::FrameRequest WithLayer(const Image& input, Image& output, const Image* layer) {
    host_sim::FrameRequest request;
    request.input = &input;
    request.output = &output;
    request.layers["alternative selection layer"] = layer;
    return request;
}

inline std::string Show(const Rgba& p) {
    std::ostringstream text;
    text.precision(17);
    text << "(r " << p.r << ", g " << p.g << ", b " << p.b << ", a " << p.a << ")";
    return text.str();
}

// Where the selection of an output pixel comes from: the selection source and the offset of
// its pixel (0, 0) from the output's pixel (0, 0).
struct SelectionSource {
    const Image* image;
    A_long offset_x = 0;
    A_long offset_y = 0;
};

// Compares every pixel of output with the reference: the footage is input's pixel at the same
// column and row, the selection comes from source (input itself when source is null). Returns
// the number of mismatching pixels; reports the first few.
inline int CountMismatches(const reference::Controls& controls, const Image& input,
                           const Image& output, std::optional<SelectionSource> source = {}) {
    const SelectionSource from = source.value_or(SelectionSource{&input});
    const ChannelDepth depth = output.Format().depth;
    int mismatches = 0;
    for (A_long y = 0; y < output.Height(); ++y) {
        for (A_long x = 0; x < output.Width(); ++x) {
            std::optional<Rgba> footage;
            if (x < input.Width() && y < input.Height()) {
                footage = input.GetPixel(x, y);
            }
            std::optional<Rgba> selection;
            const A_long sx = x - from.offset_x;
            const A_long sy = y - from.offset_y;
            if (sx >= 0 && sy >= 0 && sx < from.image->Width() && sy < from.image->Height()) {
                selection = from.image->GetPixel(sx, sy);
            }
            const Rgba expected = reference::Output(controls, depth, footage ? &*footage : nullptr,
                                                    selection ? &*selection : nullptr);
            const Rgba actual = output.GetPixel(x, y);
            if (!host_sim::SameValues(actual, expected)) {
                if (++mismatches <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << Show(expected)
                                  << ", got " << Show(actual);
                }
            }
        }
    }
    return mismatches;
}

// The channel bytes of every pixel by role, so images of different channel orders compare.
inline std::vector<Rgba> PixelsByRole(const Image& image) {
    std::vector<Rgba> pixels;
    for (A_long y = 0; y < image.Height(); ++y) {
        for (A_long x = 0; x < image.Width(); ++x) {
            pixels.push_back(image.GetPixel(x, y));
        }
    }
    return pixels;
}

// The control sets most tests render with.
inline reference::Controls FullRange() {
    return reference::Controls{};
}

inline reference::Controls Band() {
    reference::Controls c;
    c.hue = {20, 120, 0.3, 1.5, 45};
    c.saturation = {30, 255, 1, 0.5, 0};
    c.lightness = {10, 240, -0.5, 2, 0};
    return c;
}

inline reference::Controls WrappedHue() {
    reference::Controls c;
    c.hue = {255, 200, 0, 1, 90};
    c.saturation = {0, 255, 0.5, 0.25, 0};
    c.lightness = {250, 5, 0, 0, 180};
    return c;
}

inline reference::Controls SelectionOnly(reference::Controls c) {
    c.selection_only = true;
    return c;
}

}  // namespace e2e
