#pragma once
// Two vectors of an instruction set side by side: eight lanes for the row kernel, every operation
// applied to both halves. The kernel's work on one group of pixels is a long chain of dependent
// steps with two divisions in it; with two independent groups in flight the processor overlaps
// them. Include it after the instruction set's own vector header, in the same compiled region.

template <class Isa>
struct Twin {
    // Under the kernel's name for its vector type: lanes 0 to 3 in lo, 4 to 7 in hi.
    struct D4 {
        typename Isa::D4 lo;
        typename Isa::D4 hi;
    };
    static constexpr int kLanes = 2 * Isa::kLanes;

    [[gnu::always_inline]] static inline D4 Splat(double v) {
        return {Isa::Splat(v), Isa::Splat(v)};
    }
    [[gnu::always_inline]] static inline D4 Zero() { return {Isa::Zero(), Isa::Zero()}; }

    [[gnu::always_inline]] static inline D4 Add(D4 a, D4 b) {
        return {Isa::Add(a.lo, b.lo), Isa::Add(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Sub(D4 a, D4 b) {
        return {Isa::Sub(a.lo, b.lo), Isa::Sub(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Mul(D4 a, D4 b) {
        return {Isa::Mul(a.lo, b.lo), Isa::Mul(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Div(D4 a, D4 b) {
        return {Isa::Div(a.lo, b.lo), Isa::Div(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 MulFirstNaN(D4 a, D4 b) {
        return {Isa::MulFirstNaN(a.lo, b.lo), Isa::MulFirstNaN(a.hi, b.hi)};
    }

    [[gnu::always_inline]] static inline D4 Gt(D4 a, D4 b) {
        return {Isa::Gt(a.lo, b.lo), Isa::Gt(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Ge(D4 a, D4 b) {
        return {Isa::Ge(a.lo, b.lo), Isa::Ge(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Lt(D4 a, D4 b) {
        return {Isa::Lt(a.lo, b.lo), Isa::Lt(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Le(D4 a, D4 b) {
        return {Isa::Le(a.lo, b.lo), Isa::Le(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 Eq(D4 a, D4 b) {
        return {Isa::Eq(a.lo, b.lo), Isa::Eq(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 NotGe(D4 a, D4 b) {
        return {Isa::NotGe(a.lo, b.lo), Isa::NotGe(a.hi, b.hi)};
    }

    [[gnu::always_inline]] static inline D4 And(D4 a, D4 b) {
        return {Isa::And(a.lo, b.lo), Isa::And(a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 AndNot(D4 mask, D4 a) {
        return {Isa::AndNot(mask.lo, a.lo), Isa::AndNot(mask.hi, a.hi)};
    }
    [[gnu::always_inline]] static inline D4 Select(D4 mask, D4 a, D4 b) {
        return {Isa::Select(mask.lo, a.lo, b.lo), Isa::Select(mask.hi, a.hi, b.hi)};
    }
    [[gnu::always_inline]] static inline D4 MinOrSecond(D4 a, D4 b) {
        return {Isa::MinOrSecond(a.lo, b.lo), Isa::MinOrSecond(a.hi, b.hi)};
    }

    [[gnu::always_inline]] static inline int Bits(D4 mask) {
        return Isa::Bits(mask.lo) | (Isa::Bits(mask.hi) << Isa::kLanes);
    }
    [[gnu::always_inline]] static inline D4 MaskFromBits(int bits) {
        constexpr int kHalf = (1 << Isa::kLanes) - 1;
        return {Isa::MaskFromBits(bits & kHalf), Isa::MaskFromBits(bits >> Isa::kLanes)};
    }

    [[gnu::always_inline]] static inline D4 Load(const double* p) {
        return {Isa::Load(p), Isa::Load(p + Isa::kLanes)};
    }
    [[gnu::always_inline]] static inline void Store(double* p, D4 v) {
        Isa::Store(p, v.lo);
        Isa::Store(p + Isa::kLanes, v.hi);
    }
};
