/*
 * Computes a sheet's rectangles from the frame's size alone. The constructor settles one image
 * size for the four panels, places each panel's label, cell and centred image, and ends with an
 * empty caption. PlaceCaption then works from the last cell, so it can be called again once the
 * number of caption lines is known.
 */
#include "cli/review_sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace chromasift_cli {

ReviewSheetLayout::ReviewSheetLayout(int frame_width, int frame_height) {
    const int w = std::max(frame_width, 1);
    const int h = std::max(frame_height, 1);
    if (w > kFitWidth || h > kFitHeight) {
        scale = std::min(double(kFitWidth) / w, double(kFitHeight) / h);
        // The lower limit of 1 keeps a very thin frame visible: 10000 x 1 gives scale 0.096, and
        // its height would otherwise round to 0.
        image_width = std::clamp(int(std::lround(w * scale)), 1, kFitWidth);
        image_height = std::clamp(int(std::lround(h * scale)), 1, kFitHeight);
    } else {
        // Integer division yields whole factors: 100 x 50 gives min(3, 10) = 3, so 300 x 150. A
        // frame 400 wide gives 320 / 400 = 0, which the clamp raises to 1.
        enlargement = std::clamp(std::min(kEnlargeUpTo / w, kFitHeight / h), 1, kMaxEnlargement);
        image_width = w * enlargement;
        image_height = h * enlargement;
        scale = enlargement;
    }
    const int cell_width = std::max(image_width, kMinPanelWidth);
    const int cell_height = image_height;
    width = 3 * kMargin + 2 * cell_width;
    for (int panel = 0; panel < 4; ++panel) {
        const int column = panel % 2;
        const int row = panel / 2;
        const int x = kMargin + column * (cell_width + kMargin);
        const int y = kMargin + row * (kLabelHeight + cell_height + kMargin);
        labels[std::size_t(panel)] = {x, y, cell_width, kLabelHeight};
        cells[std::size_t(panel)] = {x, y + kLabelHeight, cell_width, cell_height};
        images[std::size_t(panel)] = {x + (cell_width - image_width) / 2, y + kLabelHeight,
                                      image_width, image_height};
    }
    PlaceCaption(0);
}

void ReviewSheetLayout::PlaceCaption(int lines) {
    const SheetRect& last = cells[3];
    caption = {kMargin, last.y + last.height + kMargin, width - 2 * kMargin,
               std::max(lines, 0) * kCaptionLineHeight};
    // The margin above the caption already closes the sheet when there are no lines; a second one
    // is added only below text.
    height = caption.y + caption.height + (lines > 0 ? kMargin : 0);
}

}  // namespace chromasift_cli
