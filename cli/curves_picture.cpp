/*
 * Draws the measured curves as three panels stacked in one picture. DrawCurves sizes a
 * CurvesLayout from the number of measured columns, then computes each channel's ticks once and
 * hands them to both DrawPlot and DrawAxes, so grid lines and labels agree. Title and summary
 * follow, and DrawBounds comes last so that its dashed lines lie over the fill and the curve.
 * Positions on a channel's scale become picture columns through ColumnOf, which uses the same
 * spacing as the measurement.
 */
#include "cli/curves_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cli/axis_ticks.h"
#include "cli/channel_bounds.h"
#include "cli/effect_parameter_names.h"
#include "cli/picture_text.h"
#include "cli/settings_text.h"

namespace chromasift_cli {

namespace {

// Grey levels from 0 to 1; kFillDim instead scales the strip's colour, so the area under the curve
// stays darker than the strip.
constexpr double kBackground = 0.1;
constexpr double kPlotBackground = 0.14;
constexpr double kGrid = 0.24;
constexpr double kAxis = 0.6;
constexpr double kFillDim = 0.45;
constexpr double kLine = 0.95;
constexpr int kDashOn = 6;
constexpr int kDashOff = 4;
// In pixels, the least distance between neighbouring ticks; it leaves room for their centred
// labels.
constexpr double kMinTickSpacing = 48.0;
constexpr int kLabelGap = 4;

const TextStyle kHeaderStyle{14, FontWeight::kRegular, 0.75, 0.75, 0.75};
const TextStyle kTitleStyle{15, FontWeight::kBold, 0.95, 0.95, 0.95};
const TextStyle kSummaryStyle{14, FontWeight::kRegular, 0.85, 0.85, 0.85};
const TextStyle kTickStyle{12, FontWeight::kRegular, 0.75, 0.75, 0.75};
const TextStyle kAxisNameStyle{13, FontWeight::kRegular, 0.85, 0.85, 0.85};
// Shares its colour with the dashed lines, so a number is seen to belong to its line.
const TextStyle kBoundStyle{12, FontWeight::kBold, kBoundMarkColour[0], kBoundMarkColour[1],
                            kBoundMarkColour[2]};

struct ChannelAxis {
    const char* name;
    double top;  // the scale's end in the axis's unit
    std::vector<double> steps;
};

// Indexed by channel number. Steps must ascend, because AxisTicks takes the first that is wide
// enough: 720 columns give hue 2 pixels per degree, so 30 degrees (60 pixels) is chosen, while 400
// columns need 45.
const std::array<ChannelAxis, 3> kAxes = {{
    {"hue (degrees)", 360.0, {30.0, 45.0, 60.0, 90.0, 180.0}},
    {"saturation (0 to 255)", 255.0, {32.0, 64.0, 128.0}},
    {"lightness (0 to 255)", 255.0, {32.0, 64.0, 128.0}},
}};

// Row 0 is at the top, so the weight is flipped: 1 lands on top, 0 on top + 199, and 0.5 on top +
// 100 (99.5 rounded up). The finite check comes first because clamp would let NaN through to
// lround.
int RowOfWeight(double weight, int top) {
    const double w = std::isfinite(weight) ? std::clamp(weight, 0.0, 1.0) : 0.0;
    return top + int(std::lround((1.0 - w) * (CurvesLayout::kPlotHeight - 1)));
}

// Paints from back to front: background, grid, then for each column the dimmed fill, the curve and
// the strip below. The order matters, since the fill is meant to cover the grid under the curve.
// Both panel vectors need an entry for each plot column.
void DrawPlot(Picture& picture, const CurvesLayout& layout, const CurvePanel& panel, int channel,
              const std::vector<double>& ticks) {
    const int left = CurvesLayout::kLeft;
    const int top = layout.PlotTop(channel);
    const int plot = CurvesLayout::kPlotHeight;
    const int width = layout.plot_width;
    picture.FillRect(left, top, width, plot, kPlotBackground, kPlotBackground, kPlotBackground);
    // Integer division puts the lines at rows 49, 99 and 149 of the plot; DrawAxes uses the same
    // formula, so its tick marks meet them.
    for (int quarter = 1; quarter < 4; ++quarter) {
        picture.FillRect(left, top + quarter * (plot - 1) / 4, width, 1, kGrid, kGrid, kGrid);
    }
    for (const double tick : ticks) {
        const int x = layout.ColumnOf(channel, tick / kAxes[std::size_t(channel)].top);
        // The tick at 0 would coincide with the plot's edge, and hue's 360 falls one column past
        // the plot.
        if (x > left && x < left + width) {
            picture.FillRect(x, top, 1, plot, kGrid, kGrid, kGrid);
        }
    }
    for (int column = 0; column < width; ++column) {
        const std::array<double, 3>& c = panel.colours[std::size_t(column)];
        const double weight = panel.weights[std::size_t(column)];
        const int row = RowOfWeight(weight, top);
        const int x = left + column;
        // False for NaN too, so such a column gets no fill, though its curve still runs along the
        // bottom row.
        if (weight > 0.0) {
            picture.FillRect(x, row, 1, top + plot - row, c[0] * kFillDim, c[1] * kFillDim,
                             c[2] * kFillDim);
        }
        // The line joins each column to the previous one, so steep flanks stay unbroken.
        const int previous =
            column > 0 ? RowOfWeight(panel.weights[std::size_t(column - 1)], top) : row;
        const int from = std::min(previous, row);
        const int to = std::max(previous, row);
        // Both end rows are included: a step from row 120 to row 60 paints 61 pixels, and a flat
        // stretch paints one.
        picture.FillRect(x, from, 1, to - from + 1, kLine, kLine, kLine);
        picture.FillRect(x, top + plot, 1, CurvesLayout::kStripHeight, c[0], c[1], c[2]);
    }
}

// Draws in the margins around the plot and strip, and expects the same ticks as DrawPlot so that
// marks and grid lines share their columns.
void DrawAxes(Picture& picture, const CurvesLayout& layout, int channel,
              const std::vector<double>& ticks) {
    const ChannelAxis& axis = kAxes[std::size_t(channel)];
    const int left = CurvesLayout::kLeft;
    const int top = layout.PlotTop(channel);
    const int plot = CurvesLayout::kPlotHeight;
    const int axis_row = layout.AxisRow(channel);
    // Weight: 0 to 1 up the left side, a tick every quarter, labelled at 0, 1/2 and 1.
    picture.FillRect(left - 1, top, 1, axis_row - top + 1, kAxis, kAxis, kAxis);
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const int y = top + quarter * (plot - 1) / 4;
        picture.FillRect(left - 1 - CurvesLayout::kTickLength, y, CurvesLayout::kTickLength, 1,
                         kAxis, kAxis, kAxis);
        if (quarter % 2 == 0) {
            // Quarters count downwards from the top of the plot, so quarter 0 is weight 1 and
            // quarter 4 is weight 0.
            const char* label = quarter == 0 ? "1" : (quarter == 2 ? "0.5" : "0");
            DrawText(picture, left - CurvesLayout::kTickLength - 4, y + 4, label, kTickStyle,
                     TextAlign::kRight);
        }
    }
    // The channel's scale along the bottom, below the colour strip.
    picture.FillRect(left - 1, axis_row, layout.plot_width + 2, 1, kAxis, kAxis, kAxis);
    for (const double tick : ticks) {
        const int x = layout.ColumnOf(channel, tick / axis.top);
        picture.FillRect(x, axis_row + 1, 1, CurvesLayout::kTickLength, kAxis, kAxis, kAxis);
        DrawText(picture, x, axis_row + CurvesLayout::kTickLength + 14, ShortNumber(tick),
                 kTickStyle, TextAlign::kCenter);
    }
    DrawText(picture, left + layout.plot_width / 2, axis_row + CurvesLayout::kAxisHeight - 8,
             axis.name, kAxisNameStyle, TextAlign::kCenter);
}

// A dashed line through the plot at each bound that lies on the scale, its value beside it on
// the band's side.
void DrawBounds(Picture& picture, const CurvesLayout& layout, int channel,
                const ChannelBounds& bounds, bool wraps) {
    // A band that covers the whole scale has no edge to mark.
    if (bounds.whole) {
        return;
    }
    const int left = CurvesLayout::kLeft;
    const int right = left + layout.plot_width;
    const int top = layout.PlotTop(channel);
    const double full = kAxes[std::size_t(channel)].top;
    const struct {
        double position;
        bool lower;
    } marks[] = {{BoundPosition(bounds.lower, wraps), true},
                 {BoundPosition(bounds.upper, wraps), false}};
    for (const auto& mark : marks) {
        // Written as a negation so that a NaN position is skipped as well.
        if (!(mark.position >= 0.0 && mark.position <= 1.0)) {
            continue;  // an unwrapped float lightness bound may lie off the scale
        }
        // A hue bound at position 1 lands on `right` itself, the column of the 360 tick.
        const int x = std::min(layout.ColumnOf(channel, mark.position), right);
        for (int y = 0; y < CurvesLayout::kPlotHeight; y += kDashOn + kDashOff) {
            const int length = std::min(kDashOn, CurvesLayout::kPlotHeight - y);
            picture.FillRect(x, top + y, 1, length, kBoundMarkColour[0], kBoundMarkColour[1],
                             kBoundMarkColour[2]);
        }
        // Beside the line on the band's side, or on the other side where the plot ends first.
        const std::string label = ShortNumber(mark.position * full);
        const int room = TextWidth(label, kBoundStyle) + kLabelGap;
        // A lower bound is labelled on its right and an upper one on its left, unless the label
        // would leave the plot. With `right` at 768 and 30 pixels of room needed, a lower bound at
        // 700 keeps its side and one at 750 flips.
        const bool right_side = mark.lower ? x + room <= right : x - room < left;
        DrawText(picture, right_side ? x + kLabelGap : x - kLabelGap, top + 14, label, kBoundStyle,
                 right_side ? TextAlign::kLeft : TextAlign::kRight);
    }
}

}  // namespace

