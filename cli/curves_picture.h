#pragma once
// The picture of the curves: for hue, saturation and lightness in turn, a titled panel with the
// weight the effect gives across the channel's full scale (0 at the bottom, 1 at the top of the
// plot) above a strip of the very colours that were rendered to measure it, an axis in the
// channel's unit below (hue in degrees, saturation and lightness 0 to 255), and the range's
// bounds marked by dashed lines.

#include <array>
#include <vector>

#include "cli/picture.h"
#include "host_sim/image_format.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

struct CurvePanel {
    // One per column: the normalised colour measured and the weight it got.
    std::vector<std::array<double, 3>> colours;
    std::vector<double> weights;
};

// Where everything sits, for plots `plot_width` columns wide (one column per measurement).
struct CurvesLayout {
    static constexpr int kHeaderHeight = 46;  // two lines
    static constexpr int kTitleHeight = 24;
    static constexpr int kPlotHeight = 200;
    static constexpr int kStripHeight = 18;
    static constexpr int kTickLength = 5;
    static constexpr int kAxisHeight = 44;  // ticks, their labels and the axis name
    static constexpr int kPanelGap = 10;
    static constexpr int kLeft = 48;
    static constexpr int kRight = 28;
    static constexpr int kPanelHeight =
        kTitleHeight + kPlotHeight + kStripHeight + kAxisHeight + kPanelGap;

    explicit CurvesLayout(int columns) : plot_width(columns) {}

    int Width() const { return kLeft + plot_width + kRight; }
    int Height() const { return kHeaderHeight + 3 * kPanelHeight; }
    int PanelTop(int panel) const { return kHeaderHeight + panel * kPanelHeight; }
    int PlotTop(int panel) const { return PanelTop(panel) + kTitleHeight; }
    int StripTop(int panel) const { return PlotTop(panel) + kPlotHeight; }
    // The axis line; ticks hang below it.
    int AxisRow(int panel) const { return StripTop(panel) + kStripHeight; }
    // The picture column of a position on channel 0, 1, 2's scale (0..1, turns for hue), as the
    // columns were measured: hue column x holds x / width turns, the others x / (width - 1).
    int ColumnOf(int channel, double position) const;

    int plot_width;
};

// The dashed lines of the range's bounds.
inline constexpr std::array<double, 3> kBoundMarkColour = {1.0, 0.78, 0.25};

// panels[i].colours and weights have the same number of entries, at least 2. values are the
// settings measured (for the titles and the bounds), format the worlds they were measured in.
// Throws CliError when the text cannot be drawn (no font).
Picture DrawCurves(const std::array<CurvePanel, 3>& panels, const host_sim::ParameterValues& values,
                   host_sim::PixelFormat format);

}  // namespace chromasift_cli
