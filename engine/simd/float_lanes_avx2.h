#pragma once
// Eight single-precision lanes in one AVX register, with the operations of Sse2Floats. Include
// only inside a region compiled for AVX2 (selection_row_avx2.cpp).

#include <immintrin.h>

struct Avx2Floats {
    using F8 = __m256;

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
};
