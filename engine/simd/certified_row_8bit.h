#pragma once
// The row kernel of the 8-bit formats in single precision, with a certificate per pixel. Every
// pixel is worked out in float lanes (four, or eight with AVX2) together with a bound on how far
// each value can lie from the one the exact double arithmetic gives; a range test is taken when
// the value lies farther from its bound than that, a stored channel when every value within the
// bound truncates to the same integer. The pixels that are not certain go through the scalar
// reference one by one, and spans whose settings the bounds do not cover through the exact vector
// kernel. The bounds and why they hold: certified_fast_path.md beside this file.
//
// Include it (with the lanes' header) after every other header a translation unit needs, as
// selection_row_vector.h: selection_row_avx2.cpp compiles what follows its includes for AVX2.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/channel_range.h"
#include "engine/simd/saturation_lightness_table.h"
#include "engine/simd/selection_row_scalar.h"
#include "engine/simd/selection_row_span.h"

// The error bounds of certified_fast_path.md, and the margins taken (four times the bound or
// more).
namespace certified_8bit {

constexpr double kFloatUnit = 0x1p-24;  // the relative rounding error of one float operation
// How far a range test's value may be from its bound and still be decided (the values' own
// errors stay below 2^-22.5, the bounds' conversion to float below 2^-22).
constexpr double kGateMargin = 0x1p-19;
// Values above this are no factor of a curve (a table factor, or the hue's at an exact zero).
constexpr double kLargestFactor = 1.0000001;
// The largest margin on a stored channel that is still worth trying.
constexpr double kLargestStoreMargin = 0.0625;
constexpr double kMarginFactor = 4.0;

// The bound on |t_float - t_double| of a hue curve, alpha = scale / 6.
inline double CurveArgumentBound(double alpha, double scale) {
    return kFloatUnit * (4.02 * alpha + 2.02) + scale * 0x1p-43;
}

}  // namespace certified_8bit

template <class L, class Exact, class Pixel>
class CertifiedRow8Bit {
    static_assert(!Pixel::kIsFloat && sizeof(typename Pixel::Channel) == 1, "8-bit formats");
    // The exact cases below rest on these: opaque footage keeps its channels, and a channel of
    // 255 normalises to exactly 1.
    static_assert(255.0 * Pixel::kSquaredFactor * 255.0 == 1.0, "opaque footage factor of 1");
    static_assert(255.0 * Pixel::kNormalizeFactor == 1.0, "white normalises to 1");

public:
    static void Run(const SelectionRowSpan<Pixel>& span) {
        const Row row(span);
        if (!row.certified) {
            Exact::Run(span);
            return;
        }
        std::int64_t exact = 0;
        std::int32_t x = 0;
        for (; x + kLanes <= span.count; x += kLanes) {
            exact += row.Block(span.selection != nullptr ? span.selection + x : nullptr,
                               span.footage != nullptr ? span.footage + x : nullptr,
                               span.output + x, kLanes);
        }
        if (x < span.count) {
            // The pixels short of a whole group go through a padded copy.
            const int lanes = static_cast<int>(span.count - x);
            Pixel selection[kLanes] = {};
            Pixel footage[kLanes] = {};
            Pixel output[kLanes] = {};
            const bool same = span.selection == span.footage;
            if (span.selection != nullptr) {
                std::memcpy(selection, span.selection + x, sizeof(Pixel) * lanes);
            }
            if (span.footage != nullptr) {
                std::memcpy(footage, span.footage + x, sizeof(Pixel) * lanes);
            }
            const Pixel* footage_copy = span.footage != nullptr ? footage : nullptr;
            const Pixel* selection_copy = span.selection == nullptr ? nullptr
                                          : same                    ? footage_copy
                                                                    : selection;
            exact += row.Block(selection_copy, footage_copy, output, lanes);
            std::memcpy(span.output + x, output, sizeof(Pixel) * lanes);
        }
        if (span.exact_pixels != nullptr) {
            *span.exact_pixels += exact;
        }
    }

private:
    static constexpr int kLanes = L::kLanes;
    static constexpr int kAllLanes = (1 << kLanes) - 1;
    using F = typename L::F;
    using I = typename L::I;
    using Layout = typename Pixel::LayoutType;

