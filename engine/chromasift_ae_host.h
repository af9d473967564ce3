#pragma once
// The effect as After Effects and Premiere Pro see it: the six render operations, one routine
// instantiated per pixel format.

#include <cstdint>
#include <string>

#include "engine/chromasift_host.h"
#include "engine/range_selection_settings.h"
#include "framework/image_buffer.h"
#include "framework/layer_image_map.h"
#include "host_ae/after_effects_host.h"

class Chromasift_Ae_Host : public Chromasift_Host<AfterEffectsHost> {
public:
    Chromasift_Ae_Host(std::string name, std::string category, std::string description,
                       std::int32_t major_version, std::int32_t minor_version,
                       std::int32_t bug_fix_version);

    PF_Err RenderARGB8(const ImageBuffer& input, const ImageBuffer& output,
                       const LayerImageMap& layers) override;
    PF_Err RenderARGB16(const ImageBuffer& input, const ImageBuffer& output,
                        const LayerImageMap& layers) override;
    PF_Err RenderARGBFloat(const ImageBuffer& input, const ImageBuffer& output,
                           const LayerImageMap& layers) override;
    PF_Err RenderBGRA8(const ImageBuffer& input, const ImageBuffer& output,
                       const LayerImageMap& layers) override;
    PF_Err RenderBGRA16(const ImageBuffer& input, const ImageBuffer& output,
                        const LayerImageMap& layers) override;
    PF_Err RenderBGRAFloat(const ImageBuffer& input, const ImageBuffer& output,
                           const LayerImageMap& layers) override;

private:
    // The filter's settings from the current parameter values, read from the host once per
    // render, before any row runs.
    RangeSelectionSettings ReadSettings() const;

    template <class Array>
    PF_Err Render(const ImageBuffer& input, const ImageBuffer& output, const LayerImageMap& layers);
};
