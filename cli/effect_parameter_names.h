#pragma once
// The few parameter names that the commands built around rendering must know (the eyedropper
// prints hue, saturation and lightness ranges, the curves open the other channels, the review
// sheet renders both outputs, the help says what the alternative layer does). Plain rendering
// knows none of them: its options come from what the module registers.

#include <array>
#include <string>

namespace chromasift_cli {

struct ChannelParameterNames {
    const char* label;  // "hue", "saturation", "lightness"
    const char* start;
    const char* end;
    const char* climax;
    const char* soften;
    const char* offset;
};

inline constexpr std::array<ChannelParameterNames, 3> kChannelParameters = {{
    {"hue", "hue start", "hue end", "hue climax", "hue soften", "hue offset"},
    {"saturation", "saturation start", "saturation end", "saturation climax", "saturation soften",
     "saturation offset"},
    {"lightness", "lightness start", "lightness end", "lightness climax", "lightness soften",
     "lightness offset"},
}};
inline constexpr int kHueChannel = 0;
inline constexpr int kSaturationChannel = 1;
inline constexpr int kLightnessChannel = 2;

inline constexpr const char* kShowParameter = "show";
// The layer whose colours the ranges are tested on instead of the input's.
inline constexpr const char* kAlternativeLayerParameter = "alternative selection layer";
inline constexpr const char* kSelectedFootageEntry = "selected footage";
inline constexpr const char* kSelectionOnlyEntry = "selection only";

}  // namespace chromasift_cli
