/*
 * Lets a kernel written against PixelBlock take eight pixels at a time through a partial
 * specialisation for Twin. A Quad from Load goes through PremultiplySelection or SelectionColour,
 * which rewrite it in place; MaxMin reads it afterwards, and results leave by Store or
 * StoreWithin. Low, High and Join convert between paired channels and the quads of the half block.
 */
#pragma once
// Eight consecutive pixels as two blocks of four, for the row kernel over Twin vectors: each
// channel is a pair of lane groups, and every step is the four-pixel block's on each half.

#include <cstdint>

#include "engine/simd/pixel_block.h"
#include "engine/simd/vector_twin.h"

template <class Isa, class Pixel>
class PixelBlock<Twin<Isa>, Pixel> {
    using Half = PixelBlock<Isa, Pixel>;
    using HalfQuad = typename Half::Quad;

public:
    using D4 = typename Twin<Isa>::D4;

    struct Lanes {
        typename Half::Lanes lo;  // pixels 0 to 3
        typename Half::Lanes hi;  // pixels 4 to 7
    };

    struct Quad {
        Lanes red;
        Lanes green;
        Lanes blue;
        Lanes alpha;
    };

    [[gnu::always_inline]] static inline Quad Load(const Pixel* pixels) {
        // The step must equal the four pixels a half reads, or pixels would be skipped or
        // repeated. Pixel 5 lands in lane 1 of hi.
        return Join(Half::Load(pixels), Half::Load(pixels + Isa::kLanes));
    }

    [[gnu::always_inline]] static inline void PremultiplySelection(Quad& q) {
        HalfQuad lo = Low(q);
        HalfQuad hi = High(q);
        Half::PremultiplySelection(lo);
        Half::PremultiplySelection(hi);
        q = Join(lo, hi);
    }

    [[gnu::always_inline]] static inline void SelectionColour(Quad& q, D4& r, D4& g, D4& b) {
        HalfQuad lo = Low(q);
        HalfQuad hi = High(q);
        Half::SelectionColour(lo, r.lo, g.lo, b.lo);
        Half::SelectionColour(hi, r.hi, g.hi, b.hi);
        // The halves premultiplied copies, so without this join a later MaxMin would see the
        // original channels.
        q = Join(lo, hi);
    }

    [[gnu::always_inline]] static inline D4 ToDouble(Lanes v) {
        return {Half::ToDouble(v.lo), Half::ToDouble(v.hi)};
    }

    [[gnu::always_inline]] static inline void MaxMin(const Quad& q, std::int32_t* max,
                                                     std::int32_t* min) {
        Half::MaxMin(Low(q), max, min);
        // Both arrays need room for eight values; pixel 6 goes to max[6].
        Half::MaxMin(High(q), max + Isa::kLanes, min + Isa::kLanes);
    }

    [[gnu::always_inline]] static inline void Store(Pixel* pixels, D4 red, D4 green, D4 blue,
                                                    D4 alpha) {
        Half::Store(pixels, red.lo, green.lo, blue.lo, alpha.lo);
        Half::Store(pixels + Isa::kLanes, red.hi, green.hi, blue.hi, alpha.hi);
    }

    [[gnu::always_inline]] static inline void StoreWithin(Pixel* pixels, D4 red, D4 green, D4 blue,
                                                          D4 alpha) {
        // Nothing clamps here: an 8-bit 255.9 is stored as 255, but 256 would spill into a
        // neighbouring byte.
        Half::StoreWithin(pixels, red.lo, green.lo, blue.lo, alpha.lo);
        Half::StoreWithin(pixels + Isa::kLanes, red.hi, green.hi, blue.hi, alpha.hi);
    }

private:
    [[gnu::always_inline]] static inline Quad Join(const HalfQuad& lo, const HalfQuad& hi) {
        // Braces fill by position, so this order must match the members of Quad.
        return {{lo.red, hi.red}, {lo.green, hi.green}, {lo.blue, hi.blue}, {lo.alpha, hi.alpha}};
    }
    [[gnu::always_inline]] static inline HalfQuad Low(const Quad& q) {
        return {q.red.lo, q.green.lo, q.blue.lo, q.alpha.lo};
    }
    [[gnu::always_inline]] static inline HalfQuad High(const Quad& q) {
        return {q.red.hi, q.green.hi, q.blue.hi, q.alpha.hi};
    }
};
