#pragma once
// The row kernel a group of pixels at a time (the vector's lanes: four, or eight with Twin), over
// an instruction set (Sse2 or Avx2, each also doubled as Twin) and a pixel format. It is
// SelectionRowScalar in lanes: the same double operations in the same order, each branch of the
// scalar code computed and merged by compare-and-select in the scalar priority. The power function
// is still called per lane, with the scalar arguments, and only for lanes inside all three ranges;
// a lane that repeats the previous call's argument reuses its result.
//
// Include it (with the instruction set's vector header) after every other header a translation
// unit needs: selection_row_avx2.cpp compiles what follows its includes for AVX2, and shared
// inline functions must keep their baseline code.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/channel_range.h"
#include "engine/pow/correctly_rounded_pow.h"
#include "engine/simd/hsl_lanes.h"
#include "engine/simd/pixel_block.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_span.h"

template <class Isa, class Pixel>
class SelectionRowVector {
public:
    static void Run(const SelectionRowSpan<Pixel>& span) {
        const Row row(span);
        std::int32_t x = 0;
        for (; x + kLanes <= span.count; x += kLanes) {
            row.Block(span.selection != nullptr ? span.selection + x : nullptr,
                      span.footage != nullptr ? span.footage + x : nullptr, span.output + x,
                      kLanes);
        }
        if (x < span.count) {
            // The pixels short of a whole group go through a padded copy.
            const int lanes = static_cast<int>(span.count - x);
            Pixel selection[kLanes] = {};
            Pixel footage[kLanes] = {};
            Pixel output[kLanes] = {};
            if (span.selection != nullptr) {
                std::memcpy(selection, span.selection + x, sizeof(Pixel) * lanes);
            }
            if (span.footage != nullptr) {
                std::memcpy(footage, span.footage + x, sizeof(Pixel) * lanes);
            }
            row.Block(span.selection != nullptr ? selection : nullptr,
                      span.footage != nullptr ? footage : nullptr, output, lanes);
            std::memcpy(span.output + x, output, sizeof(Pixel) * lanes);
        }
        // Every pixel here is worked out with the exact arithmetic.
        if (span.exact_pixels != nullptr) {
            *span.exact_pixels += span.count;
        }
    }

private:
    static constexpr int kLanes = Isa::kLanes;
    static constexpr int kAllLanes = (1 << kLanes) - 1;
    using D4 = typename Isa::D4;
    using Group = PixelBlock<Isa, Pixel>;
    using Quad = typename Group::Quad;

    static constexpr bool kFloat = Pixel::kIsFloat;
    using Hsl = HslLanes<Isa, kFloat>;
    static constexpr bool kEightBit = !kFloat && sizeof(typename Pixel::Channel) == 1;

    // The power function of one exponent, remembering its last argument (by bits, so signed zeros
    // and NaN payloads stay apart): grey and smooth areas repeat their arguments.
    class PowerOf {
    public:
        explicit PowerOf(double exponent) : exponent_(exponent) {}

        double operator()(double x) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
            if (!known_ || bits != last_bits_) {
                last_result_ = CorrectlyRoundedPow(x, exponent_);
                last_bits_ = bits;
                known_ = true;
            }
            return last_result_;
        }