    // One channel's bounds in float, moved by the margin either way: below lower_below and above
    // lower_above the value is certainly below or at-or-above the lower bound, and so on.
    struct Gate {
        F lower_above, lower_below;
        F upper_below, upper_above;
        F wrap_below, wrap_above;  // upper - 1: a value tried one turn up
        // No value from 0 to 1 lies below the lower bound (lower <= 0), or none tried one turn
        // up passes (upper <= 1): the tests that cannot hold are left out.
        bool from_zero;
        bool no_wrap;
    };

    static bool Bounded(const ChannelRange& r) {
        return std::isfinite(r.lower) && std::isfinite(r.upper) && std::fabs(r.lower) <= 2.0 &&
               std::fabs(r.upper) <= 2.5;
    }

    static F Splat(double v) { return L::Splat(static_cast<float>(v)); }

    static Gate MakeGate(const ChannelRange& r) {
        using certified_8bit::kGateMargin;
        return {Splat(r.lower + kGateMargin),
                Splat(r.lower - kGateMargin),
                Splat(r.upper - kGateMargin),
                Splat(r.upper + kGateMargin),
                Splat((r.upper - 1.0) - kGateMargin),
                Splat((r.upper - 1.0) + kGateMargin),
                !(r.lower > 0.0),
                !(r.upper > 1.0)};
    }

    // The exact test of a value the float lanes know exactly.
    static bool InsideAt(double v, const ChannelRange& r) {
        double value = v;
        return InWrappingRange(value, r);
    }

    // InWrappingRange where it is certain: inside and outside are the lanes decided either way,
    // below the lanes certainly below the lower bound (their value is tried one turn up).
    [[gnu::always_inline]] static inline void Test(F v, const Gate& g, F& inside, F& outside,
                                                   F& below) {
        if (g.from_zero) {
            // Every value lies at or above the lower bound (values are never below 0).
            below = L::Zero();
            inside = L::Lt(v, g.upper_below);
            outside = L::Gt(v, g.upper_above);
            return;
        }
        if (g.no_wrap) {
            // A value below the lower bound is outside: one turn up it is 1 or more.
            below = L::Lt(v, g.lower_below);
            inside = L::And(L::Gt(v, g.lower_above), L::Lt(v, g.upper_below));
            outside = L::Or(below, L::Gt(v, g.upper_above));
            return;
        }
        const F above = L::Gt(v, g.lower_above);
        below = L::Lt(v, g.lower_below);
        inside =
            L::Or(L::And(above, L::Lt(v, g.upper_below)), L::And(below, L::Lt(v, g.wrap_below)));
        outside =
            L::Or(L::And(above, L::Gt(v, g.upper_above)), L::And(below, L::Gt(v, g.wrap_above)));
    }

    // Lanes whose value is known exactly take the exact test's answer.
    [[gnu::always_inline]] static inline void Known(F known, bool value_inside, F& inside,
                                                    F& outside) {
        inside = L::Select(known, L::Mask(value_inside), inside);
        outside = L::Select(known, L::Mask(!value_inside), outside);
    }

    // TruncateToChannel of the two ends of [v - margin, v + margin]. For values from above -1 to
    // below 256 truncation toward zero is that function (0 below 1, never above 255), and it is
    // monotone: where both ends agree, so does every value between them.
    struct Ends {
        I low;
        I high;
    };
    [[gnu::always_inline]] static inline Ends Truncate(F v, F margin) {
        return {L::TruncToInt(L::Sub(v, margin)), L::TruncToInt(L::Add(v, margin))};
    }

    [[gnu::always_inline]] static inline I Pack(I red, I green, I blue, I alpha) {
        I c[4];
        c[Layout::kRed] = red;
        c[Layout::kGreen] = green;
        c[Layout::kBlue] = blue;
        c[Layout::kAlpha] = alpha;
        return L::Pack(c[0], c[1], c[2], c[3]);
    }

    // A range every value from 0 to 1 passes: 8-bit hue, saturation and lightness all lie there.
    static bool TakesAll(const ChannelRange& r) { return !(r.lower > 0.0) && r.upper >= 1.0; }

