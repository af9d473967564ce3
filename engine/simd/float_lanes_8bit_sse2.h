#pragma once
// Four single-precision lanes in one SSE2 register, with the 8-bit pixel loads and stores of the
// certified kernel (certified_row_8bit.h). Every arithmetic operation is the IEEE single
// operation; masks are whole lanes, all ones where a comparison holds.

#include <emmintrin.h>

struct FloatLanesSse2 {
    using F = __m128;
    using I = __m128i;
    static constexpr int kLanes = 4;

    [[gnu::always_inline]] static inline F Splat(float v) { return _mm_set1_ps(v); }
    [[gnu::always_inline]] static inline F Zero() { return _mm_setzero_ps(); }
    [[gnu::always_inline]] static inline F Add(F a, F b) { return _mm_add_ps(a, b); }
    [[gnu::always_inline]] static inline F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    [[gnu::always_inline]] static inline F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    [[gnu::always_inline]] static inline F Div(F a, F b) { return _mm_div_ps(a, b); }
    [[gnu::always_inline]] static inline F Min(F a, F b) { return _mm_min_ps(a, b); }
    [[gnu::always_inline]] static inline F Max(F a, F b) { return _mm_max_ps(a, b); }

    [[gnu::always_inline]] static inline F Lt(F a, F b) { return _mm_cmplt_ps(a, b); }
    [[gnu::always_inline]] static inline F Gt(F a, F b) { return _mm_cmpgt_ps(a, b); }
    [[gnu::always_inline]] static inline F Eq(F a, F b) { return _mm_cmpeq_ps(a, b); }

    [[gnu::always_inline]] static inline F And(F a, F b) { return _mm_and_ps(a, b); }
    [[gnu::always_inline]] static inline F Or(F a, F b) { return _mm_or_ps(a, b); }
    // a where the mask is clear.
    [[gnu::always_inline]] static inline F AndNot(F mask, F a) { return _mm_andnot_ps(mask, a); }
    [[gnu::always_inline]] static inline F Select(F mask, F a, F b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }
    [[gnu::always_inline]] static inline F Mask(bool all) {
        return _mm_castsi128_ps(_mm_set1_epi32(all ? -1 : 0));
    }
    [[gnu::always_inline]] static inline int Bits(F mask) { return _mm_movemask_ps(mask); }

    [[gnu::always_inline]] static inline void Store(float* p, F v) { _mm_storeu_ps(p, v); }
    [[gnu::always_inline]] static inline F Load(const float* p) { return _mm_loadu_ps(p); }

    [[gnu::always_inline]] static inline F FromInt(I v) { return _mm_cvtepi32_ps(v); }
    // Truncation toward zero; the caller keeps the lanes within the 32-bit range.
    [[gnu::always_inline]] static inline I TruncToInt(F v) { return _mm_cvttps_epi32(v); }
    [[gnu::always_inline]] static inline F IntEq(I a, I b) {
        return _mm_castsi128_ps(_mm_cmpeq_epi32(a, b));
    }

    // The four bytes of each of four pixels, byte `position` of every pixel in one lane.
    [[gnu::always_inline]] static inline I LoadPixels(const void* pixels) {
        return _mm_loadu_si128(static_cast<const __m128i*>(pixels));
    }
    template <int kPosition>
    [[gnu::always_inline]] static inline I Byte(I v) {
        if constexpr (kPosition == 3) {
            return _mm_srli_epi32(v, 24);
        } else {
            return _mm_and_si128(_mm_srli_epi32(v, 8 * kPosition), _mm_set1_epi32(0xFF));
        }
    }
    // Four lanes of 0..255 each, by byte position, as the 32-bit words of the pixels.
    [[gnu::always_inline]] static inline I Pack(I b0, I b1, I b2, I b3) {
        return _mm_or_si128(_mm_or_si128(b0, _mm_slli_epi32(b1, 8)),
                            _mm_or_si128(_mm_slli_epi32(b2, 16), _mm_slli_epi32(b3, 24)));
    }
    [[gnu::always_inline]] static inline void StorePixels(void* pixels, I words) {
        _mm_storeu_si128(static_cast<I*>(pixels), words);
    }
    [[gnu::always_inline]] static inline I SplatInt(int v) { return _mm_set1_epi32(v); }
};
