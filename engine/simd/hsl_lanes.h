#pragma once
// RgbToHsl's steps and InWrappingRange in double lanes, every operation the scalar one in its
// order, shared by the exact vector kernel and the certified kernels' exact fallback.
//
// Include it (with the instruction set's vector headers) after every other header a translation
// unit needs, as selection_row_vector.h.

template <class Isa, bool kFloat>
struct HslLanes {
    using D4 = typename Isa::D4;

    // The largest and the smallest channel, in the scalar order of comparisons.
    [[gnu::always_inline]] static inline void Extremes(D4 r, D4 g, D4 b, D4& max, D4& min) {
        const D4 red_above_green = Isa::Gt(r, g);
        max = Isa::Select(red_above_green, r, g);
        min = Isa::Select(red_above_green, g, r);
        max = Isa::Select(Isa::NotGe(max, b), b, max);
        min = Isa::Select(Isa::Gt(min, b), b, min);
    }

    // The hue in turns. Ties go to red, then green; one division with the branch's numerator.
    [[gnu::always_inline]] static inline D4 Hue(D4 r, D4 g, D4 b, D4 max, D4 d, D4 grey) {
        const D4 red_is_max = Isa::Eq(r, max);
        const D4 green_is_max = Isa::Eq(g, max);
        const D4 numerator = Isa::Select(red_is_max, Isa::Sub(g, b),
                                         Isa::Select(green_is_max, Isa::Sub(b, r), Isa::Sub(r, g)));
        const D4 quotient = Isa::Div(numerator, d);
        const D4 sector = Isa::Select(green_is_max, Isa::Splat(2.0), Isa::Splat(4.0));
        D4 hue = Isa::Select(red_is_max, quotient, Isa::Add(quotient, sector));
        hue = Isa::Select(Isa::Lt(hue, Isa::Zero()), Isa::Add(hue, Isa::Splat(6.0)), hue);
        hue = Isa::AndNot(grey, hue);
        hue = Isa::Mul(hue, Isa::Splat(0.16666666666666666));
        if constexpr (kFloat) {
            hue = Isa::Select(Isa::NotGe(hue, Isa::Zero()), Isa::Zero(), hue);
            hue = Isa::Select(Isa::Gt(hue, Isa::Splat(1.0)), Isa::Splat(1.0), hue);
        }
        return hue;
    }

    // InWrappingRange: a value below the lower bound is tried one turn up and keeps the +1.
    // Range: anything with the bounds as lanes, `lower` and `upper`.
    template <class Range>
    [[gnu::always_inline]] static inline D4 InWrappingRange(D4& value, const Range& range) {
        const D4 at_or_above = Isa::Ge(value, range.lower);
        const D4 raised = Isa::Add(value, Isa::Splat(1.0));
        const D4 inside =
            Isa::Select(at_or_above, Isa::Le(value, range.upper), Isa::Lt(raised, range.upper));
        value = Isa::Select(at_or_above, value, raised);
        return inside;
    }
};