    class Row {
    public:
        explicit Row(const SelectionRowSpan<Pixel>& span)
            : ranges_(span.ranges), table_(span.table), selection_only_(span.selection_only) {
            using namespace certified_8bit;
            const ChannelRange& hue = ranges_->hue;
            const ChannelRange& saturation = ranges_->saturation;
            const ChannelRange& lightness = ranges_->lightness;
            hue_curve_ = hue.exponent > 0.0;
            const bool saturation_curve = saturation.exponent > 0.0;
            const bool lightness_curve = lightness.exponent > 0.0;
            certified = Bounded(hue);
            if (hue_curve_) {
                // x^1 is x and x^2 one rounded product: the power function's results are known.
                hue_square_ = hue.exponent == 2.0;
                certified = certified && (hue.exponent == 1.0 || hue_square_) &&
                            std::isfinite(hue.scale) && hue.scale > 0.0 && hue.scale <= 0x1p20 &&
                            hue.peak >= 0.0 && hue.peak <= 1.0;
            }
            if (table_ == nullptr) {
                // Without the table the float lanes test saturation and lightness, and there is
                // no exact factor for their curves.
                certified = certified && !saturation_curve && !lightness_curve &&
                            Bounded(saturation) && Bounded(lightness);
            }
            if (!certified) {
                return;
            }
            whole_ = !hue_curve_ && (table_ == nullptr || (!saturation_curve && !lightness_curve));
            hue_takes_all_ = TakesAll(hue);
            saturation_takes_all_ = TakesAll(saturation);
            lightness_takes_all_ = TakesAll(lightness);
            selects_all_ = !hue_curve_ && hue_takes_all_ && !saturation_curve &&
                           saturation_takes_all_ && !lightness_curve && lightness_takes_all_;

            hue_ = MakeGate(hue);
            // A hue of exactly 0 (greys, and reds whose green and blue are equal).
            {
                double value = 0.0;
                zero_inside_ = InWrappingRange(value, hue);
                const double factor = ApplyRangeCurve(1.0, value, hue);
                zero_known_ = !zero_inside_ || std::fabs(factor) <= kLargestFactor;
                zero_factor_ = L::Splat(static_cast<float>(zero_inside_ ? factor : 0.0));
            }
            if (table_ == nullptr) {
                saturation_ = MakeGate(saturation);
                lightness_ = MakeGate(lightness);
                saturation_zero_inside_ = InsideAt(0.0, saturation);
                saturation_one_inside_ = InsideAt(1.0, saturation);
                lightness_zero_inside_ = InsideAt(0.0, lightness);
                lightness_one_inside_ = InsideAt(1.0, lightness);
            }

            double weight_bound = 0.0;
            if (hue_curve_) {
                const double scale = hue.scale;
                const double peak = hue.peak;
                const double alpha = scale / 6.0;
                alpha_ = Splat(alpha);
                for (int j = 0; j < 7; ++j) {
                    beta_[j] = Splat((j / 3.0 - hue.lower) * scale);
                }
                peak_one_ = peak == 1.0;
                peak_zero_ = peak == 0.0;
                peak_ = Splat(peak);
                rising_ = Splat(peak_zero_ ? 0.0 : 1.0 / peak);
                falling_ = Splat(peak_one_ ? 0.0 : 1.0 / (1.0 - peak));
                const double slope =
                    peak_one_ || peak_zero_ ? 1.0 : 2.0 * std::fmax(1.0 / peak, 1.0 / (1.0 - peak));
                const double x_bound =
                    slope * (CurveArgumentBound(alpha, scale) + kFloatUnit) + 4.0 * kFloatUnit;
                weight_bound =
                    hue_square_ ? 2.0 * x_bound * (1.0 + x_bound) + 2.0 * kFloatUnit : x_bound;
                weight_bound *= 1.000001;
            }
            if (!whole_) {
                weight_bound += 6.0 * kFloatUnit;
            }
            const double store_margin = kMarginFactor * 256.0 * (weight_bound + 8.0 * kFloatUnit);
            certified = store_margin <= kLargestStoreMargin;
            store_margin_ = Splat(store_margin);
            footage_margin_ = Splat(kMarginFactor * 256.0 * 8.0 * kFloatUnit);
        }

        bool certified = false;

