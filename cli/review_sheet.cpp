/*
 * Draws one picture that shows a frame's input, its selection, the selected footage and a
 * highlight side by side in a layout, with labels and a caption of the settings. The caption is
 * wrapped first, because its line count must be known to the layout before the sheet is allocated
 * with the layout's size. The panels then take their values pixel by pixel from one combined
 * source, which reads the frame directly or from a shrunk copy. The three images are read at the
 * same coordinates, so selection and footage must cover the input's size.
 */
#include "cli/review_sheet.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/effect_parameter_names.h"
#include "cli/parallel_rows.h"
#include "cli/picture_text.h"
#include "cli/settings_text.h"

namespace chromasift_cli {

namespace {

constexpr double kBackground = 0.15;
// In panel pixels, so the squares keep their size whatever scale the frame is shown at.
constexpr int kCheckerSize = 8;
constexpr double kCheckerLight = 0.8;
constexpr double kCheckerDark = 0.55;
// Unselected areas are shown desaturated and dimmed, so that the selected colours stand out.
constexpr double kUnselectedDim = 0.6;

// The panels' names in the layout's order; the longer ones say how to read a panel, where the
// panel is wide enough for them.
constexpr const char* kPanelNames[4] = {"Input", "Selection", "Selected footage", "Highlight"};
constexpr const char* kLongPanelNames[4] = {"Input", "Selection (matte)",
                                            "Selected footage over a checkerboard",
                                            "Highlight: the selection over the dimmed input"};

const TextStyle kLabelStyle{15, FontWeight::kBold, 0.92, 0.92, 0.92};
const TextStyle kCaptionStyle{14, FontWeight::kRegular, 0.8, 0.8, 0.8};
constexpr int kLabelBaseline = 18;
constexpr int kCaptionBaseline = 15;

// The order of the comparisons matters for float images: a NaN fails v > 0.0 and becomes 0, so it
// cannot reach the conversion to bytes.
double Clamp01(double v) {
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}

// Rec. 709 weights. They add up to 1, so a neutral grey keeps its value.
double Luma(double r, double g, double b) {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// What the panels are made of, per pixel, in display values 0..1: the input's colour, the
// selection's weight, the footage's premultiplied colour and alpha.
enum Source { kInR, kInG, kInB, kWeight, kOutR, kOutG, kOutB, kOutA, kSources };
using SourcePixel = std::array<float, kSources>;

// The selection is a grey picture here: only its red channel is read, as the weight. Float values
// outside 0..1 are cut off, not scaled.
SourcePixel SourceAt(const host_sim::Image& input, const host_sim::Image& selection,
                     const host_sim::Image& footage, int x, int y) {
    const host_sim::Rgba in = NormalizedPixel(input, x, y);
    const host_sim::Rgba out = NormalizedPixel(footage, x, y);
    return {float(Clamp01(in.r)),  float(Clamp01(in.g)),
            float(Clamp01(in.b)),  float(Clamp01(NormalizedPixel(selection, x, y).r)),
            float(Clamp01(out.r)), float(Clamp01(out.g)),
            float(Clamp01(out.b)), float(Clamp01(out.a))};
}

// The sources at the panels' size: read from the frame where it is shown whole or enlarged,
// filtered down by the image library where it is shrunk.
class ScaledSources {
public:
    ScaledSources(const host_sim::Image& input, const host_sim::Image& selection,
                  const host_sim::Image& footage, const ReviewSheetLayout& layout)
        : input_(input), selection_(selection), footage_(footage), layout_(layout) {
        // Leaves shrunk_ uninitialized, which is how At knows to read the frame itself.
        if (layout.scale >= 1.0) {
            return;
        }
        // 8 bits a channel are what the sheet shows; the frame-sized copy stays small. Rows are
        // converted in parallel, each band of rows by one thread.
        OIIO::ImageBuf frame(
            OIIO::ImageSpec(input.Width(), input.Height(), kSources, OIIO::TypeDesc::UINT8));
        auto* values = static_cast<std::uint8_t*>(frame.localpixels());
        ParallelRows(input.Height(), [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                for (int x = 0; x < input.Width(); ++x) {
                    const SourcePixel pixel = SourceAt(input, selection, footage, x, y);
                    // The eight sources of a pixel lie next to each other: in a frame 100 wide,
                    // pixel (2, 1) starts at (100 + 2) * 8 = 816. The sum is built in size_t
                    // because a large frame's offset could overflow an int.
                    std::uint8_t* to =
                        values +
                        (std::size_t(y) * std::size_t(input.Width()) + std::size_t(x)) * kSources;
                    for (int c = 0; c < kSources; ++c) {
                        // Adding 0.5 rounds to the nearest value instead of down: 0.5 gives 127.5
                        // + 0.5 = 128. The sources are already within 0..1, so the highest result
                        // is 255.5, which is cut to 255 and fits the byte.
                        to[c] = std::uint8_t(pixel[std::size_t(c)] * 255.0f + 0.5f);
                    }
                }
            }
        });
        // Float keeps the averages from being rounded a second time. Colour and alpha may be
        // averaged separately because the footage colour is premultiplied; transparent pixels add
        // no colour of their own.
        shrunk_.reset(OIIO::ImageSpec(layout.image_width, layout.image_height, kSources,
                                      OIIO::TypeDesc::FLOAT));
        // An average over each panel pixel's area: no filter ringing round hard matte edges.
        if (!OIIO::ImageBufAlgo::resize(shrunk_, frame, "box")) {
            throw CliError("cannot scale the review sheet's panels: " + shrunk_.geterror());
        }
    }

    // Takes panel coordinates, not frame coordinates. When enlarged 3x, the integer division maps
    // panel columns 0 to 2 to frame column 0 and columns 3 to 5 to column 1, so pixels appear as
    // hard-edged blocks.
    SourcePixel At(int x, int y) const {
        if (shrunk_.initialized()) {
            const float* pixel =
                static_cast<const float*>(shrunk_.localpixels()) +
                (std::size_t(y) * std::size_t(layout_.image_width) + std::size_t(x)) * kSources;
            SourcePixel values;
            std::copy(pixel, pixel + kSources, values.begin());
            return values;
        }
        return SourceAt(input_, selection_, footage_, x / layout_.enlargement,
                        y / layout_.enlargement);
    }

private:
    // The images and the layout are held by reference and read again on each call of At, so they
    // must outlive this object.
    const host_sim::Image& input_;
    const host_sim::Image& selection_;
    const host_sim::Image& footage_;
    const ReviewSheetLayout& layout_;
    OIIO::ImageBuf shrunk_;
};

// The four panels have the same size, so one pass fetches each source pixel once and sets it in
// all of them, each at its own offset in the sheet.
void DrawPanels(Picture& sheet, const ReviewSheetLayout& layout, const ScaledSources& sources) {
    const std::array<SheetRect, 4>& at = layout.images;
    for (int y = 0; y < layout.image_height; ++y) {
        for (int x = 0; x < layout.image_width; ++x) {
            SourcePixel p = sources.At(x, y);
            for (float& value : p) {
                value = float(Clamp01(value));  // filters may ring past 0 and 1
            }
            const double weight = p[kWeight];
            sheet.Set(at[0].x + x, at[0].y + y, p[kInR], p[kInG], p[kInB]);
            sheet.Set(at[1].x + x, at[1].y + y, weight, weight, weight);

            // The footage render is premultiplied by its alpha: composite it as such.
            const bool light = ((x / kCheckerSize) + (y / kCheckerSize)) % 2 == 0;
            // The part of the checkerboard that shows through. At alpha 0.25 a light square adds
            // 0.8 * 0.75 = 0.6 to the footage colour; at alpha 1 it adds nothing. Multiplying the
            // colour by alpha again would darken soft edges.
            const double cover = (light ? kCheckerLight : kCheckerDark) * (1.0 - p[kOutA]);
            sheet.Set(at[2].x + x, at[2].y + y, p[kOutR] + cover, p[kOutG] + cover,
                      p[kOutB] + cover);

            // Blends from a dimmed grey at weight 0 to the untouched input colour at weight 1.
            // Pure red has the grey 0.2126 * 0.6, about 0.128, so at weight 0.5 its red channel
            // becomes 0.128 + 0.872 * 0.5 = 0.564 and the other two 0.064.
            const double grey = Luma(p[kInR], p[kInG], p[kInB]) * kUnselectedDim;
            sheet.Set(at[3].x + x, at[3].y + y, grey + (p[kInR] - grey) * weight,
                      grey + (p[kInG] - grey) * weight, grey + (p[kInB] - grey) * weight);
        }
    }
}

void DrawLabels(Picture& sheet, const ReviewSheetLayout& layout) {
    for (std::size_t panel = 0; panel < 4; ++panel) {
        const SheetRect& strip = layout.labels[panel];
        // The long name is used only if its measured width fits the strip. The short name is the
        // last resort and is drawn without a further check.
        const char* name = TextWidth(kLongPanelNames[panel], kLabelStyle) <= strip.width
                               ? kLongPanelNames[panel]
                               : kPanelNames[panel];
        const int baseline = strip.y + kLabelBaseline;
        // A strip can be wider than the image it belongs to. The name is then centred in the
        // strip; otherwise it starts at the strip's left edge.
        if (layout.image_width < strip.width) {
            DrawText(sheet, strip.x + strip.width / 2, baseline, name, kLabelStyle,
                     TextAlign::kCenter);
        } else {
            DrawText(sheet, strip.x, baseline, name, kLabelStyle);
        }
    }
}

// Enlargement is looked at before the scale, so "full size" is reported only when neither
// enlarging nor shrinking applies.
std::string FrameLine(const host_sim::Image& input, const ReviewSheetLayout& layout) {
    std::string line = "Frame " + std::to_string(input.Width()) + " x " +
                       std::to_string(input.Height()) + " (" +
                       host_sim::PixelFormatName(input.Format()) + "), ";
    if (layout.enlargement > 1) {
        return line + "shown enlarged " + std::to_string(layout.enlargement) + "x";
    }
    if (layout.scale < 1.0) {
        return line + "shown at " + ShortNumber(layout.scale * 100.0) + "%";
    }
    return line + "shown at full size";
}

}  // namespace

Picture BuildReviewSheet(const host_sim::Image& input, const host_sim::Image& selection,
                         const host_sim::Image& footage, const host_sim::ParameterValues& values) {
    ReviewSheetLayout layout(input.Width(), input.Height());
    std::vector<std::string> caption;
    const bool float_world = input.Format().depth == host_sim::ChannelDepth::kFloat;
    std::vector<std::string> settings = {FrameLine(input, layout)};
    for (const int channel : {kHueChannel, kSaturationChannel, kLightnessChannel}) {
        const std::string summary = ChannelSummary(values, channel, float_world);
        // A channel whose summary is empty gets no caption line.
        if (!summary.empty()) {
            settings.push_back(ChannelTitle(channel) + ": " + summary);
        }
    }
    settings.push_back(NonDefaultOptions(values));
    for (const std::string& line : settings) {
        for (std::string& part : WrapText(line, layout.caption.width, kCaptionStyle)) {
            caption.push_back(std::move(part));
        }
    }
    // Counts lines after wrapping, not settings, since one long setting can take several. It has
    // to precede the Picture below, which takes its size from the layout.
    layout.PlaceCaption(int(caption.size()));

    Picture sheet(layout.width, layout.height);
    sheet.FillRect(0, 0, sheet.width, sheet.height, kBackground, kBackground, kBackground);
    // An input without pixels still yields a sheet with labels and caption. The temporary
    // ScaledSources lives until DrawPanels returns, which is as long as it is needed.
    if (input.Width() > 0 && input.Height() > 0) {
        DrawPanels(sheet, layout, ScaledSources(input, selection, footage, layout));
    }
    DrawLabels(sheet, layout);
    for (std::size_t line = 0; line < caption.size(); ++line) {
        // The vertical position is a text baseline, not the top of the line: the first line sits
        // 15 pixels below the caption's top, and each further one a line height lower.
        DrawText(
            sheet, layout.caption.x,
            layout.caption.y + int(line) * ReviewSheetLayout::kCaptionLineHeight + kCaptionBaseline,
            caption[line], kCaptionStyle);
    }
    return sheet;
}

}  // namespace chromasift_cli
