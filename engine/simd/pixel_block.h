#pragma once
// Four consecutive pixels of one format, split into one 32-bit lane per pixel and channel, and
// back. The single-precision selection-source premultiplication runs here, on those lanes, with
// the scalar operations. Templates over the instruction set as well, so that each level's copy
// is its own symbol (selection_row_avx2.cpp compiles its copy for AVX2).

#include <emmintrin.h>

#include <cstdint>

// Integer channels travel as 32-bit integers, float channels as floats.
template <bool kFloat>
struct PixelBlockLanes {
    using Type = __m128i;
};
template <>
struct PixelBlockLanes<true> {
    using Type = __m128;
};

template <class Isa, class Pixel>
class PixelBlock {
public:
    using Layout = typename Pixel::LayoutType;
    using Channel = typename Pixel::Channel;
    using D4 = typename Isa::D4;
    using Lanes = typename PixelBlockLanes<Pixel::kIsFloat>::Type;

    struct Quad {
        Lanes red;
        Lanes green;
        Lanes blue;
        Lanes alpha;
    };

    [[gnu::always_inline]] static inline Quad Load(const Pixel* pixels) {
        __m128i c[4];
        if constexpr (sizeof(Channel) == 1) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
            const __m128i byte = _mm_set1_epi32(0xFF);
            c[0] = _mm_and_si128(v, byte);
            c[1] = _mm_and_si128(_mm_srli_epi32(v, 8), byte);
            c[2] = _mm_and_si128(_mm_srli_epi32(v, 16), byte);
            c[3] = _mm_srli_epi32(v, 24);
        } else if constexpr (sizeof(Channel) == 2) {
            const __m128i v01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
            const __m128i v23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 2));
            const __m128i zero = _mm_setzero_si128();
            c[0] = _mm_unpacklo_epi16(v01, zero);
            c[1] = _mm_unpackhi_epi16(v01, zero);
            c[2] = _mm_unpacklo_epi16(v23, zero);
            c[3] = _mm_unpackhi_epi16(v23, zero);
            Transpose(c);
        } else {
            for (int i = 0; i < 4; ++i) {
                c[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            }
            Transpose(c);
        }
        return {AsLanes(c[Layout::kRed]), AsLanes(c[Layout::kGreen]), AsLanes(c[Layout::kBlue]),
                AsLanes(c[Layout::kAlpha])};
    }

    // Red, green and blue times alpha as PremultiplySelectionSource has it: single precision,
    // integer channels truncated toward zero and kept within the channel type.
    [[gnu::always_inline]] static inline void PremultiplySelection(Quad& q) {
        if constexpr (Pixel::kIsFloat) {
            q.red = _mm_mul_ps(q.red, q.alpha);
            q.green = _mm_mul_ps(q.green, q.alpha);
            q.blue = _mm_mul_ps(q.blue, q.alpha);
        } else {
            const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(q.alpha), _mm_set1_ps(Pixel::kAlphaFactor));
            // The products are never negative or NaN; below 1 they truncate to 0, at the top
            // they stop at the largest channel value.
            const __m128 top = _mm_set1_ps(static_cast<float>(kTop));
            q.red = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(q.red), f), top));
            q.green = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(q.green), f), top));
            q.blue = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(q.blue), f), top));
        }
    }

    // Premultiplies the selection-source pixels of q (in place: the 8-bit table looks the
    // premultiplied channels up) and gives red, green and blue as NormalizeColor has them: float
    // channels as they are, integer ones times their scale.
    [[gnu::always_inline]] static inline void SelectionColour(Quad& q, D4& r, D4& g, D4& b) {
        PremultiplySelection(q);
        r = ToDouble(q.red);
        g = ToDouble(q.green);
        b = ToDouble(q.blue);
        if constexpr (!Pixel::kIsFloat) {
            const D4 k = Isa::Splat(Pixel::kNormalizeFactor);
            r = Isa::Mul(r, k);
            g = Isa::Mul(g, k);
            b = Isa::Mul(b, k);
        }
    }

    // The channel values as doubles, unscaled.
    [[gnu::always_inline]] static inline D4 ToDouble(Lanes v) {
        if constexpr (Pixel::kIsFloat) {
            return Isa::FromFloat(v);
        } else {
            return Isa::FromInt32(v);
        }
    }

    // The largest and the smallest of red, green and blue of each pixel, for 8-bit channels
    // (after the premultiplication, which keeps them within 0 to 255).
    [[gnu::always_inline]] static inline void MaxMin(const Quad& q, std::int32_t* max,
                                                     std::int32_t* min) {
        static_assert(sizeof(Channel) == 1, "for 8-bit channels");
        // The channels fit 16-bit lanes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(max),
                         _mm_max_epi16(_mm_max_epi16(q.red, q.green), q.blue));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(min),
                         _mm_min_epi16(_mm_min_epi16(q.red, q.green), q.blue));
    }

    // StorePixel of four pixels: integer channels truncated toward zero within the channel type
    // (NaN to 0), float channels rounded to the nearest single-precision value.
    [[gnu::always_inline]] static inline void Store(Pixel* pixels, D4 red, D4 green, D4 blue,
                                                    D4 alpha) {
        StoreLanes(pixels, ToChannelLanes(red), ToChannelLanes(green), ToChannelLanes(blue),
                   ToChannelLanes(alpha));
    }

    // Store for integer channels whose values are known to be numbers from 0 to below top + 1:
    // truncation alone gives what TruncateToChannel gives.
    [[gnu::always_inline]] static inline void StoreWithin(Pixel* pixels, D4 red, D4 green, D4 blue,
                                                          D4 alpha) {
        static_assert(!Pixel::kIsFloat, "for integer channels");
        StoreLanes(pixels, Isa::TruncToInt32(red), Isa::TruncToInt32(green),
                   Isa::TruncToInt32(blue), Isa::TruncToInt32(alpha));
    }

