#pragma once
// Four doubles in one AVX register, with the same operations as Sse2. Include only inside a region
// compiled for AVX2 (selection_row_avx2.cpp): these functions must never reach a processor
// without it. No fused multiply-add: AVX2 does not imply it and nothing here asks for it.

#include <immintrin.h>

#include <cstdint>

struct Avx2 {
    using D4 = __m256d;
    static constexpr int kLanes = 4;

    [[gnu::always_inline]] static inline D4 Splat(double v) { return _mm256_set1_pd(v); }
    [[gnu::always_inline]] static inline D4 Zero() { return _mm256_setzero_pd(); }

    [[gnu::always_inline]] static inline D4 Add(D4 a, D4 b) { return _mm256_add_pd(a, b); }
    [[gnu::always_inline]] static inline D4 Sub(D4 a, D4 b) { return _mm256_sub_pd(a, b); }
    [[gnu::always_inline]] static inline D4 Mul(D4 a, D4 b) { return _mm256_mul_pd(a, b); }
    [[gnu::always_inline]] static inline D4 Div(D4 a, D4 b) { return _mm256_div_pd(a, b); }

    // a x b, and a's NaN in lanes where a is a NaN (see Sse2::MulFirstNaN): one multiplication
    // with a as its first source, which is the operand x86 returns of two NaNs. The order is
    // written out because the compiler may swap the operands of a product. Every NaN reaching
    // here is quiet (made by a conversion or an operation), so it comes back unchanged.
    [[gnu::always_inline]] static inline D4 MulFirstNaN(D4 a, D4 b) {
        D4 product;
        asm("vmulpd %2, %1, %0" : "=x"(product) : "x"(a), "xm"(b));
        return product;
    }

    // Lane masks with the scalar predicates: ordered for a test, unordered for a negated one.
    [[gnu::always_inline]] static inline D4 Gt(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_GT_OQ);
    }
    [[gnu::always_inline]] static inline D4 Ge(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_GE_OQ);
    }
    [[gnu::always_inline]] static inline D4 Lt(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
    }
    [[gnu::always_inline]] static inline D4 Le(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_LE_OQ);
    }
    [[gnu::always_inline]] static inline D4 Eq(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_EQ_OQ);
    }
    [[gnu::always_inline]] static inline D4 NotGe(D4 a, D4 b) {
        return _mm256_cmp_pd(a, b, _CMP_NGE_UQ);
    }

    [[gnu::always_inline]] static inline D4 And(D4 a, D4 b) { return _mm256_and_pd(a, b); }
    [[gnu::always_inline]] static inline D4 AndNot(D4 mask, D4 a) {
        return _mm256_andnot_pd(mask, a);
    }
    // mask ? a : b; the masks are whole-lane, so the sign bit decides as well as any.
    [[gnu::always_inline]] static inline D4 Select(D4 mask, D4 a, D4 b) {
        return _mm256_blendv_pd(b, a, mask);
    }
    [[gnu::always_inline]] static inline D4 MinOrSecond(D4 a, D4 b) { return _mm256_min_pd(a, b); }

    [[gnu::always_inline]] static inline int Bits(D4 mask) { return _mm256_movemask_pd(mask); }
    [[gnu::always_inline]] static inline D4 MaskFromBits(int bits) {
        const __m256i lane_bits = _mm256_set_epi64x(8, 4, 2, 1);
        const __m256i set = _mm256_and_si256(_mm256_set1_epi64x(bits), lane_bits);
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(set, lane_bits));
    }

    [[gnu::always_inline]] static inline D4 Load(const double* p) { return _mm256_loadu_pd(p); }
    [[gnu::always_inline]] static inline void Store(double* p, D4 v) { _mm256_storeu_pd(p, v); }

    [[gnu::always_inline]] static inline D4 FromInt32(__m128i v) { return _mm256_cvtepi32_pd(v); }
    [[gnu::always_inline]] static inline D4 FromFloat(__m128 v) { return _mm256_cvtps_pd(v); }
    [[gnu::always_inline]] static inline __m128i TruncToInt32(D4 v) {
        return _mm256_cvttpd_epi32(v);
    }
    [[gnu::always_inline]] static inline __m128 ToFloat(D4 v) { return _mm256_cvtpd_ps(v); }
};
