#pragma once
// The picture of the curves: for hue, saturation and lightness in turn, the weight the effect
// gives across the channel's full scale (0 at the bottom of the panel, 1 at the top), above a
// strip of the very colours that were rendered to measure it.

#include <array>
#include <vector>

#include "cli/picture.h"

namespace chromasift_cli {

struct CurvePanel {
    // One per column: the normalised colour measured and the weight it got.
    std::vector<std::array<double, 3>> colours;
    std::vector<double> weights;
};

struct CurvesLayout {
    static constexpr int kPlotHeight = 200;
    static constexpr int kStripHeight = 24;
    static constexpr int kGap = 8;
    static constexpr int kPanels = 3;
    static constexpr int Height() {
        return kPanels * (kPlotHeight + kStripHeight) + (kPanels - 1) * kGap;
    }
};

// panels[i].colours and weights have `width` entries each.
Picture DrawCurves(const std::array<CurvePanel, 3>& panels, int width);

}  // namespace chromasift_cli