    private:
        double exponent_;
        std::uint64_t last_bits_ = 0;
        double last_result_ = 0.0;
        bool known_ = false;
    };

    // One channel's range in lanes, and whether its curve applies.
    struct Range {
        explicit Range(const ChannelRange& r)
            : lower(Isa::Splat(r.lower)),
              upper(Isa::Splat(r.upper)),
              scale(Isa::Splat(r.scale)),
              peak(Isa::Splat(r.peak)),
              one_minus_peak(Isa::Splat(1.0 - r.peak)),
              reciprocal_peak(Isa::Splat(ExactReciprocal(r.peak))),
              reciprocal_one_minus_peak(Isa::Splat(ExactReciprocal(1.0 - r.peak))),
              curve(r.exponent > 0.0),
              peak_is_one(r.peak == 1.0),
              // With the peak at 1 only the rising side divides.
              multiplies(PowerOfTwo(r.peak) && (r.peak == 1.0 || PowerOfTwo(1.0 - r.peak))),
              power(r.exponent) {}

        // Dividing by a power of two whose reciprocal is a normal number is multiplying by that
        // reciprocal: both are the same real number, rounded once. Climax 1 (peak 1) and climax
        // 0 (peak 0.5) are such divisors.
        static bool PowerOfTwo(double c) {
            int exponent = 0;
            return std::isnormal(c) && c > 0.0 && std::frexp(c, &exponent) == 0.5 &&
                   std::isnormal(1.0 / c);
        }
        static double ExactReciprocal(double c) { return PowerOfTwo(c) ? 1.0 / c : 0.0; }

        D4 lower, upper, scale, peak, one_minus_peak;
        D4 reciprocal_peak, reciprocal_one_minus_peak;
        bool curve;
        bool peak_is_one;
        bool multiplies;  // the curve's divisors are powers of two: see PowerOfTwo
        mutable PowerOf power;
    };

    class Row {
    public:
        explicit Row(const SelectionRowSpan<Pixel>& span)
            : hue_(span.ranges->hue),
              saturation_(span.ranges->saturation),
              lightness_(span.ranges->lightness),
              table_(kEightBit ? span.table : nullptr),
              selection_only_(span.selection_only),
              whole_weights_(!hue_.curve && !saturation_.curve && !lightness_.curve),
              hue_takes_all_(TakesAll(span.ranges->hue)),
              saturation_takes_all_(TakesAll(span.ranges->saturation)),
              lightness_takes_all_(kFloat ? TakesAllAbove0(span.ranges->lightness)
                                          : TakesAll(span.ranges->lightness)),
              selects_all_(kEightBit && hue_takes_all_ && saturation_takes_all_ &&
                           lightness_takes_all_) {}

        // Pixels 0 .. lanes - 1 of the three pointers (null selection or footage as in the span).
        [[gnu::always_inline]] inline void Block(const Pixel* selection, const Pixel* footage,
                                                 Pixel* output, int lanes) const {
            Quad footage_quad{};
            if (footage != nullptr) {
                footage_quad = Group::Load(footage);
            }
            D4 weight = Isa::Zero();
            if (selection != nullptr) {
                // Without an alternative layer the input is its own selection source.
                weight =
                    Weights(selection == footage ? footage_quad : Group::Load(selection), lanes);
            }

            D4 red = Isa::Zero();
            D4 green = Isa::Zero();
            D4 blue = Isa::Zero();
            D4 alpha = Isa::Zero();
            if (footage != nullptr) {
                // PremultiplyFootage: k = alpha x (1/MAX)^2 x MAX, then every channel times k.
                alpha = Group::ToDouble(footage_quad.alpha);
                const D4 k = Isa::Mul(Isa::Mul(alpha, Isa::Splat(Pixel::kSquaredFactor)),
                                      Isa::Splat(static_cast<double>(Pixel::kMax)));
                red = FootageProduct(Group::ToDouble(footage_quad.red), k);
                green = FootageProduct(Group::ToDouble(footage_quad.green), k);
                blue = FootageProduct(Group::ToDouble(footage_quad.blue), k);
                alpha = FootageProduct(alpha, k);
            }
            if (selection_only_) {
                const D4 grey = Isa::Mul(weight, Isa::Splat(static_cast<double>(Pixel::kMax)));
                Store(output, grey, grey, grey, alpha);
            } else {
                Store(output, FootageProduct(red, weight), FootageProduct(green, weight),
                      FootageProduct(blue, weight), FootageProduct(alpha, weight));
            }
        }

    private:
        // Without curves every weight is +0 or 1, and an 8-bit channel times k (alpha x
        // (1/255)^2 x 255, at most 1 and a rounding) stays below 256: the values need no clamp.
        [[gnu::always_inline]] inline void Store(Pixel* output, D4 red, D4 green, D4 blue,
                                                 D4 alpha) const {
            if constexpr (kEightBit) {
                if (whole_weights_) {
                    Group::StoreWithin(output, red, green, blue, alpha);
                    return;
                }
            }
            Group::Store(output, red, green, blue, alpha);
        }

        // Float footage may hold NaNs of its own: a NaN times a NaN keeps the first, as in the
        // scalar product. Integer footage is never a NaN.
        [[gnu::always_inline]] static inline D4 FootageProduct(D4 a, D4 b) {
            if constexpr (kFloat) {
                return Isa::MulFirstNaN(a, b);
            } else {
                return Isa::Mul(a, b);
            }
        }

        // A range without a curve that spans a whole turn, starting within the first: every
        // value from 0 to 1 passes its test, with or without the turn added, and the value is
        // not used further. Every pixel's hue lies from 0 to 1 (float hues are clamped, a NaN
        // hue is 0); saturation and lightness do when the largest and smallest channel do.
        static bool TakesAll(const ChannelRange& r) {
            return !(r.exponent > 0.0) && r.lower >= 0.0 && r.lower <= 1.0 &&
                   r.upper >= r.lower + 1.0;
        }

        // The same for float lightness, which does not wrap: a range from 0 or below to 1 or
        // above.
        static bool TakesAllAbove0(const ChannelRange& r) {
            return !(r.exponent > 0.0) && r.lower <= 0.0 && r.upper >= 1.0;
        }

        // SelectionWeight of a group of selection-source pixels, premultiplied here.
        [[gnu::always_inline]] inline D4 Weights(Quad q, int lanes) const {
            if constexpr (kEightBit) {
                if (selects_all_) {
                    // Inside every range, no curve: the weight is 1.
                    return Isa::Splat(1.0);
                }
            }
            D4 r;
            D4 g;
            D4 b;
            Group::SelectionColour(q, r, g, b);

            // RgbToHsl. Maximum and minimum in the scalar order of comparisons.
            D4 max;
            D4 min;
            Hsl::Extremes(r, g, b, max, min);
            const D4 grey = Isa::Eq(max, min);
            const D4 d = Isa::Sub(max, min);
            // A group of greys (padding lanes are black) has hue and saturation +0, which the
            // clamps keep: the divisions are skipped for it.
            const bool all_grey = Isa::Bits(grey) == kAllLanes;
            D4 hue = Isa::Zero();
            if (!all_grey && !hue_takes_all_) {
                hue = Hsl::Hue(r, g, b, max, d, grey);
            }
            const int valid = (1 << lanes) - 1;
            D4 inside =
                hue_takes_all_ ? Isa::MaskFromBits(kAllLanes) : Hsl::InWrappingRange(hue, hue_);
            int inside_bits = Isa::Bits(inside) & valid;
            if (inside_bits == 0) {
                // No hue inside: every lane weighs +0 whatever its saturation and lightness.
                return Isa::Zero();
            }

            D4 saturation_factor = Isa::Splat(1.0);
            D4 lightness_factor = Isa::Splat(1.0);
            D4 saturation = Isa::Zero();
            D4 lightness = Isa::Zero();
            // Saturation and lightness depend on the extremes alone: with both from 0 to 1
            // (always so in 8-bit) they lie from 0 to 1 themselves, which a range that takes all
            // lets through.
            bool unit = true;
            if constexpr (!kEightBit) {
                if (saturation_takes_all_ || lightness_takes_all_) {
                    unit = Isa::Bits(Isa::And(Isa::Ge(min, Isa::Zero()),
                                              Isa::Le(max, Isa::Splat(1.0)))) == kAllLanes;
                }
            }
            const bool skip_saturation = saturation_takes_all_ && unit;
            const bool skip_lightness = lightness_takes_all_ && unit;
            bool looked_up = false;
            if constexpr (kEightBit) {
                if (table_ != nullptr) {
                    inside_bits = LookUp(q, inside_bits, saturation_factor, lightness_factor);
                    inside = Isa::MaskFromBits(inside_bits);
                    looked_up = true;
                }
            }
            if (!looked_up && !(skip_saturation && skip_lightness)) {
                lightness = Isa::Mul(Isa::Add(max, min), Isa::Splat(0.5));
                const D4 denominator =
                    Isa::Select(Isa::Gt(lightness, Isa::Splat(0.5)),
                                Isa::Sub(Isa::Sub(Isa::Splat(2.0), max), min), Isa::Add(max, min));
                if (!all_grey && !skip_saturation) {
                    saturation = Isa::AndNot(grey, Isa::Div(d, denominator));
                    if constexpr (kFloat) {
                        saturation =
                            Isa::Select(Isa::Lt(saturation, Isa::Zero()), Isa::Zero(), saturation);
                        saturation = Isa::Select(Isa::Gt(saturation, Isa::Splat(1.0)),
                                                 Isa::Splat(1.0), saturation);
                    }
                }
                if constexpr (kFloat) {
                    lightness =
                        Isa::Select(Isa::Lt(lightness, Isa::Zero()), Isa::Zero(), lightness);
                }
                if (!skip_saturation) {
                    inside = Isa::And(inside, Hsl::InWrappingRange(saturation, saturation_));
                }
                if (!skip_lightness) {
                    if constexpr (kFloat) {
                        inside = Isa::And(inside, InNonWrappingRange(lightness, lightness_));
                    } else {
                        inside = Isa::And(inside, Hsl::InWrappingRange(lightness, lightness_));
                    }
                }
                inside_bits = Isa::Bits(inside) & valid;
            }

            // Weight 1 times each curve, in the order hue, saturation, lightness.
            D4 weight = Isa::Splat(1.0);
            if (inside_bits != 0) {
                if (hue_.curve) {
                    weight = Isa::MulFirstNaN(weight, Powers(Curve(hue, hue_), inside_bits, hue_));
                }
                if (table_ != nullptr) {
                    if (saturation_.curve) {
                        weight = Isa::MulFirstNaN(weight, saturation_factor);
                    }
                    if (lightness_.curve) {
                        weight = Isa::MulFirstNaN(weight, lightness_factor);
                    }
                } else {
                    if (saturation_.curve) {
                        weight = Isa::MulFirstNaN(weight, Powers(Curve(saturation, saturation_),
                                                                 inside_bits, saturation_));
                    }
                    if (lightness_.curve) {
                        weight = Isa::MulFirstNaN(
                            weight, Powers(Curve(lightness, lightness_), inside_bits, lightness_));
                    }
                }
            }
            // Outside lanes weigh +0, as the scalar early return.
            return Isa::And(inside, weight);
        }

        // The table's gates and factors for the lanes whose hue is inside; returns the lanes
        // inside all three ranges.
        [[gnu::always_inline]] inline int LookUp(const Quad& q, int hue_inside_bits,
                                                 D4& saturation_factor,
                                                 D4& lightness_factor) const {
            std::int32_t max_lanes[kLanes];
            std::int32_t min_lanes[kLanes];
            Group::MaxMin(q, max_lanes, min_lanes);
            double saturation[kLanes];
            double lightness[kLanes];
            int inside_bits = 0;
            for (int i = 0; i < kLanes; ++i) {
                saturation[i] = 1.0;
                lightness[i] = 1.0;
                if ((hue_inside_bits >> i) & 1) {
                    if (table_->Lookup(max_lanes[i], min_lanes[i], saturation[i], lightness[i])) {
                        inside_bits |= 1 << i;
                    }
                }
            }
            saturation_factor = Isa::Load(saturation);
            lightness_factor = Isa::Load(lightness);
            return inside_bits;
        }

        [[gnu::always_inline]] static inline D4 InNonWrappingRange(D4 value, const Range& range) {
            return Isa::And(Isa::Ge(value, range.lower), Isa::Le(value, range.upper));
        }

        // The argument of ApplyRangeCurve's power function; one division with the branch's
        // operands, or the same as a multiplication where the divisors are powers of two.
        [[gnu::always_inline]] static inline D4 Curve(D4 value, const Range& range) {
            const D4 t = Isa::Mul(Isa::Sub(value, range.lower), range.scale);
            const D4 rising = Isa::Lt(t, range.peak);
            const D4 numerator = Isa::Select(rising, t, Isa::Sub(t, range.peak));
            const D4 quotient =
                range.multiplies
                    ? Isa::Mul(numerator, Isa::Select(rising, range.reciprocal_peak,
                                                      range.reciprocal_one_minus_peak))
                    : Isa::Div(numerator, Isa::Select(rising, range.peak, range.one_minus_peak));
            const D4 falling =
                range.peak_is_one ? Isa::Splat(1.0) : Isa::Sub(Isa::Splat(1.0), quotient);
            return Isa::Select(rising, quotient, falling);
        }

        // The power function of x in the lanes of inside_bits; the other lanes are left at 1.
        [[gnu::always_inline]] static inline D4 Powers(D4 x, int inside_bits, const Range& range) {
            double lanes[kLanes];
            double powers[kLanes];
            Isa::Store(lanes, x);
            Isa::Store(powers, Isa::Splat(1.0));
            // Only the lanes inside, lowest first (the order the argument memory expects).
            for (unsigned bits = static_cast<unsigned>(inside_bits); bits != 0; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                powers[i] = range.power(lanes[i]);
            }
            return Isa::Load(powers);
        }

        Range hue_;
        Range saturation_;
        Range lightness_;
        const SaturationLightnessTable* table_;
        bool selection_only_;
        bool whole_weights_;  // no channel has a curve
        // Channels whose test every value from 0 to 1 passes (see TakesAll), and all three for
        // 8-bit pixels, whose values never leave 0 to 1.
        bool hue_takes_all_;
        bool saturation_takes_all_;
        bool lightness_takes_all_;
        bool selects_all_;
    };
};
