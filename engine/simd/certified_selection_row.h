#pragma once
// The row kernel for 16-bit and float pixels with a fast path that proves its results. Hue,
// saturation and lightness of eight pixels are estimated in single precision, each with a bound on
// its distance from the double value the scalar code computes (certified_fast_path_deep.md derives
// the bounds). A pixel whose estimate lies certainly outside one of the three ranges weighs exactly
// +0, as the scalar code's early return gives it; without curves, one certainly inside all three
// weighs exactly 1. Either way its output is the scalar footage arithmetic on that weight, in
// double precision. Every other pixel (inside with a curve, too close to a bound, or with channels
// the bounds do not cover) is gathered, eight at a time, and worked out in double lanes with the
// scalar operations in their order (ExactSelectionWeights): the scalar bytes.
//
// Include it (with the instruction set's vector headers) after every other header a translation
// unit needs, as selection_row_vector.h.

#include <emmintrin.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/channel_range.h"
#include "engine/simd/exact_selection_weights.h"
#include "engine/simd/pixel_block.h"
#include "engine/simd/selection_row_span.h"

// Isa: eight double lanes (Twin<Sse2> or Twin<Avx2>); Floats: eight single-precision lanes of the
// same instruction set.
template <class Isa, class Floats, class Pixel>
class CertifiedSelectionRow {
    static constexpr bool kFloat = Pixel::kIsFloat;
    static_assert(kFloat || sizeof(typename Pixel::Channel) == 2, "16-bit and float pixels");
    static_assert(Isa::kLanes == 8, "one double lane per single-precision lane");

public:
    static void Run(const SelectionRowSpan<Pixel>& span) {
        Row row(span);
        std::int32_t x = 0;
        for (; x + kLanes <= span.count; x += kLanes) {
            row.Group(span.selection != nullptr ? span.selection + x : nullptr,
                      span.footage != nullptr ? span.footage + x : nullptr, span.output + x, x,
                      kLanes);
            row.FlushIfFull();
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
            const Pixel* selection_copy = nullptr;
            if (span.selection != nullptr) {
                selection_copy = span.selection == span.footage ? footage : selection;
            }
            row.Group(selection_copy, span.footage != nullptr ? footage : nullptr, output, x,
                      lanes);
            std::memcpy(span.output + x, output, sizeof(Pixel) * lanes);
        }
        row.Flush();
        if (span.exact_pixels != nullptr) {
            *span.exact_pixels += row.ExactPixels();
        }
    }

private:
    static constexpr int kLanes = 8;
    using D4 = typename Isa::D4;
    using F8 = typename Floats::F8;
    using Block = PixelBlock<Isa, Pixel>;
    using Quad = typename Block::Quad;

    // The bounds of certified_fast_path_deep.md, as the kernel adds them to its estimates.
    static constexpr float kHueMargin = 0x1p-20f;
    static constexpr float kRelativeMargin = 0x1p-20f;         // 16-bit saturation, float lightness
    static constexpr float kFloatSaturationMargin = 0x1p-11f;  // float saturation, relative
    static constexpr float kUnderflowMargin = 0x1p-120f;       // float formats, absolute
    static constexpr float kDenominatorShare = 0x1p-8f;        // float saturation's denominator
    static constexpr float kLargestTrustedChannel = 0x1p32f;   // float formats

    // Pixels gathered for the exact kernel before it runs on them.
    static constexpr int kBatch = 128;

    // The smallest float at or above x, and the largest at or below: comparisons of a float with
    // them are comparisons with x itself. NaN stays NaN, so no test on it ever holds.
    static float FloatAtOrAbove(double x) {
        constexpr double kTop = std::numeric_limits<float>::max();
        if (std::isnan(x)) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (x > kTop) {
            return std::numeric_limits<float>::infinity();
        }
        if (x < -kTop) {
            return x == -std::numeric_limits<double>::infinity()
                       ? -std::numeric_limits<float>::infinity()
                       : -std::numeric_limits<float>::max();
        }
        float f = static_cast<float>(x);
        if (static_cast<double>(f) < x) {
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        }
        return f;
    }
    static float FloatAtOrBelow(double x) { return -FloatAtOrAbove(-x); }

