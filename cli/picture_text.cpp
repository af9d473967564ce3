/*
 * Draws, measures and wraps single-line text on a picture through OpenImageIO. DrawText and
 * TextWidth both pass the text through Drawable first and use the same font file and size, so a
 * measured width belongs to the characters that are really drawn. WrapText builds its lines by
 * asking TextWidth about each longer candidate.
 */
#include "cli/picture_text.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>

#include <array>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

// A byte of a multi-byte character, or a control character, cannot be drawn as it is.
std::string Drawable(std::string_view text) {
    std::string drawable;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // An e with an acute accent, bytes C3 A9, gives a single '?'. A continuation byte without
        // a lead byte also starts a '?' of its own.
        if (byte >= 0x80) {
            // One '?' per character: skip its continuation bytes.
            while (i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
            drawable += '?';
        } else {
            // Tabs, line breaks and DEL become blanks, so the text stays on one line.
            drawable += byte < 0x20 || byte == 0x7F ? ' ' : char(byte);
        }
    }
    return drawable;
}

OIIO::ImageBufAlgo::TextAlignX AlignOf(TextAlign align) {
    switch (align) {
        case TextAlign::kCenter:
            return OIIO::ImageBufAlgo::TextAlignX::Center;
        case TextAlign::kRight:
            return OIIO::ImageBufAlgo::TextAlignX::Right;
        case TextAlign::kLeft:
            break;
    }
    return OIIO::ImageBufAlgo::TextAlignX::Left;
}

}  // namespace

void DrawText(Picture& picture, int x, int baseline, std::string_view text, const TextStyle& style,
              TextAlign align) {
    const std::string drawable = Drawable(text);
    // Blank text has nothing to draw, and a picture without pixels has no buffer to lend.
    if (drawable.find_first_not_of(' ') == std::string::npos || picture.width == 0 ||
        picture.height == 0) {
        return;
    }
    // The picture's own pixels, lent to the library: the text is composited over them.
    OIIO::ImageBuf canvas(OIIO::ImageSpec(picture.width, picture.height, 4, OIIO::TypeDesc::UINT8),
                          picture.rgba.data());
    // Four values for the canvas's four channels; text is drawn fully opaque.
    const std::array<float, 4> colour = {float(style.r), float(style.g), float(style.b), 1.0f};
    if (!OIIO::ImageBufAlgo::render_text(canvas, x, baseline, drawable, style.size,
                                         PictureFontFile(style.weight), colour, AlignOf(align))) {
        throw CliError("cannot draw text with the font '" + PictureFontFile(style.weight) +
                       "': " + canvas.geterror());
    }
}

int TextWidth(std::string_view text, const TextStyle& style) {
    const std::string drawable = Drawable(text);
    if (drawable.empty()) {
        return 0;
    }
    const OIIO::ROI extent =
        OIIO::ImageBufAlgo::text_size(drawable, style.size, PictureFontFile(style.weight));
    // An undefined region is how text_size reports failure; its width would mean nothing.
    if (!extent.defined()) {
        throw CliError("cannot measure text with the font '" + PictureFontFile(style.weight) + "'");
    }
    return extent.width();
}

// Greedy: each word joins the current line if the result still fits. Runs of spaces collapse to
// one, and empty or blank text gives no lines.
std::vector<std::string> WrapText(std::string_view text, int width, const TextStyle& style) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        // After the last word this lies one past the end of the text, which ends the loop.
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        const std::string longer =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // The first word of a line is taken unmeasured, so an overlong word gets its line and no
        // empty line is ever pushed. The whole candidate is measured, so the joining space counts.
        if (line.empty() || TextWidth(longer, style) <= width) {
            line = longer;
        } else {
            lines.push_back(line);
            line = std::string(word);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace chromasift_cli