private:
    [[gnu::always_inline]] static inline void StoreLanes(Pixel* pixels, __m128i red, __m128i green,
                                                         __m128i blue, __m128i alpha) {
        __m128i c[4];
        c[Layout::kRed] = red;
        c[Layout::kGreen] = green;
        c[Layout::kBlue] = blue;
        c[Layout::kAlpha] = alpha;
        if constexpr (sizeof(Channel) == 1) {
            const __m128i v =
                _mm_or_si128(_mm_or_si128(c[0], _mm_slli_epi32(c[1], 8)),
                             _mm_or_si128(_mm_slli_epi32(c[2], 16), _mm_slli_epi32(c[3], 24)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), v);
        } else if constexpr (sizeof(Channel) == 2) {
            Transpose(c);
            // No unsigned 32-to-16 pack in SSE2: shift into the signed range, pack, shift back.
            const __m128i bias32 = _mm_set1_epi32(32768);
            const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
            for (int i = 0; i < 4; ++i) {
                c[i] = _mm_sub_epi32(c[i], bias32);
            }
            const __m128i v01 = _mm_xor_si128(_mm_packs_epi32(c[0], c[1]), bias16);
            const __m128i v23 = _mm_xor_si128(_mm_packs_epi32(c[2], c[3]), bias16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), v01);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 2), v23);
        } else {
            Transpose(c);
            for (int i = 0; i < 4; ++i) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), c[i]);
            }
        }
    }

    static constexpr int kTop = Pixel::kIsFloat ? 0 : (1 << (8 * sizeof(Channel))) - 1;

    [[gnu::always_inline]] static inline Lanes AsLanes(__m128i v) {
        if constexpr (Pixel::kIsFloat) {
            return _mm_castsi128_ps(v);
        } else {
            return v;
        }
    }

    [[gnu::always_inline]] static inline __m128i ToChannelLanes(D4 v) {
        if constexpr (Pixel::kIsFloat) {
            return _mm_castps_si128(Isa::ToFloat(v));
        } else {
            // TruncateToChannel: !(v >= 1) is 0 (NaN included), v >= top is top.
            const D4 kept = Isa::MinOrSecond(v, Isa::Splat(static_cast<double>(kTop)));
            return Isa::TruncToInt32(Isa::And(kept, Isa::Ge(v, Isa::Splat(1.0))));
        }
    }

    // Rows of four 32-bit lanes to columns: pixel-major to channel-major and back.
    [[gnu::always_inline]] static inline void Transpose(__m128i (&c)[4]) {
        const __m128i t0 = _mm_unpacklo_epi32(c[0], c[1]);
        const __m128i t1 = _mm_unpacklo_epi32(c[2], c[3]);
        const __m128i t2 = _mm_unpackhi_epi32(c[0], c[1]);
        const __m128i t3 = _mm_unpackhi_epi32(c[2], c[3]);
        c[0] = _mm_unpacklo_epi64(t0, t1);
        c[1] = _mm_unpackhi_epi64(t0, t1);
        c[2] = _mm_unpacklo_epi64(t2, t3);
        c[3] = _mm_unpackhi_epi64(t2, t3);
    }
};
