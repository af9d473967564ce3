#pragma once
// Generated cases for comparing row kernels with the scalar one where a shortcut or a certificate
// decides: range bounds placed exactly at the hue, saturation or lightness of real pixels and one
// representable double either side of it (lower and upper bound, the strict wrapped side
// value + 1 < upper, the full turn that preparation widens, the corners 0 and 1 that the
// kernels' "takes all" shortcuts test), curve peaks placed on a pixel's position in its range,
// exponents next to 0, and footage chosen so that the stored channels land on or just below an
// integer (or next to a float rounding midpoint). Each case carries its pixels; a pixel a bound
// was placed on also appears at every lane position among greys, so group-wide skips meet it.
//
// The values are worked out with the engine's own scalar helpers (premultiplication, colour
// conversion, range preparation): a case is placed where the reference arithmetic puts its
// pixels, whatever a vector kernel does.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/hsl_color.h"
#include "engine/pixel_operations.h"
#include "engine/prepare_ranges.h"
#include "engine/range_selection_settings.h"
#include "engine/selection_weight.h"

namespace boundary_cases {

template <class Pixel>
struct BoundaryCase {
    std::string label;  // where the case puts its bounds
    RangeSelectionSettings settings;
    std::vector<Pixel> selection;
    std::vector<Pixel> footage;  // as long as selection
};

// The three channels in the kernels' order.
enum Channel { kHue = 0, kSaturation = 1, kLightness = 2 };

inline const char* ChannelName(int channel) {
    return channel == kHue ? "hue" : channel == kSaturation ? "saturation" : "lightness";
}

struct ChannelSettings {
    double start = 0.0;
    double end = 1.0;
    double climax = 0.0;
    double soften = 0.0;
    double offset = 0.0;
};

inline void SetChannel(RangeSelectionSettings& s, int channel, const ChannelSettings& c) {
    double* const fields[3][5] = {
        {&s.hue_start, &s.hue_end, &s.hue_climax, &s.hue_soften, &s.hue_offset},
        {&s.saturation_start, &s.saturation_end, &s.saturation_climax, &s.saturation_soften,
         &s.saturation_offset},
        {&s.lightness_start, &s.lightness_end, &s.lightness_climax, &s.lightness_soften,
         &s.lightness_offset}};
    *fields[channel][0] = c.start;
    *fields[channel][1] = c.end;
    *fields[channel][2] = c.climax;
    *fields[channel][3] = c.soften;
    *fields[channel][4] = c.offset;
}

inline double Up(double v) {
    return std::nextafter(v, std::numeric_limits<double>::infinity());
}
inline double Down(double v) {
    return std::nextafter(v, -std::numeric_limits<double>::infinity());
}

// Hue, saturation and lightness of a selection-source pixel as the scalar weight sees them.
template <class Pixel>
HslColor KernelHsl(Pixel pixel) {
    PremultiplySelectionSource(pixel);
    return RgbToHsl<Pixel::kIsFloat>(NormalizeColor(pixel));
}

inline double ChannelValue(const HslColor& hsl, int channel) {
    return channel == kHue ? hsl.hue : channel == kSaturation ? hsl.saturation : hsl.lightness;
}

// The position t of a value in its prepared range (after the wrapped test's +1), as the curve
// takes it; NaN when the value is outside.
template <class Pixel>
double PositionInRange(double value, const ChannelRange& range, int channel) {
    const bool inside = Pixel::kIsFloat && channel == kLightness ? InNonWrappingRange(value, range)
                                                                 : InWrappingRange(value, range);
    if (!inside) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return (value - range.lower) * range.scale;
}

template <class Pixel>
const ChannelRange& RangeOf(const SelectionRanges& ranges, int channel) {
    return channel == kHue          ? ranges.hue
           : channel == kSaturation ? ranges.saturation
                                    : ranges.lightness;
}

// Stored channel values that decide bytes: 0, 1, white and its neighbours, the top, and for
// float the values whose arithmetic has corners (NaN, infinities, negatives, above 1,
// subnormals, the 8-bit grid).
template <class Pixel>
std::vector<typename Pixel::Channel> EdgeChannels() {
    using C = typename Pixel::Channel;
    if constexpr (Pixel::kIsFloat) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        return {std::numeric_limits<float>::quiet_NaN(),
                -std::numeric_limits<float>::quiet_NaN(),
                kInf,
                -kInf,
                0.0f,
                -0.0f,
                std::numeric_limits<float>::denorm_min(),
                -std::numeric_limits<float>::denorm_min(),
                -0.25f,
                -1.0f,
                0.5f,
                std::nextafter(0.5f, 0.0f),
                std::nextafter(0.5f, 1.0f),
                1.0f,
                std::nextafter(1.0f, 0.0f),
                std::nextafter(1.0f, 2.0f),
                1.5f,
                2.0f,
                128.0f / 255.0f,
                1.0f / 255.0f};
    } else if constexpr (sizeof(C) == 2) {
        return {0, 1, 2, 128, 16383, 16384, 16385, 32767, 32768, 32769, 32770, 49152, 65534, 65535};
    } else {
        return {0, 1, 2, 127, 128, 129, 253, 254, 255};
    }
}

