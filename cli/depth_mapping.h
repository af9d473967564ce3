#pragma once
// 16-bit files hold white at 65535, the host's 16-bit worlds at 32768. Both directions round to
// nearest with halves up, in integer arithmetic, so a file read and written again without change
// keeps every value the host's scale can tell apart.

#include <algorithm>
#include <cstdint>

namespace chromasift_cli {

// h = round(v x 32768 / 65535).
constexpr std::uint16_t FileToHost16(std::uint16_t v) {
    return std::uint16_t((std::uint64_t(v) * 65536u + 65535u) / 131070u);
}

// v = min(65535, round(h x 65535 / 32768)); host values above white (up to 65535) saturate.
constexpr std::uint16_t HostToFile16(std::uint16_t h) {
    return std::uint16_t(
        std::min<std::uint64_t>(65535u, (std::uint64_t(h) * 131070u + 32768u) / 65536u));
}

}  // namespace chromasift_cli
