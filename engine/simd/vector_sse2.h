#pragma once
// Four doubles in two SSE2 registers, with the few operations the row kernel needs. Every
// operation is the IEEE operation of the scalar code; comparisons keep the scalar predicates
// (ordered, or unordered for a negated test), so NaN lanes take the scalar branch.

#include <emmintrin.h>

#include <cstdint>

struct Sse2 {
    struct D4 {
        __m128d lo;  // lanes 0 and 1
        __m128d hi;  // lanes 2 and 3
    };
    static constexpr int kLanes = 4;

    [[gnu::always_inline]] static inline D4 Splat(double v) {
        return {_mm_set1_pd(v), _mm_set1_pd(v)};
    }
    [[gnu::always_inline]] static inline D4 Zero() { return {_mm_setzero_pd(), _mm_setzero_pd()}; }

    [[gnu::always_inline]] static inline D4 Add(D4 a, D4 b) {
        return {_mm_add_pd(a.lo, b.lo), _mm_add_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Sub(D4 a, D4 b) {
        return {_mm_sub_pd(a.lo, b.lo), _mm_sub_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Mul(D4 a, D4 b) {
        return {_mm_mul_pd(a.lo, b.lo), _mm_mul_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Div(D4 a, D4 b) {
        return {_mm_div_pd(a.lo, b.lo), _mm_div_pd(a.hi, b.hi)};
    }

    // a x b, and a's NaN in lanes where a is a NaN: the scalar product's NaN when both operands
    // are NaNs. x86 returns the first operand's NaN of two, but the compiler may swap the
    // operands of a product, so the multiplication is written out with a as the destination.
    // Every NaN reaching here is quiet (made by a conversion or an operation), so it comes back
    // unchanged.
    [[gnu::always_inline]] static inline D4 MulFirstNaN(D4 a, D4 b) {
        asm("mulpd %1, %0" : "+x"(a.lo) : "x"(b.lo));
        asm("mulpd %1, %0" : "+x"(a.hi) : "x"(b.hi));
        return a;
    }

    // Lane masks: all ones where the comparison holds.
    [[gnu::always_inline]] static inline D4 Gt(D4 a, D4 b) {
        return {_mm_cmpgt_pd(a.lo, b.lo), _mm_cmpgt_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Ge(D4 a, D4 b) {
        return {_mm_cmpge_pd(a.lo, b.lo), _mm_cmpge_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Lt(D4 a, D4 b) {
        return {_mm_cmplt_pd(a.lo, b.lo), _mm_cmplt_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Le(D4 a, D4 b) {
        return {_mm_cmple_pd(a.lo, b.lo), _mm_cmple_pd(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Eq(D4 a, D4 b) {
        return {_mm_cmpeq_pd(a.lo, b.lo), _mm_cmpeq_pd(a.hi, b.hi)};
    }
    // !(a >= b): true for NaN lanes.
    [[gnu::always_inline]] static inline D4 NotGe(D4 a, D4 b) {
        return {_mm_cmpnge_pd(a.lo, b.lo), _mm_cmpnge_pd(a.hi, b.hi)};
    }

    [[gnu::always_inline]] static inline D4 And(D4 a, D4 b) {
        return {_mm_and_pd(a.lo, b.lo), _mm_and_pd(a.hi, b.hi)};
    }
    // Bits of a where the mask is clear.
    [[gnu::always_inline]] static inline D4 AndNot(D4 mask, D4 a) {
        return {_mm_andnot_pd(mask.lo, a.lo), _mm_andnot_pd(mask.hi, a.hi)};
    }
    // mask ? a : b, lane by lane.
    [[gnu::always_inline]] static inline D4 Select(D4 mask, D4 a, D4 b) {
        return {_mm_or_pd(_mm_and_pd(mask.lo, a.lo), _mm_andnot_pd(mask.lo, b.lo)),
                _mm_or_pd(_mm_and_pd(mask.hi, a.hi), _mm_andnot_pd(mask.hi, b.hi))};
    }
    // a < b ? a : b, as the instruction has it (b for NaN lanes).
    [[gnu::always_inline]] static inline D4 MinOrSecond(D4 a, D4 b) {
        return {_mm_min_pd(a.lo, b.lo), _mm_min_pd(a.hi, b.hi)};
    }

    // Bit i set where lane i of the mask is.
    [[gnu::always_inline]] static inline int Bits(D4 mask) {
        return _mm_movemask_pd(mask.lo) | (_mm_movemask_pd(mask.hi) << 2);
    }
    [[gnu::always_inline]] static inline D4 MaskFromBits(int bits) {
        const __m128i lo = _mm_set_epi64x(-static_cast<std::int64_t>((bits >> 1) & 1),
                                          -static_cast<std::int64_t>(bits & 1));
        const __m128i hi = _mm_set_epi64x(-static_cast<std::int64_t>((bits >> 3) & 1),
                                          -static_cast<std::int64_t>((bits >> 2) & 1));
        return {_mm_castsi128_pd(lo), _mm_castsi128_pd(hi)};
    }

    [[gnu::always_inline]] static inline D4 Load(const double* p) {
        return {_mm_loadu_pd(p), _mm_loadu_pd(p + 2)};
    }
    [[gnu::always_inline]] static inline void Store(double* p, D4 v) {
        _mm_storeu_pd(p, v.lo);
        _mm_storeu_pd(p + 2, v.hi);
    }

    // Exact widenings of four 32-bit lanes.
    [[gnu::always_inline]] static inline D4 FromInt32(__m128i v) {
        return {_mm_cvtepi32_pd(v), _mm_cvtepi32_pd(_mm_shuffle_epi32(v, 0xEE))};
    }
    [[gnu::always_inline]] static inline D4 FromFloat(__m128 v) {
        return {_mm_cvtps_pd(v), _mm_cvtps_pd(_mm_movehl_ps(v, v))};
    }
    // Truncation toward zero; the caller keeps the lanes within the 32-bit range.
    [[gnu::always_inline]] static inline __m128i TruncToInt32(D4 v) {
        return _mm_unpacklo_epi64(_mm_cvttpd_epi32(v.lo), _mm_cvttpd_epi32(v.hi));
    }
    // Nearest single-precision values, as a scalar conversion rounds.
    [[gnu::always_inline]] static inline __m128 ToFloat(D4 v) {
        return _mm_movelh_ps(_mm_cvtpd_ps(v.lo), _mm_cvtpd_ps(v.hi));
    }
};
