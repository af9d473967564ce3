#pragma once
// What the row kernels' comparisons share: the vector levels this processor runs, and a pixel's
// bytes and the settings as text for a failure message.

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/range_selection_settings.h"
#include "engine/simd/simd_level.h"

namespace row_kernel_test {

// The vectorised levels this processor has (the scalar kernel is the reference).
inline std::vector<SimdLevel> VectorLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::kSse2, SimdLevel::kAvx2}) {
        if (UsableSimdLevel(level) == level) {
            levels.push_back(level);
        }
    }
    return levels;
}

template <class Pixel>
std::string Bytes(const Pixel& pixel) {
    unsigned char bytes[sizeof(Pixel)];
    std::memcpy(bytes, &pixel, sizeof(Pixel));
    std::string text;
    char hex[4];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text;
}

inline std::string Describe(const RangeSelectionSettings& s) {
    std::ostringstream text;
    text.precision(17);
    text << "selection only " << s.selection_only << "; hue " << s.hue_start << ".." << s.hue_end
         << " climax " << s.hue_climax << " soften " << s.hue_soften << " offset " << s.hue_offset
         << "; saturation " << s.saturation_start << ".." << s.saturation_end << " climax "
         << s.saturation_climax << " soften " << s.saturation_soften << " offset "
         << s.saturation_offset << "; lightness " << s.lightness_start << ".." << s.lightness_end
         << " climax " << s.lightness_climax << " soften " << s.lightness_soften << " offset "
         << s.lightness_offset;
    return text.str();
}

}  // namespace row_kernel_test