    // One channel's bounds as float thresholds (see FloatAtOrAbove) for the estimate's interval.
    struct Bounds {
        explicit Bounds(const ChannelRange& r) {
            constexpr double kInfinity = std::numeric_limits<double>::infinity();
            lower = Floats::Splat(FloatAtOrAbove(r.lower));
            upper = Floats::Splat(FloatAtOrBelow(r.upper));
            // Below the lower bound the scalar test is fl(v + 1) < upper. v >= upper - 1 makes
            // v + 1 >= upper and its rounding too; v + 1 <= the double below upper keeps the
            // rounding below upper.
            raised_outside = Floats::Splat(FloatAtOrAbove(MinusOne(r.upper, kInfinity)));
            raised_inside = Floats::Splat(
                FloatAtOrBelow(MinusOne(std::nextafter(r.upper, -kInfinity), -kInfinity)));
        }

        // u - 1, exact from 0.5 to 2 (Sterbenz); elsewhere it may round, and is moved one step
        // toward `outward`.
        static double MinusOne(double u, double outward) {
            const double t = u - 1.0;
            return u >= 0.5 && u <= 2.0 ? t : std::nextafter(t, outward);
        }

        F8 lower;           // smallest float >= lower
        F8 upper;           // largest float <= upper
        F8 raised_outside;  // v below lower and at or above this: outside after the turn
        F8 raised_inside;   // v below lower and at or below this: inside after the turn
    };

    class Row {
    public:
        explicit Row(const SelectionRowSpan<Pixel>& span)
            : span_(span),
              hue_(span.ranges->hue),
              saturation_(span.ranges->saturation),
              lightness_(span.ranges->lightness),
              exact_(*span.ranges),
              own_source_(span.selection != nullptr && span.selection == span.footage),
              whole_weights_(!(span.ranges->hue.exponent > 0.0) &&
                             !(span.ranges->saturation.exponent > 0.0) &&
                             !(span.ranges->lightness.exponent > 0.0)) {}

        // Pixels 0 .. lanes - 1 of the three pointers, at column x of the span.
        [[gnu::always_inline]] inline void Group(const Pixel* selection, const Pixel* footage,
                                                 Pixel* output, std::int32_t x, int lanes) {
            const int valid = (1 << lanes) - 1;
            int one_bits = 0;
            int exact_bits = 0;
            Quad selection_quad{};
            bool loaded = false;
            if (selection != nullptr) {
                F8 r;
                F8 g;
                F8 b;
                if constexpr (Floats::kLoadsPixels) {
                    Floats::LoadColour(selection, r, g, b);
                } else {
                    selection_quad = Block::Load(selection);
                    loaded = true;
                    Colour(selection_quad, r, g, b);
                }
                int zero_bits = 0;
                Classify(r, g, b, valid, zero_bits, one_bits);
                exact_bits = valid & ~(zero_bits | one_bits);
            }
            // Without an alternative layer the input is its own selection source.
            StoreCertain(footage, loaded && selection == footage ? &selection_quad : nullptr,
                         one_bits, output);
            // The exact arithmetic's results replace these lanes' outputs at the next flush. Every
            // lane is copied and the exact ones kept: no branch to mispredict.
            if (selection == nullptr) {
                return;
            }
            for (int i = 0; i < kLanes; ++i) {
                selection_[pending_] = selection[i];
                if (footage != nullptr && !own_source_) {
                    footage_[pending_] = footage[i];
                }
                columns_[pending_] = x + i;
                pending_ += (exact_bits >> i) & 1;
            }
        }

        void FlushIfFull() {
            if (pending_ >= kBatch) {
                Flush();
            }
        }

        // The gathered pixels' exact weights and outputs, into the span.
        void Flush() {
            for (int first = 0; first < pending_; first += kLanes) {
                const int lanes = pending_ - first < kLanes ? pending_ - first : kLanes;
                const D4 weight = exact_(Block::Load(selection_ + first), lanes);
                Quad footage{};
                if (span_.footage != nullptr) {
                    footage = Block::Load((own_source_ ? selection_ : footage_) + first);
                }
                Store(span_.footage != nullptr ? &footage : nullptr, weight, output_);
                for (int i = 0; i < lanes; ++i) {
                    span_.output[columns_[first + i]] = output_[i];
                }
            }
            exact_pixels_ += pending_;
            pending_ = 0;
        }

        std::int64_t ExactPixels() const { return exact_pixels_; }