// With 720 columns, hue position 0.5 gives 48 + 360 = 408, while position 1 of the other channels
// gives 48 + 719 = 767, their last measured column.
int CurvesLayout::ColumnOf(int channel, double position) const {
    const double columns = channel == kHueChannel ? plot_width : plot_width - 1;
    return kLeft + int(std::lround(position * columns));
}

Picture DrawCurves(const std::array<CurvePanel, 3>& panels, const host_sim::ParameterValues& values,
                   host_sim::PixelFormat format) {
    // The first panel sets the width for all three, and DrawPlot indexes each panel by it, so the
    // panels must be equally long.
    const CurvesLayout layout(int(panels[0].weights.size()));
    const bool float_world = format.depth == host_sim::ChannelDepth::kFloat;
    Picture picture(layout.Width(), layout.Height());
    picture.FillRect(0, 0, picture.width, picture.height, kBackground, kBackground, kBackground);
    // Two short lines, so that even a narrow picture keeps them whole.
    const std::string header[2] = {std::string("Measured through the effect in ") +
                                       host_sim::PixelFormatName(format) + " worlds.",
                                   "Weight 0 to 1; dashed lines: the range's bounds."};
    for (int line = 0; line < 2; ++line) {
        DrawText(picture, CurvesLayout::kLeft, 18 + 18 * line, header[line], kHeaderStyle);
    }
    for (int channel = 0; channel < 3; ++channel) {
        const ChannelAxis& axis = kAxes[std::size_t(channel)];
        // The same column count as in ColumnOf, so AxisTicks judges spacing in the pixels that
        // ticks are really drawn at.
        const double columns = channel == kHueChannel ? layout.plot_width : layout.plot_width - 1;
        const std::vector<double> ticks =
            AxisTicks(axis.top, axis.steps, columns / axis.top, kMinTickSpacing);
        DrawPlot(picture, layout, panels[std::size_t(channel)], channel, ticks);
        DrawAxes(picture, layout, channel, ticks);

        const int baseline = layout.PanelTop(channel) + 17;
        const std::string title = ChannelTitle(channel);
        DrawText(picture, CurvesLayout::kLeft, baseline, title, kTitleStyle);
        // The summary starts 10 pixels after the title, whose width has to be measured in the
        // title's own style.
        DrawText(picture, CurvesLayout::kLeft + TextWidth(title, kTitleStyle) + 10, baseline,
                 ChannelSummary(values, channel, float_world), kSummaryStyle);
        // Without registered start, end and offset there is nothing to mark, and the panel stands
        // without dashed lines.
        const std::optional<ChannelBounds> bounds = CurrentBounds(values, channel, float_world);
        if (bounds) {
            DrawBounds(picture, layout, channel, *bounds, ChannelWraps(channel, float_world));
        }
    }
    return picture;
}

}  // namespace chromasift_cli
