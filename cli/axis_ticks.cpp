/*
 * Takes the first step whose ticks sit far enough apart, then lists its multiples below the top
 * and the top itself.
 */
#include "cli/axis_ticks.h"

namespace chromasift_cli {

std::vector<double> AxisTicks(double top, const std::vector<double>& steps, double pixels_per_unit,
                              double min_spacing) {
    double step = top;
    for (const double candidate : steps) {
        if (candidate * pixels_per_unit >= min_spacing) {
            step = candidate;
            break;
        }
    }
    std::vector<double> ticks;
    for (int k = 0; k * step < top; ++k) {
        const double value = k * step;
        // At 1.53 pixels per unit and spacing 48, step 32 qualifies, but 224 lies 47 pixels from
        // 255 and is dropped.
        if (k == 0 || (top - value) * pixels_per_unit >= min_spacing) {
            ticks.push_back(value);
        }
    }
    ticks.push_back(top);
    return ticks;
}

}  // namespace chromasift_cli
