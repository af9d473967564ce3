#pragma once
// Rectangles at the host boundary (PF_LRect: right and bottom exclusive) and the operations the
// render paths apply to them. Coordinates come from the host, so moving and growing saturate at
// the 32-bit limits instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/region.h"
#include "host_ae/ae_interface.h"

namespace render_rect {

inline A_long Saturate(std::int64_t value) {
    return static_cast<A_long>(std::clamp<std::int64_t>(value, std::numeric_limits<A_long>::min(),
                                                        std::numeric_limits<A_long>::max()));
}

inline bool IsEmpty(const PF_LRect& r) {
    return !(r.left < r.right && r.top < r.bottom);
}

inline A_long Width(const PF_LRect& r) {
    return Saturate(std::int64_t{r.right} - std::int64_t{r.left});
}

inline A_long Height(const PF_LRect& r) {
    return Saturate(std::int64_t{r.bottom} - std::int64_t{r.top});
}

// Limits a to b side by side; a rectangle outside b collapses onto b's nearest edge.
inline void Limit(PF_LRect& a, const PF_LRect& b) {
    if (a.left < b.left) {
        a.left = b.left;
        a.right = std::max(a.right, b.left);
    }
    if (a.right > b.right) {
        a.right = b.right;
        a.left = std::min(a.left, b.right);
    }
    if (a.top < b.top) {
        a.top = b.top;
        a.bottom = std::max(a.bottom, b.top);
    }
    if (a.bottom > b.bottom) {
        a.bottom = b.bottom;
        a.top = std::min(a.top, b.bottom);
    }
}

inline PF_LRect Moved(const PF_LRect& r, std::int64_t dx, std::int64_t dy) {
    return PF_LRect{Saturate(r.left + dx), Saturate(r.top + dy), Saturate(r.right + dx),
                    Saturate(r.bottom + dy)};
}

inline PF_LRect Grown(const PF_LRect& r, std::int64_t margin) {
    return PF_LRect{Saturate(r.left - margin), Saturate(r.top - margin), Saturate(r.right + margin),
                    Saturate(r.bottom + margin)};
}

// True when inner reaches outside outer on any side.
inline bool ReachesOutside(const PF_LRect& inner, const PF_LRect& outer) {
    return inner.left < outer.left || inner.top < outer.top || inner.right > outer.right ||
           inner.bottom > outer.bottom;
}

inline VentaroRect ToVentaro(const PF_LRect& r) {
    return VentaroRect{r.left, r.top, r.right, r.bottom};
}

inline PF_LRect FromVentaro(const VentaroRect& r) {
    return PF_LRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace render_rect