    private:
        // Weights of +0, or 1 in one_bits; the footage's block when it is loaded already.
        [[gnu::always_inline]] inline void StoreCertain(const Pixel* footage, const Quad* loaded,
                                                        int one_bits, Pixel* output) const {
            if (one_bits == 0 && !span_.selection_only && ZeroProducts(footage)) {
                // Plain vector stores: a memset of this size may become a slow string store.
                const __m128i zero = _mm_setzero_si128();
                for (std::size_t i = 0; i < sizeof(Pixel) * kLanes / 16; ++i) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(output) + i, zero);
                }
                return;
            }
            Quad quad{};
            if (footage != nullptr) {
                quad = loaded != nullptr ? *loaded : Block::Load(footage);
            }
            Store(footage != nullptr ? &quad : nullptr,
                  Isa::And(Isa::MaskFromBits(one_bits), Isa::Splat(1.0)), output);
        }

        // Whether every channel of the eight footage pixels times k times +0 is +0. Integer
        // footage times k is a number from 0 up. Float channels must be numbers from +0 up
        // (bits from 0 to below those of infinity): a NaN, an infinity or a negative sign would
        // carry into the product.
        [[gnu::always_inline]] static inline bool ZeroProducts(const Pixel* footage) {
            if constexpr (kFloat) {
                if (footage == nullptr) {
                    return true;
                }
                return Floats::NonNegativeNumbers(reinterpret_cast<const float*>(footage));
            } else {
                static_cast<void>(footage);
                return true;
            }
        }

        // The footage arithmetic of the scalar kernel on the weights (null footage is zeros).
        [[gnu::always_inline]] inline void Store(const Quad* footage, D4 weight,
                                                 Pixel* output) const {
            D4 red = Isa::Zero();
            D4 green = Isa::Zero();
            D4 blue = Isa::Zero();
            D4 alpha = Isa::Zero();
            if (footage != nullptr) {
                // PremultiplyFootage: k = alpha x (1/MAX)^2 x MAX, then every channel times k.
                alpha = Block::ToDouble(footage->alpha);
                const D4 k = Isa::Mul(Isa::Mul(alpha, Isa::Splat(Pixel::kSquaredFactor)),
                                      Isa::Splat(static_cast<double>(Pixel::kMax)));
                red = FootageProduct(Block::ToDouble(footage->red), k);
                green = FootageProduct(Block::ToDouble(footage->green), k);
                blue = FootageProduct(Block::ToDouble(footage->blue), k);
                alpha = FootageProduct(alpha, k);
            }
            if (span_.selection_only) {
                const D4 grey = Isa::Mul(weight, Isa::Splat(static_cast<double>(Pixel::kMax)));
                Block::Store(output, grey, grey, grey, alpha);
            } else {
                Block::Store(output, FootageProduct(red, weight), FootageProduct(green, weight),
                             FootageProduct(blue, weight), FootageProduct(alpha, weight));
            }
        }

        // Float footage may hold NaNs of its own: the first operand's NaN, as the scalar product.
        [[gnu::always_inline]] static inline D4 FootageProduct(D4 a, D4 b) {
            if constexpr (kFloat) {
                return Isa::MulFirstNaN(a, b);
            } else {
                return Isa::Mul(a, b);
            }
        }

        // Red, green and blue of the premultiplied selection source, as NormalizeColor has them.
        [[gnu::always_inline]] static inline void Colour(Quad q, F8& r, F8& g, F8& b) {
            // Opaque pixels multiply by exactly 1, and within the channel type: the channels
            // stay as they are (a float NaN may lose its signalling bit, which no test here sees).
            if (!Opaque(q.alpha)) {
                Block::PremultiplySelection(q);
            }
            if constexpr (kFloat) {
                r = Floats::FromHalves(q.red.lo, q.red.hi);
                g = Floats::FromHalves(q.green.lo, q.green.hi);
                b = Floats::FromHalves(q.blue.lo, q.blue.hi);
            } else {
                // Channel x 2^-15: exact, the value NormalizeColor gives in double precision.
                const F8 k = Floats::Splat(static_cast<float>(Pixel::kNormalizeFactor));
                r = Floats::Mul(Floats::FromInt32Halves(q.red.lo, q.red.hi), k);
                g = Floats::Mul(Floats::FromInt32Halves(q.green.lo, q.green.hi), k);
                b = Floats::Mul(Floats::FromInt32Halves(q.blue.lo, q.blue.hi), k);
            }
        }

        // The lanes whose weight is certainly +0 (zero_bits) and, without curves, certainly 1
        // (one_bits), from the selection source's colour.
        [[gnu::always_inline]] inline void Classify(F8 r, F8 g, F8 b, int valid, int& zero_bits,
                                                    int& one_bits) const {
            // Float channels the bounds cover: finite, at most 2^32 in size (never NaN).
            F8 trusted;
            if constexpr (kFloat) {
                const F8 top = Floats::Splat(kLargestTrustedChannel);
                trusted = Floats::And(
                    Floats::And(Floats::Le(Floats::Abs(r), top), Floats::Le(Floats::Abs(g), top)),
                    Floats::Le(Floats::Abs(b), top));
            } else {
                trusted = Floats::Eq(r, r);
            }

            // RgbToHsl's comparisons in its order: the same maximum, minimum and branches.
            const F8 red_above_green = Floats::Gt(r, g);
            F8 max = Floats::Select(red_above_green, r, g);
            F8 min = Floats::Select(red_above_green, g, r);
            max = Floats::Select(Floats::NotGe(max, b), b, max);
            min = Floats::Select(Floats::Gt(min, b), b, min);
            const F8 grey = Floats::Eq(max, min);
            const F8 d = Floats::Sub(max, min);
            const F8 zero = Floats::Zero();
            const F8 one = Floats::Splat(1.0f);

            // Hue in turns, from 0 to 1 in the scalar code too; greys exactly 0.
            const F8 red_is_max = Floats::Eq(r, max);
            const F8 green_is_max = Floats::Eq(g, max);
            const F8 numerator =
                Floats::Select(red_is_max, Floats::Sub(g, b),
                               Floats::Select(green_is_max, Floats::Sub(b, r), Floats::Sub(r, g)));
            const F8 quotient = Floats::Div(numerator, d);
            const F8 sector =
                Floats::Select(green_is_max, Floats::Splat(2.0f), Floats::Splat(4.0f));
            F8 hue = Floats::Select(red_is_max, quotient, Floats::Add(quotient, sector));
            hue = Floats::Select(Floats::Lt(hue, zero), Floats::Add(hue, Floats::Splat(6.0f)), hue);
            hue = Floats::AndNot(grey, Floats::Mul(hue, Floats::Splat(1.0f / 6.0f)));
            const F8 hue_margin = Floats::AndNot(grey, Floats::Splat(kHueMargin));
            F8 low = Floats::Sub(hue, hue_margin);
            F8 high = Floats::Add(hue, hue_margin);
            low = Floats::Select(Floats::Lt(low, zero), zero, low);
            high = Floats::Select(Floats::Gt(high, one), one, high);
            F8 outside;
            F8 inside;
            Wrapping(low, high, hue_, outside, inside);
            zero_bits = Floats::Bits(Floats::And(trusted, outside)) & valid;

            // Saturation: for 16-bit channels the sum, the differences and 2 - max - min are
            // exact, so only the division rounds; float channels need the denominator's check.
            const F8 sum = Floats::Add(max, min);
            const F8 upper_half =
                Floats::Gt(Floats::Mul(sum, Floats::Splat(0.5f)), Floats::Splat(0.5f));
            const F8 two_minus_max = Floats::Sub(Floats::Splat(2.0f), max);
            const F8 denominator = Floats::Select(upper_half, Floats::Sub(two_minus_max, min), sum);
            const F8 saturation = Floats::AndNot(grey, Floats::Div(d, denominator));
            F8 saturation_trusted = trusted;
            F8 saturation_margin;
            if constexpr (kFloat) {
                // The same branch as in double precision unless the float sum rounded to 1; a
                // denominator not much smaller than 2 - max, whose rounding it inherits.
                const F8 same_branch = Floats::Or(Floats::Lt(sum, one), Floats::Gt(sum, one));
                const F8 large_denominator =
                    Floats::Ge(Floats::Abs(denominator),
                               Floats::Mul(Floats::And(upper_half, Floats::Abs(two_minus_max)),
                                           Floats::Splat(kDenominatorShare)));
                saturation_trusted = Floats::And(
                    trusted, Floats::Or(grey, Floats::And(same_branch, large_denominator)));
                saturation_margin = Floats::AndNot(
                    grey, Floats::Add(Floats::Mul(Floats::Abs(saturation),
                                                  Floats::Splat(kFloatSaturationMargin)),
                                      Floats::Splat(kUnderflowMargin)));
            } else {
                saturation_margin =
                    Floats::Mul(Floats::Abs(saturation), Floats::Splat(kRelativeMargin));
            }
            low = Floats::Sub(saturation, saturation_margin);
            high = Floats::Add(saturation, saturation_margin);
            if constexpr (kFloat) {
                // The scalar clamp to 0 .. 1, on both ends (it is monotone).
                low = Floats::Select(Floats::Lt(low, zero), zero, low);
                low = Floats::Select(Floats::Gt(low, one), one, low);
                high = Floats::Select(Floats::Lt(high, zero), zero, high);
                high = Floats::Select(Floats::Gt(high, one), one, high);
            }
            F8 saturation_outside;
            F8 saturation_inside;
            Wrapping(low, high, saturation_, saturation_outside, saturation_inside);
            outside = Floats::Or(outside, Floats::And(saturation_trusted, saturation_outside));
            inside = Floats::And(inside, Floats::And(saturation_trusted, saturation_inside));

            // Lightness: exact for 16-bit channels; float lightness is raised to 0 and does not
            // wrap.
            const F8 lightness = Floats::Mul(sum, Floats::Splat(0.5f));
            F8 lightness_outside;
            F8 lightness_inside;
            if constexpr (kFloat) {
                const F8 margin = Floats::AndNot(
                    grey,
                    Floats::Add(Floats::Mul(Floats::Abs(lightness), Floats::Splat(kRelativeMargin)),
                                Floats::Splat(kUnderflowMargin)));
                low = Floats::Sub(lightness, margin);
                high = Floats::Add(lightness, margin);
                low = Floats::Select(Floats::Lt(low, zero), zero, low);
                high = Floats::Select(Floats::Lt(high, zero), zero, high);
                NonWrapping(low, high, lightness_, lightness_outside, lightness_inside);
            } else {
                Wrapping(lightness, lightness, lightness_, lightness_outside, lightness_inside);
            }
            outside = Floats::Or(outside, lightness_outside);
            inside = Floats::And(inside, lightness_inside);

            zero_bits = Floats::Bits(Floats::And(trusted, outside)) & valid;
            if (whole_weights_) {
                one_bits = Floats::Bits(Floats::And(trusted, inside)) & valid & ~zero_bits;
            }
        }

        // Whether all eight alphas are full intensity.
        template <class Lanes>
        [[gnu::always_inline]] static inline bool Opaque(const Lanes& alpha) {
            if constexpr (kFloat) {
                const __m128 white = _mm_set1_ps(1.0f);
                return _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(alpha.lo, white),
                                                  _mm_cmpeq_ps(alpha.hi, white))) == 0xf;
            } else {
                const __m128i white = _mm_set1_epi32(Pixel::kMax);
                return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(alpha.lo, white),
                                                       _mm_cmpeq_epi32(alpha.hi, white))) == 0xffff;
            }
        }

        // InWrappingRange for every value from low to high: the lanes where it certainly fails
        // and where it certainly holds. NaN ends decide nothing.
        [[gnu::always_inline]] static inline void Wrapping(F8 low, F8 high, const Bounds& bounds,
                                                           F8& outside, F8& inside) {
            const F8 at_or_above = Floats::Ge(low, bounds.lower);
            const F8 below = Floats::Lt(high, bounds.lower);
            outside = Floats::Or(Floats::And(at_or_above, Floats::Gt(low, bounds.upper)),
                                 Floats::And(below, Floats::Ge(low, bounds.raised_outside)));
            inside = Floats::Or(Floats::And(at_or_above, Floats::Le(high, bounds.upper)),
                                Floats::And(below, Floats::Le(high, bounds.raised_inside)));
        }

        // InNonWrappingRange likewise.
        [[gnu::always_inline]] static inline void NonWrapping(F8 low, F8 high, const Bounds& bounds,
                                                              F8& outside, F8& inside) {
            outside = Floats::Or(Floats::Gt(low, bounds.upper), Floats::Lt(high, bounds.lower));
            inside = Floats::And(Floats::Ge(low, bounds.lower), Floats::Le(high, bounds.upper));
        }

        const SelectionRowSpan<Pixel>& span_;
        Bounds hue_;
        Bounds saturation_;
        Bounds lightness_;
        ExactSelectionWeights<Isa, Pixel> exact_;
        bool own_source_;     // the footage is its own selection source: gathered once
        bool whole_weights_;  // no channel has a curve
        // Pixels waiting for the exact kernel: copies of their selection and footage pixels and
        // their columns in the span.
        int pending_ = 0;
        std::int64_t exact_pixels_ = 0;
        // Past the last one, the padding of the last group holds earlier pixels (or zeros).
        Pixel selection_[kBatch + kLanes] = {};
        Pixel footage_[kBatch + kLanes] = {};
        Pixel output_[kLanes];
        std::int32_t columns_[kBatch + kLanes];
    };
};