template <class Pixel>
typename Pixel::Channel RandomChannel(std::mt19937& random) {
    using C = typename Pixel::Channel;
    static const std::vector<C> edges = EdgeChannels<Pixel>();
    const int pick = std::uniform_int_distribution<int>(0, 9)(random);
    if (pick < 3) {
        return edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(random)];
    }
    if constexpr (Pixel::kIsFloat) {
        if (pick < 5) {
            return static_cast<float>(std::uniform_int_distribution<int>(0, 255)(random)) / 255.0f;
        }
        if (pick < 6) {
            // Lightness above 1 and channels below 0.
            return std::uniform_real_distribution<float>(-1.0f, 3.0f)(random);
        }
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    } else if constexpr (sizeof(C) == 2) {
        if (pick < 5) {
            // Multiples of 128 and 256: lightness and saturation with short mantissas.
            return static_cast<C>(std::uniform_int_distribution<int>(0, 256)(random) * 128);
        }
        const int top = pick < 9 ? 32768 : 65535;
        return static_cast<C>(std::uniform_int_distribution<int>(0, top)(random));
    } else {
        return static_cast<C>(std::uniform_int_distribution<int>(0, 255)(random));
    }
}

template <class Pixel>
Pixel MakePixel(typename Pixel::Channel red, typename Pixel::Channel green,
                typename Pixel::Channel blue, typename Pixel::Channel alpha) {
    Pixel pixel;
    pixel.Red() = red;
    pixel.Green() = green;
    pixel.Blue() = blue;
    pixel.Alpha() = alpha;
    return pixel;
}

template <class Pixel>
typename Pixel::Channel White() {
    return static_cast<typename Pixel::Channel>(Pixel::kMax);
}

// Random pixels with channel ties (the hue's red-then-green priority), greys and opaque ones.
template <class Pixel>
Pixel RandomPixel(std::mt19937& random) {
    Pixel pixel = MakePixel<Pixel>(RandomChannel<Pixel>(random), RandomChannel<Pixel>(random),
                                   RandomChannel<Pixel>(random), RandomChannel<Pixel>(random));
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            pixel.Green() = pixel.Red();
            break;
        case 1:
            pixel.Blue() = pixel.Green();
            break;
        case 2:
            pixel.Green() = pixel.Blue() = pixel.Red();
            break;
        case 3:
        case 4:
        case 5:
            pixel.Alpha() = White<Pixel>();
            break;
        default:
            break;
    }
    return pixel;
}

