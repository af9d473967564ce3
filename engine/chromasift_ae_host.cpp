/*
 * Turns one render call into one filter run: the host's buffers become typed views, the parameter
 * values become plain settings, and a filter built on both processes the rows. The six
 * format-specific operations differ only in the pixel array type they pass to the shared Render
 * template, so a change there reaches every bit depth and channel order. Settings are read before
 * Run starts, and the rows then work from the filter's own copy.
 */
#include "engine/chromasift_ae_host.h"

#include <utility>

#include "engine/hsl_range_selection_filter.h"
#include "engine/pixel_formats.h"

namespace {

constexpr double kPerChannelUnit = 0.00392156862745098;   // 1/255 of the channel's full scale
constexpr double kTurnsPerDegree = 0.002777777777777778;  // 1/360

// The progress of a render is spread over four passes, of which the filter is the first.
constexpr std::uint32_t kProgressPhase = 0;
// For 100 rows, the last one reports 99 of 400, so this pass ends just below a quarter.
constexpr std::uint32_t kProgressPhaseCount = 4;

template <class Array>
Array ToPixelArray(const ImageBuffer& image) {
    // Only the geometry and the address are copied, so writes through the output view land in the
    // host's buffer. The valid flag is not carried over; Render has to act on it before
    // converting.
    Array array;
    array.width = image.width;
    array.height = image.height;
    array.row_stride = image.row_bytes;
    array.origin_x = image.origin_x;
    array.origin_y = image.origin_y;
    array.data = image.data;
    return array;
}

}  // namespace

Chromasift_Ae_Host::Chromasift_Ae_Host(std::string name, std::string category,
                                       std::string description, std::int32_t major_version,
                                       std::int32_t minor_version, std::int32_t bug_fix_version)
    : Chromasift_Host<AfterEffectsHost>(std::move(name), std::move(category),
                                        std::move(description), major_version, minor_version,
                                        bug_fix_version) {}

RangeSelectionSettings Chromasift_Ae_Host::ReadSettings() const {
    RangeSelectionSettings settings;
    settings.selection_only = Show().GetValue() == kShowSelectionOnly;
    settings.hue_start = Hue().start.GetValue() * kPerChannelUnit;
    settings.hue_end = Hue().end.GetValue() * kPerChannelUnit;
    // Climax and soften stay unscaled: they are a position within the range and an exponent, not
    // channel levels.
    settings.hue_climax = Hue().climax.GetValue();
    settings.hue_soften = Hue().soften.GetValue();
    settings.saturation_start = Saturation().start.GetValue() * kPerChannelUnit;
    settings.saturation_end = Saturation().end.GetValue() * kPerChannelUnit;
    settings.saturation_climax = Saturation().climax.GetValue();
    settings.saturation_soften = Saturation().soften.GetValue();
    settings.lightness_start = Lightness().start.GetValue() * kPerChannelUnit;
    settings.lightness_end = Lightness().end.GetValue() * kPerChannelUnit;
    settings.lightness_climax = Lightness().climax.GetValue();
    settings.lightness_soften = Lightness().soften.GetValue();
    // All three offsets are angles, even for saturation and lightness: 90 degrees becomes 0.25.
    settings.hue_offset = Hue().offset.GetValue() * kTurnsPerDegree;
    settings.saturation_offset = Saturation().offset.GetValue() * kTurnsPerDegree;
    settings.lightness_offset = Lightness().offset.GetValue() * kTurnsPerDegree;
    return settings;
}

template <class Array>
PF_Err Chromasift_Ae_Host::Render(const ImageBuffer& input, const ImageBuffer& output,
                                  const LayerImageMap& layers) {
    // Without a layer (none chosen, or one without pixels at all) the input's colours decide. A
    // layer the host lends no pixels of here, because it does not reach the region rendered,
    // covers nothing and selects nothing, exactly as in a render of the whole frame.
    const ImageBuffer alternative = layers.Lookup(kAlternativeLayerName);
    // The flag alone decides, so a valid image of zero size is still the source; the filter then
    // finds no covered column and passes its kernel a null selection.
    const bool use_alternative = alternative.valid;
    const ImageBuffer& selection_source = use_alternative ? alternative : input;

    // The filter copies the views and settings, so these temporaries may die with the statement;
    // this host is only borrowed and outlives the local filter.
    HslRangeSelectionFilter<Array> filter(this, ToPixelArray<Array>(input),
                                          ToPixelArray<Array>(output),
                                          ToPixelArray<Array>(selection_source), ReadSettings());
    return static_cast<PF_Err>(filter.Run(kProgressPhase, kProgressPhaseCount));
}

// Each operation must name the array type that matches the buffer's real format: the address
// travels untyped, and nothing checks it at run time.
PF_Err Chromasift_Ae_Host::RenderARGB8(const ImageBuffer& input, const ImageBuffer& output,
                                       const LayerImageMap& layers) {
    return Render<PixelArrayARGB8>(input, output, layers);
}

PF_Err Chromasift_Ae_Host::RenderARGB16(const ImageBuffer& input, const ImageBuffer& output,
                                        const LayerImageMap& layers) {
    return Render<PixelArrayARGB16>(input, output, layers);
}

PF_Err Chromasift_Ae_Host::RenderARGBFloat(const ImageBuffer& input, const ImageBuffer& output,
                                           const LayerImageMap& layers) {
    return Render<PixelArrayARGBFloat>(input, output, layers);
}

PF_Err Chromasift_Ae_Host::RenderBGRA8(const ImageBuffer& input, const ImageBuffer& output,
                                       const LayerImageMap& layers) {
    return Render<PixelArrayBGRA8>(input, output, layers);
}

PF_Err Chromasift_Ae_Host::RenderBGRA16(const ImageBuffer& input, const ImageBuffer& output,
                                        const LayerImageMap& layers) {
    return Render<PixelArrayBGRA16>(input, output, layers);
}

PF_Err Chromasift_Ae_Host::RenderBGRAFloat(const ImageBuffer& input, const ImageBuffer& output,
                                           const LayerImageMap& layers) {
    return Render<PixelArrayBGRAFloat>(input, output, layers);
}