        // Pixels 0 .. lanes - 1 of the three pointers (null selection or footage as in the
        // span); returns the number of them worked out by the scalar reference.
        [[gnu::always_inline]] inline int Block(const Pixel* selection, const Pixel* footage,
                                                Pixel* output, int lanes) const {
            const int valid = (1 << lanes) - 1;
            const I zero_words = L::SplatInt(0);
            I footage_bytes = zero_words;
            if (footage != nullptr) {
                footage_bytes = L::LoadPixels(footage);
            }
            F weight = L::Zero();
            F outside = L::Mask(true);  // lanes whose weight is certainly +0
            int uncertain = 0;
            if (selection != nullptr) {
                if (selects_all_) {
                    // Inside every range, no curve: the weight is 1.
                    weight = L::Splat(1.0f);
                    outside = L::Zero();
                } else {
                    const I bytes = selection == footage ? footage_bytes : L::LoadPixels(selection);
                    uncertain = Weights(bytes, weight, outside) & valid;
                }
            }
            const bool any_weight = (~L::Bits(outside) & valid) != 0;
            I words = zero_words;
            int certain = valid;
            const F a = L::FromInt(L::template Byte<Layout::kAlpha>(footage_bytes));
            const F opaque = L::Eq(a, L::Splat(255.0f));
            // k = alpha (1/255)^2 255, exactly 1 for opaque footage.
            const auto footage_factor = [&] {
                return L::Select(
                    opaque, L::Splat(1.0f),
                    L::Mul(L::Mul(a, L::Splat(static_cast<float>(Pixel::kSquaredFactor))),
                           L::Splat(255.0f)));
            };
            if (!selection_only_) {
                // Footage times the weight, without a branch on the weights (noise would take
                // it either way): exact where the weight is certainly +0, and for whole weights
                // of opaque footage (the channel itself); all zeros without footage.
                if (footage != nullptr) {
                    // Opaque footage (most of it) has the factor 1.
                    const F kw =
                        L::Bits(opaque) == kAllLanes ? weight : L::Mul(footage_factor(), weight);
                    const F margin = whole_ ? L::AndNot(L::Or(outside, opaque), footage_margin_)
                                            : L::AndNot(outside, store_margin_);
                    const auto channel = [&](I byte) {
                        return Truncate(L::Mul(L::FromInt(byte), kw), margin);
                    };
                    const Ends red = channel(L::template Byte<Layout::kRed>(footage_bytes));
                    const Ends green = channel(L::template Byte<Layout::kGreen>(footage_bytes));
                    const Ends blue = channel(L::template Byte<Layout::kBlue>(footage_bytes));
                    const Ends alpha = Truncate(L::Mul(a, kw), margin);
                    words = Pack(red.low, green.low, blue.low, alpha.low);
                    certain =
                        L::Bits(L::IntEq(words, Pack(red.high, green.high, blue.high, alpha.high)));
                }
            } else {
                // The weight as grey, with the footage alpha (alpha alpha / 255, exact for
                // opaque and transparent footage).
                Ends grey{zero_words, zero_words};
                if (any_weight) {
                    grey = Truncate(L::Mul(weight, L::Splat(255.0f)), GreyMargin(outside));
                }
                Ends alpha{zero_words, zero_words};
                if (footage != nullptr) {
                    const F exact = L::Or(opaque, L::Eq(a, L::Zero()));
                    alpha =
                        Truncate(L::Mul(a, footage_factor()), L::AndNot(exact, footage_margin_));
                }
                words = Pack(grey.low, grey.low, grey.low, alpha.low);
                certain =
                    L::Bits(L::IntEq(words, Pack(grey.high, grey.high, grey.high, alpha.high)));
            }
            L::StorePixels(output, words);

            uncertain = (uncertain | ~certain) & valid;
            if (uncertain == 0) {
                return 0;
            }
            // The uncertain pixels from the exact arithmetic, one at a time.
            int count = 0;
            for (unsigned bits = static_cast<unsigned>(uncertain); bits != 0; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                SelectionRowSpan<Pixel> one;
                one.ranges = ranges_;
                one.selection_only = selection_only_;
                one.selection = selection != nullptr ? selection + i : nullptr;
                one.footage = footage != nullptr ? footage + i : nullptr;
                one.output = output + i;
                one.count = 1;
                SelectionRowScalar<Pixel>(one);
                ++count;
            }
            return count;
        }

    private:
        // Weights that are exactly the double ones (+0 outside, 0 or 1 throughout without
        // curves) need no margin on the grey.
        [[gnu::always_inline]] inline F GreyMargin(F outside) const {
            if (whole_) {
                return L::Zero();
            }
            return L::AndNot(outside, store_margin_);
        }

