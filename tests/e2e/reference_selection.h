#pragma once
// The effect's per-pixel arithmetic written out plainly, straight from its definition, so the
// end-to-end tests can tell which bytes a render must produce without asking the code under test.
// Deliberately slow and simple: one pixel at a time, every step in the precision it is defined in.

#include <algorithm>
#include <cmath>

#include "engine/pow/correctly_rounded_pow.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace reference {

using host_sim::ChannelDepth;
using host_sim::Rgba;

// The five controls of one channel as the user sets them (0..255 scale, degrees).
struct ChannelControls {
    double start = 0.0;
    double end = 255.0;
    double climax = 1.0;
    double soften = 0.0;
    double offset_degrees = 0.0;
};

struct Controls {
    bool selection_only = false;
    ChannelControls hue;
    ChannelControls saturation;
    ChannelControls lightness;
};

struct Range {
    double lower;
    double upper;
    double scale;
    double peak;
    double exponent;
};

inline double White(ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return 255.0;
        case ChannelDepth::k16Bit:
            return 32768.0;
        default:
            return 1.0;
    }
}

// wraps: integer formats shift the range into 0..1 and cap it at one turn.
inline Range Prepare(const ChannelControls& c, bool wraps) {
    const double s = c.start * 0.00392156862745098;
    const double e = c.end * 0.00392156862745098;
    const double o = c.offset_degrees * 0.002777777777777778;
    Range r{};
    r.lower = std::min(s, e) + o;
    r.upper = std::max(s, e) + o;
    if (wraps) {
        const double n = r.lower >= 0.0 ? std::trunc(r.lower) : std::trunc(r.lower - 1.0);
        r.upper = r.upper - n;
        r.lower = r.lower - n;
        if (r.upper >= r.lower + 1.0) {
            r.upper = r.lower + 1.00001;
        }
    }
    r.scale = r.upper != r.lower ? 1.0 / (r.upper - r.lower) : 1.0;
    r.peak = (c.climax + 1.0) * 0.5;
    r.exponent = c.soften;
    return r;
}

// An integer channel of a computed value: truncated toward zero and held to the channel's range,
// NaN as 0 (values beyond the range have no other defined conversion).
inline double IntegerChannel(ChannelDepth depth, double value) {
    const double top = depth == ChannelDepth::k8Bit ? 255.0 : 65535.0;
    if (!(value >= 1.0)) {
        return 0.0;
    }
    return value >= top ? top : std::trunc(value);
}

// The selection-source copy of a pixel, its colour multiplied by its alpha.
inline Rgba PremultiplySource(ChannelDepth depth, Rgba p) {
    if (depth == ChannelDepth::kFloat) {
        const float a = static_cast<float>(p.a);
        p.r = static_cast<float>(p.r) * a;
        p.g = static_cast<float>(p.g) * a;
        p.b = static_cast<float>(p.b) * a;
        return p;
    }
    const float inverse_white =
        depth == ChannelDepth::k8Bit ? 0.003921568859368563f : 3.0517578125e-05f;
    const float f = static_cast<float>(p.a) * inverse_white;
    p.r = IntegerChannel(depth, static_cast<float>(p.r) * f);
    p.g = IntegerChannel(depth, static_cast<float>(p.g) * f);
    p.b = IntegerChannel(depth, static_cast<float>(p.b) * f);
    return p;
}

