#pragma once
// Eight single-precision lanes in two SSE2 registers, for the certified fast path's estimates.
// Comparisons are ordered (false for NaN lanes) except the negated one, as in the double vectors.

#include <emmintrin.h>

struct Sse2Floats {
    struct F8 {
        __m128 lo;  // lanes 0 to 3
        __m128 hi;  // lanes 4 to 7
    };
    // Pixels are loaded by the four-pixel blocks (PixelBlock), not here.
    static constexpr bool kLoadsPixels = false;

    [[gnu::always_inline]] static inline F8 Splat(float v) {
        return {_mm_set1_ps(v), _mm_set1_ps(v)};
    }
    [[gnu::always_inline]] static inline F8 Zero() { return {_mm_setzero_ps(), _mm_setzero_ps()}; }
    // Lanes 0 to 3 from lo, 4 to 7 from hi.
    [[gnu::always_inline]] static inline F8 FromHalves(__m128 lo, __m128 hi) { return {lo, hi}; }
    [[gnu::always_inline]] static inline F8 FromInt32Halves(__m128i lo, __m128i hi) {
        return {_mm_cvtepi32_ps(lo), _mm_cvtepi32_ps(hi)};
    }

    [[gnu::always_inline]] static inline F8 Add(F8 a, F8 b) {
        return {_mm_add_ps(a.lo, b.lo), _mm_add_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Sub(F8 a, F8 b) {
        return {_mm_sub_ps(a.lo, b.lo), _mm_sub_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Mul(F8 a, F8 b) {
        return {_mm_mul_ps(a.lo, b.lo), _mm_mul_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Div(F8 a, F8 b) {
        return {_mm_div_ps(a.lo, b.lo), _mm_div_ps(a.hi, b.hi)};
    }
    // |a|: the sign bit cleared (a NaN stays a NaN).
    [[gnu::always_inline]] static inline F8 Abs(F8 a) {
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        return {_mm_and_ps(a.lo, magnitude), _mm_and_ps(a.hi, magnitude)};
    }

    [[gnu::always_inline]] static inline F8 Gt(F8 a, F8 b) {
        return {_mm_cmpgt_ps(a.lo, b.lo), _mm_cmpgt_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Ge(F8 a, F8 b) {
        return {_mm_cmpge_ps(a.lo, b.lo), _mm_cmpge_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Lt(F8 a, F8 b) {
        return {_mm_cmplt_ps(a.lo, b.lo), _mm_cmplt_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Le(F8 a, F8 b) {
        return {_mm_cmple_ps(a.lo, b.lo), _mm_cmple_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Eq(F8 a, F8 b) {
        return {_mm_cmpeq_ps(a.lo, b.lo), _mm_cmpeq_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 NotGe(F8 a, F8 b) {
        return {_mm_cmpnge_ps(a.lo, b.lo), _mm_cmpnge_ps(a.hi, b.hi)};
    }

    [[gnu::always_inline]] static inline F8 And(F8 a, F8 b) {
        return {_mm_and_ps(a.lo, b.lo), _mm_and_ps(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline F8 Or(F8 a, F8 b) {
        return {_mm_or_ps(a.lo, b.lo), _mm_or_ps(a.hi, b.hi)};
    }
    // Bits of a where the mask is clear.
    [[gnu::always_inline]] static inline F8 AndNot(F8 mask, F8 a) {
        return {_mm_andnot_ps(mask.lo, a.lo), _mm_andnot_ps(mask.hi, a.hi)};
    }
    // mask ? a : b, lane by lane.
    [[gnu::always_inline]] static inline F8 Select(F8 mask, F8 a, F8 b) {
        return {_mm_or_ps(_mm_and_ps(mask.lo, a.lo), _mm_andnot_ps(mask.lo, b.lo)),
                _mm_or_ps(_mm_and_ps(mask.hi, a.hi), _mm_andnot_ps(mask.hi, b.hi))};
    }
    // Bit i set where lane i of the mask is.
    [[gnu::always_inline]] static inline int Bits(F8 mask) {
        return _mm_movemask_ps(mask.lo) | (_mm_movemask_ps(mask.hi) << 4);
    }

    // Whether the 32 floats from p are all numbers from +0 up (bits from 0 to below those of
    // infinity: no NaN, no infinity, no negative sign, no -0).
    static bool NonNegativeNumbers(const float* p) {
        const __m128i infinity = _mm_set1_epi32(0x7f800000);
        const __m128i below_zero = _mm_set1_epi32(-1);
        __m128i numbers = _mm_cmpeq_epi32(infinity, infinity);
        for (int i = 0; i < 8; ++i) {
            const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * i));
            numbers = _mm_and_si128(numbers, _mm_and_si128(_mm_cmpgt_epi32(bits, below_zero),
                                                           _mm_cmpgt_epi32(infinity, bits)));
        }
        return _mm_movemask_epi8(numbers) == 0xffff;
    }
};
