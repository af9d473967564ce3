#pragma once
// Eight single-precision lanes in one AVX register, with the operations of Sse2Floats. Include
// only inside a region compiled for AVX2 (selection_row_avx2.cpp).

#include <immintrin.h>

struct Avx2Floats {
    using F8 = __m256;
    // LoadColour splits eight pixels into their channels in whole registers.
    static constexpr bool kLoadsPixels = true;

    [[gnu::always_inline]] static inline F8 Splat(float v) { return _mm256_set1_ps(v); }
    [[gnu::always_inline]] static inline F8 Zero() { return _mm256_setzero_ps(); }
    [[gnu::always_inline]] static inline F8 FromHalves(__m128 lo, __m128 hi) {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1);
    }
    [[gnu::always_inline]] static inline F8 FromInt32Halves(__m128i lo, __m128i hi) {
        return _mm256_cvtepi32_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1));
    }

    [[gnu::always_inline]] static inline F8 Add(F8 a, F8 b) { return _mm256_add_ps(a, b); }
    [[gnu::always_inline]] static inline F8 Sub(F8 a, F8 b) { return _mm256_sub_ps(a, b); }
    [[gnu::always_inline]] static inline F8 Mul(F8 a, F8 b) { return _mm256_mul_ps(a, b); }
    [[gnu::always_inline]] static inline F8 Div(F8 a, F8 b) { return _mm256_div_ps(a, b); }
    [[gnu::always_inline]] static inline F8 Abs(F8 a) {
        return _mm256_and_ps(a, _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)));
    }

    [[gnu::always_inline]] static inline F8 Gt(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_GT_OQ);
    }
    [[gnu::always_inline]] static inline F8 Ge(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_GE_OQ);
    }
    [[gnu::always_inline]] static inline F8 Lt(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_LT_OQ);
    }
    [[gnu::always_inline]] static inline F8 Le(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_LE_OQ);
    }
    [[gnu::always_inline]] static inline F8 Eq(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_EQ_OQ);
    }
    [[gnu::always_inline]] static inline F8 NotGe(F8 a, F8 b) {
        return _mm256_cmp_ps(a, b, _CMP_NGE_UQ);
    }

    [[gnu::always_inline]] static inline F8 And(F8 a, F8 b) { return _mm256_and_ps(a, b); }
    [[gnu::always_inline]] static inline F8 Or(F8 a, F8 b) { return _mm256_or_ps(a, b); }
    [[gnu::always_inline]] static inline F8 AndNot(F8 mask, F8 a) {
        return _mm256_andnot_ps(mask, a);
    }
    // mask ? a : b; the masks are whole-lane.
    [[gnu::always_inline]] static inline F8 Select(F8 mask, F8 a, F8 b) {
        return _mm256_blendv_ps(b, a, mask);
    }
    [[gnu::always_inline]] static inline int Bits(F8 mask) { return _mm256_movemask_ps(mask); }

    // Red, green and blue of eight selection-source pixels premultiplied as
    // PremultiplySelectionSource has it (single precision, integer channels truncated within
    // the channel type), as NormalizeColor has them: 16-bit channels times 2^-15, exact in
    // single precision. Opaque groups multiply by exactly 1 and skip it (a float NaN may keep
    // its signalling bit, which no test on the result sees).
    template <class Pixel>
    [[gnu::always_inline]] static inline void LoadColour(const Pixel* pixels, F8& r, F8& g, F8& b) {
        using Layout = typename Pixel::LayoutType;
        static_assert(Pixel::kIsFloat || sizeof(typename Pixel::Channel) == 2,
                      "16-bit and float pixels");
        if constexpr (Pixel::kIsFloat) {
            // Pixels i and i + 4 in the halves of one register: the transposition then gives
            // the pixels in order.
            const float* p = reinterpret_cast<const float*>(pixels);
            __m256 v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = _mm256_loadu2_m128(p + 4 * (i + 4), p + 4 * i);
            }
            const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]);
            const __m256 t1 = _mm256_unpackhi_ps(v[0], v[1]);
            const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]);
            const __m256 t3 = _mm256_unpackhi_ps(v[2], v[3]);
            F8 c[4];
            c[0] = _mm256_shuffle_ps(t0, t2, 0x44);
            c[1] = _mm256_shuffle_ps(t0, t2, 0xEE);
            c[2] = _mm256_shuffle_ps(t1, t3, 0x44);
            c[3] = _mm256_shuffle_ps(t1, t3, 0xEE);
            r = c[Layout::kRed];
            g = c[Layout::kGreen];
            b = c[Layout::kBlue];
            const F8 alpha = c[Layout::kAlpha];
            if (_mm256_movemask_ps(_mm256_cmp_ps(alpha, Splat(1.0f), _CMP_EQ_OQ)) != 0xff) {
                r = _mm256_mul_ps(r, alpha);
                g = _mm256_mul_ps(g, alpha);
                b = _mm256_mul_ps(b, alpha);
            }
        } else {
            // Each pixel is two 32-bit words: channels 0 and 1, channels 2 and 3.
            const __m256 v0 = _mm256_loadu_ps(reinterpret_cast<const float*>(pixels));
            const __m256 v1 = _mm256_loadu_ps(reinterpret_cast<const float*>(pixels + 4));
            // Pixels 0 1 4 5 | 2 3 6 7, put in order by their pairs.
            const __m256i first = _mm256_permute4x64_epi64(
                _mm256_castps_si256(_mm256_shuffle_ps(v0, v1, 0x88)), 0xD8);
            const __m256i second = _mm256_permute4x64_epi64(
                _mm256_castps_si256(_mm256_shuffle_ps(v0, v1, 0xDD)), 0xD8);
            const __m256i low = _mm256_set1_epi32(0xffff);
            __m256i c[4];
            c[0] = _mm256_and_si256(first, low);
            c[1] = _mm256_srli_epi32(first, 16);
            c[2] = _mm256_and_si256(second, low);
            c[3] = _mm256_srli_epi32(second, 16);
            __m256i red = c[Layout::kRed];
            __m256i green = c[Layout::kGreen];
            __m256i blue = c[Layout::kBlue];
            const __m256i alpha = c[Layout::kAlpha];
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(Pixel::kMax))) !=
                -1) {
                const F8 f = _mm256_mul_ps(_mm256_cvtepi32_ps(alpha), Splat(Pixel::kAlphaFactor));
                // Never negative or NaN: below 1 they truncate to 0, at the top they stop there.
                const F8 top = Splat(65535.0f);
                red = _mm256_cvttps_epi32(
                    _mm256_min_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(red), f), top));
                green = _mm256_cvttps_epi32(
                    _mm256_min_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(green), f), top));
                blue = _mm256_cvttps_epi32(
                    _mm256_min_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(blue), f), top));
            }
            const F8 k = Splat(static_cast<float>(Pixel::kNormalizeFactor));
            r = _mm256_mul_ps(_mm256_cvtepi32_ps(red), k);
            g = _mm256_mul_ps(_mm256_cvtepi32_ps(green), k);
            b = _mm256_mul_ps(_mm256_cvtepi32_ps(blue), k);
        }
    }

    // Whether the 32 floats from p are all numbers from +0 up (see Sse2Floats).
    static bool NonNegativeNumbers(const float* p) {
        const __m256i infinity = _mm256_set1_epi32(0x7f800000);
        const __m256i below_zero = _mm256_set1_epi32(-1);
        __m256i numbers = _mm256_cmpeq_epi32(infinity, infinity);
        for (int i = 0; i < 4; ++i) {
            const __m256i bits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8 * i));
            numbers =
                _mm256_and_si256(numbers, _mm256_and_si256(_mm256_cmpgt_epi32(bits, below_zero),
                                                           _mm256_cmpgt_epi32(infinity, bits)));
        }
        return _mm256_movemask_epi8(numbers) == -1;
    }
};
