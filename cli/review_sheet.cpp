#include "cli/review_sheet.h"

#include <algorithm>

namespace chromasift_cli {

namespace {

constexpr int kCheckerSize = 8;
constexpr double kCheckerLight = 0.8;
constexpr double kCheckerDark = 0.55;
// Unselected areas are shown desaturated and dimmed, so that the selected colours stand out.
constexpr double kUnselectedDim = 0.6;

double Luma(const host_sim::Rgba& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double Clamp01(double v) {
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}

}  // namespace

Picture BuildReviewSheet(const host_sim::Image& input, const host_sim::Image& selection,
                         const host_sim::Image& footage) {
    const int w = input.Width();
    const int h = input.Height();
    Picture sheet(2 * w, 2 * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const host_sim::Rgba in = NormalizedPixel(input, x, y);
            const double weight = Clamp01(NormalizedPixel(selection, x, y).r);
            const host_sim::Rgba out = NormalizedPixel(footage, x, y);

            sheet.Set(x, y, in.r, in.g, in.b);
            sheet.Set(w + x, y, weight, weight, weight);

            // The footage render is premultiplied by its alpha: composite it as such.
            const bool light = ((x / kCheckerSize) + (y / kCheckerSize)) % 2 == 0;
            const double checker = light ? kCheckerLight : kCheckerDark;
            const double cover = 1.0 - Clamp01(out.a);
            sheet.Set(x, h + y, out.r + checker * cover, out.g + checker * cover,
                      out.b + checker * cover);

            const double grey = Clamp01(Luma(in)) * kUnselectedDim;
            sheet.Set(w + x, h + y, grey + (Clamp01(in.r) - grey) * weight,
                      grey + (Clamp01(in.g) - grey) * weight,
                      grey + (Clamp01(in.b) - grey) * weight);
        }
    }
    return sheet;
}

}  // namespace chromasift_cli
