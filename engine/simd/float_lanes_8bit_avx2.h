#pragma once
// Eight single-precision lanes in one AVX register, with the 8-bit pixel loads and stores of the
// certified kernel (certified_row_8bit.h), as FloatLanesSse2 has them. Include only inside a region
// compiled for AVX2 (selection_row_avx2.cpp). No fused multiply-add: the error bounds count one
// rounding per operation, and nothing here asks for it.

#include <immintrin.h>

struct FloatLanesAvx2 {
    using F = __m256;
    using I = __m256i;
    static constexpr int kLanes = 8;

    [[gnu::always_inline]] static inline F Splat(float v) { return _mm256_set1_ps(v); }
    [[gnu::always_inline]] static inline F Zero() { return _mm256_setzero_ps(); }
    [[gnu::always_inline]] static inline F Add(F a, F b) { return _mm256_add_ps(a, b); }
    [[gnu::always_inline]] static inline F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    [[gnu::always_inline]] static inline F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    [[gnu::always_inline]] static inline F Div(F a, F b) { return _mm256_div_ps(a, b); }
    [[gnu::always_inline]] static inline F Min(F a, F b) { return _mm256_min_ps(a, b); }
    [[gnu::always_inline]] static inline F Max(F a, F b) { return _mm256_max_ps(a, b); }

    [[gnu::always_inline]] static inline F Lt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    [[gnu::always_inline]] static inline F Gt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    [[gnu::always_inline]] static inline F Eq(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }

    [[gnu::always_inline]] static inline F And(F a, F b) { return _mm256_and_ps(a, b); }
    [[gnu::always_inline]] static inline F Or(F a, F b) { return _mm256_or_ps(a, b); }
    // a where the mask is clear.
    [[gnu::always_inline]] static inline F AndNot(F mask, F a) { return _mm256_andnot_ps(mask, a); }
    [[gnu::always_inline]] static inline F Select(F mask, F a, F b) {
        return _mm256_blendv_ps(b, a, mask);
    }
    [[gnu::always_inline]] static inline F Mask(bool all) {
        return _mm256_castsi256_ps(_mm256_set1_epi32(all ? -1 : 0));
    }
    [[gnu::always_inline]] static inline int Bits(F mask) { return _mm256_movemask_ps(mask); }

    [[gnu::always_inline]] static inline void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
    [[gnu::always_inline]] static inline F Load(const float* p) { return _mm256_loadu_ps(p); }

    [[gnu::always_inline]] static inline F FromInt(I v) { return _mm256_cvtepi32_ps(v); }
    // Truncation toward zero; the caller keeps the lanes within the 32-bit range.
    [[gnu::always_inline]] static inline I TruncToInt(F v) { return _mm256_cvttps_epi32(v); }
    [[gnu::always_inline]] static inline F IntEq(I a, I b) {
        return _mm256_castsi256_ps(_mm256_cmpeq_epi32(a, b));
    }

    // The four bytes of each of eight pixels, byte `position` of every pixel in one lane.
    [[gnu::always_inline]] static inline I LoadPixels(const void* pixels) {
        return _mm256_loadu_si256(static_cast<const __m256i*>(pixels));
    }
    template <int kPosition>
    [[gnu::always_inline]] static inline I Byte(I v) {
        if constexpr (kPosition == 3) {
            return _mm256_srli_epi32(v, 24);
        } else {
            return _mm256_and_si256(_mm256_srli_epi32(v, 8 * kPosition), _mm256_set1_epi32(0xFF));
        }
    }
    // Four lanes of 0..255 each, by byte position, as the 32-bit words of the pixels.
    [[gnu::always_inline]] static inline I Pack(I b0, I b1, I b2, I b3) {
        return _mm256_or_si256(
            _mm256_or_si256(b0, _mm256_slli_epi32(b1, 8)),
            _mm256_or_si256(_mm256_slli_epi32(b2, 16), _mm256_slli_epi32(b3, 24)));
    }
    [[gnu::always_inline]] static inline void StorePixels(void* pixels, I words) {
        _mm256_storeu_si256(static_cast<I*>(pixels), words);
    }
    [[gnu::always_inline]] static inline I SplatInt(int v) { return _mm256_set1_epi32(v); }
};
