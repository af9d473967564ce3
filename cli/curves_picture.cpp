#include "cli/curves_picture.h"

#include <algorithm>
#include <cmath>

namespace chromasift_cli {

namespace {

constexpr double kBackground = 0.1;
constexpr double kGrid = 0.22;
constexpr double kFillDim = 0.45;
constexpr double kLine = 0.95;

int RowOfWeight(double weight, int top) {
    const double w = std::isfinite(weight) ? std::clamp(weight, 0.0, 1.0) : 0.0;
    return top + int(std::lround((1.0 - w) * (CurvesLayout::kPlotHeight - 1)));
}

void DrawPanel(Picture& picture, const CurvePanel& panel, int top) {
    const int width = picture.width;
    const int plot = CurvesLayout::kPlotHeight;
    picture.FillRect(0, top, width, plot, kBackground, kBackground, kBackground);
    for (int quarter = 1; quarter < 4; ++quarter) {
        picture.FillRect(0, top + quarter * plot / 4, width, 1, kGrid, kGrid, kGrid);
        picture.FillRect(quarter * width / 4, top, 1, plot, kGrid, kGrid, kGrid);
    }
    for (int x = 0; x < width; ++x) {
        const std::array<double, 3>& c = panel.colours[std::size_t(x)];
        const int row = RowOfWeight(panel.weights[std::size_t(x)], top);
        if (panel.weights[std::size_t(x)] > 0.0) {
            picture.FillRect(x, row, 1, top + plot - row, c[0] * kFillDim, c[1] * kFillDim,
                             c[2] * kFillDim);
        }
        // The line joins each column to the previous one, so steep flanks stay unbroken.
        const int previous = x > 0 ? RowOfWeight(panel.weights[std::size_t(x - 1)], top) : row;
        const int from = std::min(previous, row);
        const int to = std::max(previous, row);
        picture.FillRect(x, from, 1, to - from + 1, kLine, kLine, kLine);
        picture.FillRect(x, top + plot, 1, CurvesLayout::kStripHeight, c[0], c[1], c[2]);
    }
}

}  // namespace

Picture DrawCurves(const std::array<CurvePanel, 3>& panels, int width) {
    Picture picture(width, CurvesLayout::Height());
    picture.FillRect(0, 0, width, picture.height, 0.0, 0.0, 0.0);
    int top = 0;
    for (const CurvePanel& panel : panels) {
        DrawPanel(picture, panel, top);
        top += CurvesLayout::kPlotHeight + CurvesLayout::kStripHeight + CurvesLayout::kGap;
    }
    return picture;
}

}  // namespace chromasift_cli
