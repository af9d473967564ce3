#pragma once
// The settings of one range selection, filled by the render entry from the effect parameters:
// starts and ends as fractions of full scale (parameter / 255), climax and soften as entered,
// offsets in turns (degrees / 360).

struct RangeSelectionSettings {
    bool selection_only = false;  // output the selection as grey instead of the weighted footage
    double hue_start = 0.0;
    double hue_end = 0.0;
    double hue_climax = 0.0;
    double hue_soften = 0.0;
    double saturation_start = 0.0;
    double saturation_end = 0.0;
    double saturation_climax = 0.0;
    double saturation_soften = 0.0;
    double lightness_start = 0.0;
    double lightness_end = 0.0;
    double lightness_climax = 0.0;
    double lightness_soften = 0.0;
    double hue_offset = 0.0;
    double saturation_offset = 0.0;
    double lightness_offset = 0.0;
};