        // The weights of a group of selection-source pixels; outside gets the lanes whose weight
        // is certainly +0. Returns the lanes whose weight is not certain.
        [[gnu::always_inline]] inline int Weights(I bytes, F& weight, F& outside) const {
            // PremultiplySelectionSource, exactly: single precision, truncated, at most 255. An
            // alpha of 255 gives the factor 1 (255 times 1/255 in float rounds to 1), which keeps
            // every channel.
            constexpr int kAll = (1 << kLanes) - 1;
            const I alpha = L::template Byte<Layout::kAlpha>(bytes);
            F r = L::FromInt(L::template Byte<Layout::kRed>(bytes));
            F g = L::FromInt(L::template Byte<Layout::kGreen>(bytes));
            F b = L::FromInt(L::template Byte<Layout::kBlue>(bytes));
            if (L::Bits(L::IntEq(alpha, L::SplatInt(255))) != kAll) {
                const F top = L::Splat(255.0f);
                const F f = L::Mul(L::FromInt(alpha), L::Splat(Pixel::kAlphaFactor));
                const auto premultiplied = [&](F channel) {
                    return L::FromInt(L::TruncToInt(L::Min(L::Mul(channel, f), top)));
                };
                r = premultiplied(r);
                g = premultiplied(g);
                b = premultiplied(b);
            }

            // The channels are whole numbers in float, so every comparison here is the exact
            // one on the 8-bit values: extremes, ties (red first, then green), greys.
            const F max = L::Max(L::Max(r, g), b);
            const F min = L::Min(L::Min(r, g), b);
            const F d = L::Sub(max, min);
            const F sum = L::Add(max, min);
            const F zero = L::Zero();
            const F one = L::Splat(1.0f);
            const F grey = L::Eq(d, zero);
            const F red_is_max = L::Eq(r, max);
            const F green_is_max = L::AndNot(red_is_max, L::Eq(g, max));
            const F numerator = L::Select(red_is_max, L::Sub(g, b),
                                          L::Select(green_is_max, L::Sub(b, r), L::Sub(r, g)));
            const F negative = L::Lt(numerator, zero);
            const F quotient = L::Div(numerator, L::Max(d, one));
            // The hue in turns: quotient / 6 plus the sector's start (a red below 0 a whole turn).
            const F sector =
                L::Select(red_is_max, L::And(negative, one),
                          L::Select(green_is_max, L::Splat(1.0f / 3.0f), L::Splat(2.0f / 3.0f)));
            const F hue = L::Add(L::Mul(quotient, L::Splat(1.0f / 6.0f)), sector);
            const F hue_zero = L::Or(grey, L::And(red_is_max, L::Eq(numerator, zero)));

            F inside = L::Mask(true);
            F hue_below = zero;
            outside = zero;
            if (!hue_takes_all_) {
                Test(hue, hue_, inside, outside, hue_below);
            }
            if (hue_takes_all_) {
                // 0 is inside too.
            } else if (zero_known_) {
                Known(hue_zero, zero_inside_, inside, outside);
            } else {
                inside = L::AndNot(hue_zero, inside);
                outside = L::AndNot(hue_zero, outside);
            }

            F factors = one;
            if (table_ != nullptr) {
                LookUp(max, min, inside, outside, factors);
            } else {
                // Saturation: D / (M + m), or D / (510 - M - m) above the middle grey (either
                // for M + m = 255, where both are D / 255); exactly 0 for greys and 1 with a
                // channel at 0 or 255.
                const F above_middle = L::Gt(sum, L::Splat(255.0f));
                const F denominator = L::Select(above_middle, L::Sub(L::Splat(510.0f), sum), sum);
                const F saturation = L::Div(d, L::Max(denominator, one));
                F s_inside = L::Mask(true);
                F s_outside = zero;
                F s_below;
                if (!saturation_takes_all_) {
                    Test(saturation, saturation_, s_inside, s_outside, s_below);
                    const F saturated =
                        L::AndNot(grey, L::Or(L::Eq(min, zero), L::Eq(max, L::Splat(255.0f))));
                    Known(grey, saturation_zero_inside_, s_inside, s_outside);
                    Known(saturated, saturation_one_inside_, s_inside, s_outside);
                }
                // Lightness (M + m) / 510: exactly 0 for black, 1 for white.
                const F lightness = L::Mul(sum, L::Splat(1.0f / 510.0f));
                F l_inside = L::Mask(true);
                F l_outside = zero;
                F l_below;
                if (!lightness_takes_all_) {
                    Test(lightness, lightness_, l_inside, l_outside, l_below);
                    Known(L::Eq(sum, zero), lightness_zero_inside_, l_inside, l_outside);
                    Known(L::Eq(sum, L::Splat(510.0f)), lightness_one_inside_, l_inside, l_outside);
                }
                outside = L::Or(outside, L::Or(s_outside, l_outside));
                inside = L::And(inside, L::And(s_inside, l_inside));
            }
            inside = L::AndNot(outside, inside);

            if (hue_curve_) {
                factors = L::Mul(
                    HueFactor(quotient, red_is_max, green_is_max, negative, hue_below, hue_zero),
                    factors);
            }
            weight = L::And(inside, factors);
            return ~L::Bits(L::Or(inside, outside)) & kAll;
        }

