/*
 * Writes the text forms of the two colour layouts, as channel positions and without a line break.
 */
#include "framework/color_format.h"

void RGBFormat::Describe(std::ostream& out) const {
    out << "    ColorFormat RGBA (" << red_ << "," << green_ << "," << blue_ << "," << alpha_
        << ")";
}

void GrayscaleFormat::Describe(std::ostream& out) const {
    out << "    ColorFormat Grayscale (" << channel_ << ")";
}