// Weight of a selection-source pixel (channels as stored, not yet premultiplied).
inline double Weight(const Controls& controls, ChannelDepth depth, const Rgba& stored) {
    const bool is_float = depth == ChannelDepth::kFloat;
    const Rgba p = PremultiplySource(depth, stored);
    double factor = 1.0;
    if (depth == ChannelDepth::k8Bit) {
        factor = 0.00392156862745098;
    } else if (depth == ChannelDepth::k16Bit) {
        factor = 3.0517578125e-05;
    }
    const double r = is_float ? p.r : p.r * factor;
    const double g = is_float ? p.g : p.g * factor;
    const double b = is_float ? p.b : p.b * factor;

    double max;
    double min;
    if (r > g) {
        max = r;
        min = g;
    } else {
        max = g;
        min = r;
    }
    if (!(max >= b)) {
        max = b;
    }
    if (min > b) {
        min = b;
    }
    double lightness = (max + min) * 0.5;
    double saturation = 0.0;
    double hue = 0.0;
    if (max != min) {
        const double d = max - min;
        saturation = lightness > 0.5 ? d / (2.0 - max - min) : d / (max + min);
        if (r == max) {
            hue = (g - b) / d;
        } else if (g == max) {
            hue = (b - r) / d + 2.0;
        } else {
            hue = (r - g) / d + 4.0;
        }
        if (hue < 0.0) {
            hue = hue + 6.0;
        }
    }
    hue = hue * 0.16666666666666666;
    if (is_float) {
        saturation = std::clamp(saturation, 0.0, 1.0);
        // A channel that is not a number leaves the hue undefined: it counts as 0.
        hue = hue >= 0.0 ? std::min(hue, 1.0) : 0.0;
        if (lightness < 0.0) {
            lightness = 0.0;
        }
    }

    const Range ranges[3] = {Prepare(controls.hue, true), Prepare(controls.saturation, true),
                             Prepare(controls.lightness, !is_float)};
    double values[3] = {hue, saturation, lightness};
    for (int i = 0; i < 3; ++i) {
        const Range& range = ranges[i];
        double& v = values[i];
        bool inside;
        if (v >= range.lower) {
            inside = v <= range.upper;
        } else if (is_float && i == 2) {
            inside = false;
        } else {
            v = v + 1.0;
            inside = v < range.upper;
        }
        if (!inside) {
            return 0.0;
        }
    }
    double weight = 1.0;
    for (int i = 0; i < 3; ++i) {
        const Range& range = ranges[i];
        if (!(range.exponent > 0.0)) {
            continue;
        }
        const double t = (values[i] - range.lower) * range.scale;
        double x;
        if (t < range.peak) {
            x = t / range.peak;
        } else if (range.peak == 1.0) {
            x = 1.0;
        } else {
            x = 1.0 - (t - range.peak) / (1.0 - range.peak);
        }
        weight = weight * CorrectlyRoundedPow(x, range.exponent);
    }
    return weight;
}

// What the store makes of a computed channel value.
inline double Stored(ChannelDepth depth, double value) {
    if (depth == ChannelDepth::kFloat) {
        // Through memory: gcc 12's SLP vectoriser at -O2 drops the rounding of a
        // double-to-float-to-double round trip on some lanes.
        volatile float narrowed = static_cast<float>(value);
        return narrowed;
    }
    return IntegerChannel(depth, value);
}

// The output pixel for footage (null: the output pixel lies outside the input) and a selection
// source (null: not covered by the selection source, weight 0).
inline Rgba Output(const Controls& controls, ChannelDepth depth, const Rgba* footage,
                   const Rgba* source) {
    const double w = source != nullptr ? Weight(controls, depth, *source) : 0.0;
    double f[4] = {0.0, 0.0, 0.0, 0.0};
    if (footage != nullptr) {
        double q = 1.0;
        if (depth == ChannelDepth::k8Bit) {
            q = 1.5378700499807765e-05;
        } else if (depth == ChannelDepth::k16Bit) {
            q = 0x1p-30;
        }
        const double k = footage->a * q * White(depth);
        f[0] = footage->r * k;
        f[1] = footage->g * k;
        f[2] = footage->b * k;
        f[3] = footage->a * k;
    }
    double values[4];
    if (controls.selection_only) {
        values[0] = w * White(depth);
        values[1] = values[0];
        values[2] = values[0];
        values[3] = f[3];
    } else {
        for (int i = 0; i < 4; ++i) {
            values[i] = f[i] * w;
        }
    }
    Rgba out;
    out.r = Stored(depth, values[0]);
    out.g = Stored(depth, values[1]);
    out.b = Stored(depth, values[2]);
    out.a = Stored(depth, values[3]);
    return out;
}

}  // namespace reference