// The pixels every case carries: primaries, greys (black, white, above white), ties and random
// ones. The first `specials` of them are the fixed ones.
template <class Pixel>
std::vector<Pixel> PixelPool(std::mt19937& random, int count, std::size_t& specials) {
    using C = typename Pixel::Channel;
    const C w = White<Pixel>();
    const C z = 0;
    const C half = static_cast<C>(Pixel::kIsFloat ? 0.5 : Pixel::kMax / 2);
    std::vector<Pixel> pool = {
        MakePixel<Pixel>(z, z, z, w),          MakePixel<Pixel>(w, w, w, w),
        MakePixel<Pixel>(w, z, z, w),          MakePixel<Pixel>(w, w, z, w),
        MakePixel<Pixel>(z, w, z, w),          MakePixel<Pixel>(z, w, w, w),
        MakePixel<Pixel>(z, z, w, w),          MakePixel<Pixel>(w, z, w, w),
        MakePixel<Pixel>(half, half, half, w), MakePixel<Pixel>(w, half, z, w),
        MakePixel<Pixel>(half, z, z, w),       MakePixel<Pixel>(w, w, w, z)};
    if constexpr (Pixel::kIsFloat) {
        pool.push_back(MakePixel<Pixel>(2.0f, 2.0f, 2.0f, 1.0f));
        pool.push_back(MakePixel<Pixel>(1.5f, 0.25f, 0.0f, 1.0f));
        pool.push_back(MakePixel<Pixel>(std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 2.0f),
                                        std::nextafter(1.0f, 2.0f), 1.0f));
        pool.push_back(MakePixel<Pixel>(std::nextafter(1.0f, 2.0f), 0.5f, 0.0f, 1.0f));
        pool.push_back(MakePixel<Pixel>(-0.5f, 0.25f, 0.75f, 1.0f));
        pool.push_back(MakePixel<Pixel>(-0.0f, -0.0f, -0.0f, 1.0f));
        pool.push_back(
            MakePixel<Pixel>(std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.25f, 1.0f));
    } else if constexpr (sizeof(C) == 2) {
        pool.push_back(MakePixel<Pixel>(32769, 32769, 32769, w));
        pool.push_back(MakePixel<Pixel>(32769, 0, 0, w));
        pool.push_back(MakePixel<Pixel>(32769, 16384, 0, w));
        pool.push_back(MakePixel<Pixel>(65535, 65535, 65535, w));
        pool.push_back(MakePixel<Pixel>(65535, 32768, 0, w));
    }
    specials = pool.size();
    while (static_cast<int>(pool.size()) < count) {
        pool.push_back(RandomPixel<Pixel>(random));
    }
    return pool;
}

// How far a stored value lies from the nearest place where its bytes change, in units of the
// value's last bit: an integer for integer channels (truncation), a midpoint between two floats
// for float ones. Smaller is closer; zeros and non-finite values count as far.
template <class Pixel>
double DistanceToStoreBoundary(double value) {
    if (!std::isfinite(value) || value == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double ulp = Up(std::fabs(value)) - std::fabs(value);
    if constexpr (Pixel::kIsFloat) {
        if (std::fabs(value) > std::numeric_limits<float>::max()) {
            return std::numeric_limits<double>::infinity();
        }
        const float rounded = static_cast<float>(value);
        const float other =
            std::nextafter(rounded, value > rounded ? std::numeric_limits<float>::infinity()
                                                    : -std::numeric_limits<float>::infinity());
        const double midpoint = (static_cast<double>(rounded) + static_cast<double>(other)) * 0.5;
        return std::fabs(value - midpoint) / ulp;
    } else {
        if (value < 1.0 || value > 65536.0) {
            return std::numeric_limits<double>::infinity();
        }
        const double nearest = std::round(value);
        return std::fabs(value - nearest) / ulp;
    }
}

// The footage pixel among candidates whose stored channels, times this weight, come closest to a
// boundary of their bytes.
template <class Pixel>
Pixel FootageNearStoreBoundary(double weight, const std::vector<Pixel>& candidates) {
    Pixel best = candidates.front();
    double best_distance = std::numeric_limits<double>::infinity();
    for (const Pixel& candidate : candidates) {
        const PixelValues v = PremultiplyFootage(candidate);
        const double distance =
            std::min(std::min(DistanceToStoreBoundary<Pixel>(v.red * weight),
                              DistanceToStoreBoundary<Pixel>(v.green * weight)),
                     std::min(DistanceToStoreBoundary<Pixel>(v.blue * weight),
                              DistanceToStoreBoundary<Pixel>(v.alpha * weight)));
        if (distance < best_distance) {
            best_distance = distance;
            best = candidate;
        }
    }
    return best;
}

// Footage candidates: the pool, every alpha over a few colours, and random pixels.
template <class Pixel>
std::vector<Pixel> FootageCandidates(std::mt19937& random, const std::vector<Pixel>& pool) {
    using C = typename Pixel::Channel;
    std::vector<Pixel> candidates(pool.begin(),
                                  pool.begin() + std::min<std::size_t>(pool.size(), 16));
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        C alpha;
        C colour;
        if constexpr (Pixel::kIsFloat) {
            alpha = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            colour = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        } else {
            alpha = static_cast<C>(std::uniform_int_distribution<int>(1, Pixel::kMax)(random));
            colour = static_cast<C>(std::uniform_int_distribution<int>(1, Pixel::kMax)(random));
        }
        candidates.push_back(MakePixel<Pixel>(colour, White<Pixel>(), alpha, alpha));
    }
    return candidates;
}

