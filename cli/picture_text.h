#pragma once
// Text on the tool's pictures, rendered by the image library in the pictures' font. Only ASCII
// is drawn: OpenImageIO 2.4 decodes UTF-8 wrongly (it keeps only the last byte's bits), so any
// other character becomes '?' rather than a wrong one.

#include <string>
#include <string_view>
#include <vector>

#include "cli/picture.h"
#include "cli/picture_font.h"

namespace chromasift_cli {

struct TextStyle {
    int size = 14;  // pixels per em
    FontWeight weight = FontWeight::kRegular;
    double r = 0.9;
    double g = 0.9;
    double b = 0.9;
};

enum class TextAlign { kLeft, kCenter, kRight };

// One line with its baseline at `baseline`; x is its left end, middle or right end. Text that
// runs past the picture's edge is cut there. Throws CliError when the font cannot be used.
void DrawText(Picture& picture, int x, int baseline, std::string_view text, const TextStyle& style,
              TextAlign align = TextAlign::kLeft);

// The width in pixels that DrawText covers with this text.
int TextWidth(std::string_view text, const TextStyle& style);

// The text broken at spaces into lines no wider than `width` (a longer word keeps a line of its
// own).
std::vector<std::string> WrapText(std::string_view text, int width, const TextStyle& style);

}  // namespace chromasift_cli