        // The hue curve's factor: t = quotient alpha + beta, beta by the hue's sector and turn.
        [[gnu::always_inline]] inline F HueFactor(F quotient, F red_is_max, F green_is_max,
                                                  F negative, F below, F hue_zero) const {
            const F unwrapped = L::Select(red_is_max, L::Select(negative, beta_[3], beta_[0]),
                                          L::Select(green_is_max, beta_[1], beta_[2]));
            const F wrapped = L::Select(red_is_max, L::Select(negative, beta_[6], beta_[3]),
                                        L::Select(green_is_max, beta_[4], beta_[5]));
            const F t = L::Add(L::Mul(quotient, alpha_), L::Select(below, wrapped, unwrapped));
            const F one = L::Splat(1.0f);
            F x;
            if (peak_one_) {
                x = L::Min(t, one);
            } else if (peak_zero_) {
                x = L::Sub(one, t);
            } else {
                x = L::Select(L::Lt(t, peak_), L::Mul(t, rising_),
                              L::Mul(L::Sub(one, t), falling_));
            }
            if (hue_square_) {
                x = L::Mul(x, x);
            }
            return L::Select(hue_zero, zero_factor_, x);
        }

        // The table's gates and factors for the lanes not certainly outside by hue; a factor the
        // bounds do not cover makes its lane uncertain.
        [[gnu::always_inline]] inline void LookUp(F max, F min, F& inside, F& outside,
                                                  F& factors) const {
            float max_lanes[kLanes];
            float min_lanes[kLanes];
            float factor_lanes[kLanes];
            float inside_lanes[kLanes];
            float outside_lanes[kLanes];
            L::Store(max_lanes, max);
            L::Store(min_lanes, min);
            const int wanted = ~L::Bits(outside);
            for (int i = 0; i < kLanes; ++i) {
                factor_lanes[i] = 1.0f;
                inside_lanes[i] = 0.0f;
                outside_lanes[i] = 0.0f;
                if ((wanted >> i) & 1) {
                    double saturation = 1.0;
                    double lightness = 1.0;
                    if (!table_->Lookup(static_cast<int>(max_lanes[i]),
                                        static_cast<int>(min_lanes[i]), saturation, lightness)) {
                        outside_lanes[i] = 1.0f;
                    } else if (std::fabs(saturation) <= certified_8bit::kLargestFactor &&
                               std::fabs(lightness) <= certified_8bit::kLargestFactor) {
                        factor_lanes[i] =
                            static_cast<float>(saturation) * static_cast<float>(lightness);
                        inside_lanes[i] = 1.0f;
                    }
                }
            }
            const F one = L::Splat(1.0f);
            factors = L::Load(factor_lanes);
            outside = L::Or(outside, L::Eq(L::Load(outside_lanes), one));
            inside = L::And(inside, L::Eq(L::Load(inside_lanes), one));
        }

        const SelectionRanges* ranges_;
        const SaturationLightnessTable* table_;
        bool selection_only_;
        bool hue_curve_ = false;
        bool hue_square_ = false;
        bool whole_ = false;  // every weight is +0 or 1: no curve on any channel
        // Channels whose test every value passes (see TakesAll), and all three without curves.
        bool hue_takes_all_ = false;
        bool saturation_takes_all_ = false;
        bool lightness_takes_all_ = false;
        bool selects_all_ = false;
        Gate hue_{};
        Gate saturation_{};
        Gate lightness_{};
        bool zero_inside_ = false;
        bool zero_known_ = false;
        F zero_factor_{};
        bool saturation_zero_inside_ = false;
        bool saturation_one_inside_ = false;
        bool lightness_zero_inside_ = false;
        bool lightness_one_inside_ = false;
        F alpha_{};
        F beta_[7] = {};  // (j / 3 - lower) scale: the sectors' starts and one turn up
        bool peak_one_ = false;
        bool peak_zero_ = false;
        F peak_{};
        F rising_{};
        F falling_{};
        F store_margin_{};
        F footage_margin_{};
    };
};