template <class Pixel>
class Generator {
public:
    explicit Generator(std::uint32_t seed)
        : random_(seed),
          pool_(PixelPool<Pixel>(random_, 64, specials_)),
          footage_candidates_(FootageCandidates<Pixel>(random_, pool_)) {
        for (const Pixel& pixel : pool_) {
            hsl_.push_back(KernelHsl(pixel));
        }
    }

    std::vector<BoundaryCase<Pixel>> Cases() {
        std::vector<BoundaryCase<Pixel>> cases;
        for (int channel = kHue; channel <= kLightness; ++channel) {
            for (std::size_t anchor : Anchors(channel)) {
                AnchorCases(channel, anchor, cases);
            }
            CornerCases(channel, cases);
        }
        for (int i = 0; i < 24; ++i) {
            RandomCase(cases);
        }
        return cases;
    }

private:
    bool Wraps(int channel) const { return !(Pixel::kIsFloat && channel == kLightness); }

    // Black and white, then pixels whose value on this channel is a finite number other than 0
    // and 1 (which greys and pure colours give anyway), in random order.
    std::vector<std::size_t> Anchors(int channel) {
        std::vector<std::size_t> anchors{0, 1};
        std::vector<std::size_t> plain;
        for (std::size_t i = 2; i < pool_.size(); ++i) {
            const double v = ChannelValue(hsl_[i], channel);
            if (std::isfinite(v) && v != 0.0 && v != 1.0) {
                plain.push_back(i);
            }
        }
        std::shuffle(plain.begin(), plain.end(), random_);
        for (std::size_t i = 0; i < plain.size() && anchors.size() < 6; ++i) {
            anchors.push_back(plain[i]);
        }
        return anchors;
    }

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // An exponent for the channel under test: none, the common ones, and one just above 0 (whose
    // power is 1 everywhere but at 0).
    double Soften(int i) const {
        const double choices[] = {0.0, 1.0, 2.0, std::numeric_limits<double>::denorm_min(),
                                  0.5, 3.0};
        return choices[i % 6];
    }

    // Climaxes whose peak, (climax + 1) x 0.5, is 0, 1/2 or 1 (divisors that are powers of two,
    // and the peak at the upper bound) or the double one step either side of it, and peaks of
    // which only one side's divisor is a power of two (1/4 and 3/4, 1/8, 2^-20).
    static constexpr int kCornerClimaxes = 13;
    static double CornerClimax(int i) {
        // 2 x peak - 1 is exact for these peaks; at 0 the climax itself takes the step.
        const double peaks[] = {0.5,     Down(0.5), Up(0.5), 1.0,   Down(1.0),
                                Up(1.0), 0.25,      0.75,    0.125, 0x1p-20};
        const double climaxes[] = {-1.0, Down(-1.0), Up(-1.0)};
        const int k = i % kCornerClimaxes;
        return k < 10 ? 2.0 * peaks[k] - 1.0 : climaxes[k - 10];
    }

