#pragma once
// Where everything sits on a review sheet. Each of the four panels shows the frame at one
// scale: frames larger than 960 x 540 are shrunk to fit that box (a 4K or HD frame becomes
// 960 x 540, the sheet about 1960 wide), small frames are enlarged by a whole factor (pixels
// stay square blocks) up to 8x while they stay within 320 x 540; anything between is shown
// as it is. A panel is at least wide enough for its label. Each panel has a label strip above
// it; the caption runs across the bottom.

#include <array>

namespace chromasift_cli {

struct SheetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ReviewSheetLayout {
    static constexpr int kFitWidth = 960;
    static constexpr int kFitHeight = 540;
    static constexpr int kEnlargeUpTo = 320;
    static constexpr int kMaxEnlargement = 8;
    static constexpr int kMinPanelWidth = 240;
    static constexpr int kMargin = 12;
    static constexpr int kLabelHeight = 26;
    static constexpr int kCaptionLineHeight = 20;

    // Everything but the caption's height, which PlaceCaption adds.
    ReviewSheetLayout(int frame_width, int frame_height);
    // Sets the caption's rectangle for this many lines and the sheet's height.
    void PlaceCaption(int lines);

    int width = 0;
    int height = 0;
    // The frame's size on the sheet; scale = image_width / frame width (1 when unscaled).
    int image_width = 0;
    int image_height = 0;
    double scale = 1.0;
    // A whole enlargement factor; 1 when the frame is shrunk or shown as it is.
    int enlargement = 1;
    // In the order input, selection, selected footage, highlight: the cell each panel owns
    // (the frame centred in it), the frame's pixels, the strip with the panel's name.
    std::array<SheetRect, 4> cells{};
    std::array<SheetRect, 4> images{};
    std::array<SheetRect, 4> labels{};
    SheetRect caption{};
};

}  // namespace chromasift_cli
