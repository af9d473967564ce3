#pragma once
// The one way a computed value becomes an integer channel: truncation toward zero, then clamping
// to the channel type. A plain cast of an out-of-range or NaN value is undefined behaviour, and
// over-range 16-bit input (above white, 32768) does produce values above 65535.

#include <limits>
#include <type_traits>

template <class T, class F>
constexpr T TruncateToChannel(F value) {
    static_assert(std::is_integral_v<T> && std::is_unsigned_v<T>, "integer channel types only");
    static_assert(std::is_floating_point_v<F>, "converts computed floating-point values");
    constexpr T kTop = std::numeric_limits<T>::max();
    // Anything below 1 truncates to 0; the negated test also catches NaN.
    if (!(value >= F{1})) {
        return T{0};
    }
    if (value >= static_cast<F>(kTop)) {
        return kTop;
    }
    return static_cast<T>(value);
}