    // The channels not under test: a full turn without a curve (the shortcuts' case), a full
    // turn with one, or a narrow range around the anchor's own value so that it passes.
    ChannelSettings OtherChannel(int channel, const HslColor& anchor) {
        ChannelSettings c;
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
            case 0:
            case 1:
                break;
            case 2:
                c.soften = 1.0;
                c.climax = Uniform(-1.0, 1.0);
                break;
            default: {
                const double v = ChannelValue(anchor, channel);
                if (std::isfinite(v) && v >= 0.0 && v < 1.0) {
                    c.start = std::max(0.0, v - Uniform(0.0, 0.2));
                    c.end = std::min(Down(c.start + 1.0), v + Uniform(0.0, 0.2));
                    c.soften = std::uniform_int_distribution<int>(0, 1)(random_);
                }
                break;
            }
        }
        if (!Wraps(channel) && c.end == 1.0 && c.start == 0.0) {
            // Float lightness takes values above 1.
            c.end = std::uniform_int_distribution<int>(0, 1)(random_) != 0 ? 1.0 : 4.0;
        }
        return c;
    }

    // A case testing one channel; the other two take a whole turn without a curve (where the
    // kernels' shortcuts skip them) or come from OtherChannel.
    void Add(std::vector<BoundaryCase<Pixel>>& cases, std::string label, int channel,
             const ChannelSettings& tested, const HslColor& anchor_hsl,
             const std::vector<Pixel>& anchors, bool others_whole, bool whole_groups = false) {
        BoundaryCase<Pixel> c;
        c.label = std::string(ChannelName(channel)) + " " + std::move(label) +
                  (others_whole ? ", the others whole" : "");
        for (int other = kHue; other <= kLightness; ++other) {
            SetChannel(c.settings, other,
                       other == channel ? tested
                       : others_whole   ? ChannelSettings{}
                                        : OtherChannel(other, anchor_hsl));
        }
        c.selection = pool_;
        // The anchors at every lane position of a group of eight, among greys.
        const Pixel grey = pool_[static_cast<std::size_t>(cases.size() % 2)];
        for (const Pixel& anchor : anchors) {
            for (int lane = 0; lane < 8; ++lane) {
                for (int i = 0; i < 8; ++i) {
                    c.selection.push_back(i == lane ? anchor : grey);
                }
            }
        }
        if (whole_groups) {
            // Whole groups of one fixed pixel each, for the decisions a group takes at once.
            for (std::size_t i = 0; i < specials_; ++i) {
                c.selection.insert(c.selection.end(), 8, pool_[i]);
            }
        }
        const SelectionRanges ranges = PrepareRanges<Pixel>(c.settings);
        for (const Pixel& pixel : c.selection) {
            Pixel source = pixel;
            PremultiplySelectionSource(source);
            const double weight = SelectionWeight(ranges, source);
            c.footage.push_back(FootageNearStoreBoundary(weight, footage_candidates_));
        }
        cases.push_back(std::move(c));
    }

    // Bounds at the anchor's value and one step either side, on each side of the range.
    void AnchorCases(int channel, std::size_t anchor, std::vector<BoundaryCase<Pixel>>& cases) {
        const double v = ChannelValue(hsl_[anchor], channel);
        const HslColor& hsl = hsl_[anchor];
        const std::vector<Pixel> anchors{pool_[anchor]};
        const double at[] = {Down(v), v, Up(v)};
        int n = static_cast<int>(cases.size());
        for (double bound : at) {
            // As the lower bound (a start within 0..1 is the prepared lower bound as it is).
            ChannelSettings lower;
            lower.start = bound;
            lower.end = std::uniform_int_distribution<int>(0, 2)(random_) == 0
                            ? bound
                            : std::min(Down(bound + 1.0), bound + Uniform(0.0, 0.5));
            lower.soften = Soften(n++);
            lower.climax = CornerClimax(n);
            Add(cases, "lower bound at a value", channel, lower, hsl, anchors, n % 2 == 0);
            // As the upper bound.
            ChannelSettings upper;
            upper.end = bound;
            upper.start = std::uniform_int_distribution<int>(0, 2)(random_) == 0
                              ? 0.0
                              : std::max(Down(bound), bound - Uniform(0.0, 0.5));
            upper.soften = Soften(n++);
            upper.climax = CornerClimax(n);
            Add(cases, "upper bound at a value", channel, upper, hsl, anchors, n % 2 == 0);
        }
        if (Wraps(channel) && v >= 0.0 && v < 1.0) {
            // The wrapped side: a value below the lower bound is tried one turn up, strictly.
            const double raised = v + 1.0;
            for (double bound : {Down(raised), raised, Up(raised)}) {
                ChannelSettings wrapped;
                wrapped.start = Uniform(v, 1.0);
                if (!(wrapped.start > v)) {
                    wrapped.start = Up(v);
                }
                wrapped.end = bound;
                wrapped.soften = Soften(n++);
                wrapped.climax = CornerClimax(n);
                Add(cases, "wrapped upper bound at a value + 1", channel, wrapped, hsl, anchors,
                    n % 2 == 0);
            }
            // A full turn starting at, or one step past, the value: widened by preparation, or
            // (one step short of a turn) not.
            for (double start : {v, Up(v)}) {
                for (double end : {Down(start + 1.0), start + 1.0, Up(start + 1.0)}) {
                    ChannelSettings turn;
                    turn.start = start;
                    turn.end = end;
                    turn.soften = Soften(n++);
                    Add(cases, "turn from a value", channel, turn, hsl, anchors, n % 2 == 0);
                }
            }
        }
        PeakCases(channel, anchor, cases);
    }

    // A curve whose peak sits on the anchor's position in the range, and one step either side:
    // the rising and the falling branch meet there, at x = 1.
    void PeakCases(int channel, std::size_t anchor, std::vector<BoundaryCase<Pixel>>& cases) {
        const double v = ChannelValue(hsl_[anchor], channel);
        const std::vector<Pixel> anchors{pool_[anchor]};
        ChannelSettings curve;
        curve.soften = std::uniform_int_distribution<int>(0, 2)(random_) == 0 ? 2.0 : 1.0;
        if (Wraps(channel) && v >= 0.0 && v < 1.0) {
            curve.start = std::max(0.0, v - Uniform(0.0, 0.6));
            curve.end = std::min(Down(curve.start + 1.0), v + Uniform(0.0, 0.6));
        } else {
            curve.start = v - Uniform(0.0, 0.6);
            curve.end = v + Uniform(0.0, 0.6);
        }
        RangeSelectionSettings settings;
        SetChannel(settings, channel, curve);
        const SelectionRanges ranges = PrepareRanges<Pixel>(settings);
        const double t = PositionInRange<Pixel>(v, RangeOf<Pixel>(ranges, channel), channel);
        if (!std::isfinite(t)) {
            return;
        }
        // peak = (climax + 1) x 0.5 gives back t exactly for t from 1/4 to 1; elsewhere close.
        const double climax = 2.0 * t - 1.0;
        for (double c : {Down(climax), climax, Up(climax)}) {
            curve.climax = c;
            Add(cases, "peak at a value", channel, curve, hsl_[anchor], anchors,
                std::uniform_int_distribution<int>(0, 1)(random_) != 0);
        }
    }

    // The corners of the kernels' shortcuts themselves: lower bounds at 0 and 1 and a step
    // beyond, ends one step either side of a whole turn, float lightness from 0 to 1, the peaks
    // 0, 1/2 and 1 (divisors that are powers of two) and a step beside them, exponents at 0.
    void CornerCases(int channel, std::vector<BoundaryCase<Pixel>>& cases) {
        // Pure red among greys, and every fixed pixel as a whole group.
        const std::vector<Pixel> anchors{pool_[2]};
        const HslColor& hsl = hsl_[0];
        const double tiny = std::numeric_limits<double>::denorm_min();
        const double starts[] = {0.0, tiny, Down(1.0), -tiny};
        int n = 0;
        for (double start : starts) {
            for (double end :
                 {Down(start + 1.0), start + 1.0, Up(start + 1.0), Down(1.0), 1.0, Up(1.0)}) {
                for (double soften : {0.0, tiny, 1.0}) {
                    for (bool others_whole : {true, false}) {
                        ChannelSettings c;
                        c.start = start;
                        c.end = end;
                        c.soften = soften;
                        c.climax = CornerClimax(n++);
                        Add(cases, "corner of a whole range", channel, c, hsl, anchors,
                            others_whole, true);
                    }
                }
            }
        }
        // A lower bound of exactly 1 through the offset: -1 turn moves 0 .. 1 to 1 .. 2.
        for (double end : {Down(1.0), 1.0, Up(1.0)}) {
            ChannelSettings c;
            c.start = 0.0;
            c.end = end;
            c.offset = -1.0;
            Add(cases, "range moved a turn down", channel, c, hsl, anchors, true, true);
        }
        for (int i = 0; i < kCornerClimaxes; ++i) {
            for (double soften : {1.0, 2.0}) {
                ChannelSettings curve;
                curve.start = Uniform(0.0, 0.3);
                curve.end = curve.start + Uniform(0.2, 0.6);
                curve.climax = CornerClimax(i);
                curve.soften = soften;
                Add(cases, "peak at a power of two", channel, curve, hsl, anchors, soften == 1.0);
            }
        }
    }

    void RandomCase(std::vector<BoundaryCase<Pixel>>& cases) {
        const int channel = std::uniform_int_distribution<int>(kHue, kLightness)(random_);
        ChannelSettings c;
        c.start = Uniform(-0.5, 1.5);
        c.end = Uniform(-0.5, 1.5);
        c.climax = Uniform(-1.0, 1.0);
        c.soften = Uniform(0.0, 3.0);
        c.offset = Uniform(-2.0, 2.0);
        const std::size_t anchor =
            std::uniform_int_distribution<std::size_t>(0, pool_.size() - 1)(random_);
        Add(cases, "random range", channel, c, hsl_[anchor], {pool_[anchor]}, false);
    }

    std::mt19937 random_;
    std::size_t specials_ = 0;
    std::vector<Pixel> pool_;
    std::vector<Pixel> footage_candidates_;
    std::vector<HslColor> hsl_;
};

// The cases of one pixel format; the same seed gives the same cases.
template <class Pixel>
std::vector<BoundaryCase<Pixel>> MakeBoundaryCases(std::uint32_t seed) {
    return Generator<Pixel>(seed).Cases();
}

}  // namespace boundary_cases
