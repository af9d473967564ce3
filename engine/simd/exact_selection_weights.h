#pragma once
// SelectionWeight of eight selection-source pixels in double lanes, every operation the scalar
// one in its order, for the pixels the certified fast path cannot settle. These are mostly pixels
// inside all three ranges, so the curves' powers run for nearly every lane: an exponent of 1, the
// commonest soften, is the argument itself for every positive normal argument and needs no call.
//
// Include it (with the instruction set's vector headers) after every other header a translation
// unit needs, as selection_row_vector.h.

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/channel_range.h"
#include "engine/pow/correctly_rounded_pow.h"
#include "engine/simd/hsl_lanes.h"
#include "engine/simd/pixel_block.h"

template <class Isa, class Pixel>
class ExactSelectionWeights {
public:
    using D4 = typename Isa::D4;
    using Block = PixelBlock<Isa, Pixel>;
    using Quad = typename Block::Quad;

    explicit ExactSelectionWeights(const SelectionRanges& ranges)
        : hue_(ranges.hue), saturation_(ranges.saturation), lightness_(ranges.lightness) {}

    // The weights of the pixels of q (not yet premultiplied); lanes at and above `lanes` are
    // padding and call no power function.
    [[gnu::always_inline]] inline D4 operator()(Quad q, int lanes) const {
        D4 r;
        D4 g;
        D4 b;
        Block::SelectionColour(q, r, g, b);
        // RgbToHsl, its comparisons in their order.
        D4 max;
        D4 min;
        Hsl::Extremes(r, g, b, max, min);
        const D4 grey = Isa::Eq(max, min);
        const D4 d = Isa::Sub(max, min);
        D4 hue = Hsl::Hue(r, g, b, max, d, grey);
        D4 lightness = Isa::Mul(Isa::Add(max, min), Isa::Splat(0.5));
        const D4 denominator =
            Isa::Select(Isa::Gt(lightness, Isa::Splat(0.5)),
                        Isa::Sub(Isa::Sub(Isa::Splat(2.0), max), min), Isa::Add(max, min));
        D4 saturation = Isa::AndNot(grey, Isa::Div(d, denominator));
        if constexpr (kFloat) {
            saturation = Isa::Select(Isa::Lt(saturation, Isa::Zero()), Isa::Zero(), saturation);
            saturation =
                Isa::Select(Isa::Gt(saturation, Isa::Splat(1.0)), Isa::Splat(1.0), saturation);
            lightness = Isa::Select(Isa::Lt(lightness, Isa::Zero()), Isa::Zero(), lightness);
        }
        D4 inside = Hsl::InWrappingRange(hue, hue_);
        inside = Isa::And(inside, Hsl::InWrappingRange(saturation, saturation_));
        if constexpr (kFloat) {
            inside = Isa::And(inside, Isa::And(Isa::Ge(lightness, lightness_.lower),
                                               Isa::Le(lightness, lightness_.upper)));
        } else {
            inside = Isa::And(inside, Hsl::InWrappingRange(lightness, lightness_));
        }
        const int inside_bits = Isa::Bits(inside) & ((1 << lanes) - 1);
        // Weight 1 times each curve, in the order hue, saturation, lightness.
        D4 weight = Isa::Splat(1.0);
        if (inside_bits != 0) {
            if (hue_.curve) {
                weight = Isa::MulFirstNaN(weight, Powers(Curve(hue, hue_), inside_bits, hue_));
            }
            if (saturation_.curve) {
                weight = Isa::MulFirstNaN(
                    weight, Powers(Curve(saturation, saturation_), inside_bits, saturation_));
            }
            if (lightness_.curve) {
                weight = Isa::MulFirstNaN(
                    weight, Powers(Curve(lightness, lightness_), inside_bits, lightness_));
            }
        }
        // Outside lanes weigh +0, as the scalar early return.
        return Isa::And(inside, weight);
    }

private:
    static constexpr bool kFloat = Pixel::kIsFloat;
    static constexpr int kLanes = Isa::kLanes;
    using Hsl = HslLanes<Isa, kFloat>;

    struct Range {
        explicit Range(const ChannelRange& r)
            : lower(Isa::Splat(r.lower)),
              upper(Isa::Splat(r.upper)),
              scale(Isa::Splat(r.scale)),
              peak(Isa::Splat(r.peak)),
              one_minus_peak(Isa::Splat(1.0 - r.peak)),
              exponent(r.exponent),
              curve(r.exponent > 0.0),
              peak_is_one(r.peak == 1.0),
              unit_exponent(r.exponent == 1.0) {}
        D4 lower, upper, scale, peak, one_minus_peak;
        double exponent;
        bool curve;
        bool peak_is_one;
        bool unit_exponent;
    };

    // ApplyRangeCurve's argument of the power function.
    [[gnu::always_inline]] static inline D4 Curve(D4 value, const Range& range) {
        const D4 t = Isa::Mul(Isa::Sub(value, range.lower), range.scale);
        const D4 rising = Isa::Lt(t, range.peak);
        const D4 numerator = Isa::Select(rising, t, Isa::Sub(t, range.peak));
        const D4 quotient =
            Isa::Div(numerator, Isa::Select(rising, range.peak, range.one_minus_peak));
        const D4 falling =
            range.peak_is_one ? Isa::Splat(1.0) : Isa::Sub(Isa::Splat(1.0), quotient);
        return Isa::Select(rising, quotient, falling);
    }

    // The power function of x in the lanes of inside_bits; the other lanes are left at 1. x to
    // the power 1 is x for positive normal x (the power function's own first case); zeros,
    // subnormals, negatives and NaNs go through the call.
    [[gnu::always_inline]] static inline D4 Powers(D4 x, int inside_bits, const Range& range) {
        D4 powers = Isa::Splat(1.0);
        int call_bits = inside_bits;
        if (range.unit_exponent) {
            const D4 normal =
                Isa::And(Isa::Ge(x, Isa::Splat(std::numeric_limits<double>::min())),
                         Isa::Lt(x, Isa::Splat(std::numeric_limits<double>::infinity())));
            const int normal_bits = Isa::Bits(normal) & inside_bits;
            powers = Isa::Select(Isa::MaskFromBits(normal_bits), x, powers);
            call_bits &= ~normal_bits;
            if (call_bits == 0) {
                return powers;
            }
        }
        double lanes[kLanes];
        double results[kLanes];
        Isa::Store(lanes, x);
        Isa::Store(results, powers);
        for (unsigned bits = static_cast<unsigned>(call_bits); bits != 0; bits &= bits - 1) {
            const int i = std::countr_zero(bits);
            results[i] = CorrectlyRoundedPow(lanes[i], range.exponent);
        }
        return Isa::Load(results);
    }

    Range hue_;
    Range saturation_;
    Range lightness_;
};
