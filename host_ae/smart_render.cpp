// The second half of a smart render: the pixels of the input, the output and the layer
// parameters, checked out under the ids of the pre-render, then the render operation of the
// announced bit depth.

#include <optional>

#include "host_ae/after_effects_host.h"
#include "host_ae/host_pixel_formats.h"
#include "host_ae/pre_render_data.h"

namespace {

constexpr A_long kInputCheckoutId = 0;

// (numerator x size) / denominator in unsigned 32-bit arithmetic, as the host defines the full
// size of a downsampled layer; a denominator of 0 counts as 1.
A_long FullSize(const PF_RationalScale& downsample, A_long size) {
    const A_u_long denominator = downsample.den == 0 ? 1u : downsample.den;
    return static_cast<A_long>(static_cast<A_u_long>(downsample.num) * static_cast<A_u_long>(size) /
                               denominator);
}

}  // namespace

PF_Err AfterEffectsHost::SmartRender(PF_InData* in_data, PF_OutData*, PF_SmartRenderExtra* extra) {
    const PF_SmartRenderCallbacks* cb = extra->cb;
    // A depth the effect cannot render, or no input to render from, is the host's mistake, not
    // a frame rendered: it is answered as one, with the output untouched.
    const std::optional<PixelFormatIndex> format = SmartRenderFormat(extra->input->bitdepth);
    if (!format.has_value()) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }

    PF_EffectWorld* input_world = nullptr;
    PF_Err err = cb->checkout_layer_pixels(in_data->effect_ref, kInputCheckoutId, &input_world);
    if (err != PF_Err_NONE) {
        return err;
    }
    if (input_world == nullptr) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    LayerCheckoutRecord input;
    input.valid = true;
    input.x = input_world->origin_x;
    input.y = input_world->origin_y;
    input.full_width = FullSize(in_data->downsample_x, in_data->width);
    input.full_height = FullSize(in_data->downsample_y, in_data->height);
    input.layer = input_world;

    PF_EffectWorld* output_world = nullptr;
    err = cb->checkout_output(in_data->effect_ref, &output_world);
    if (err != PF_Err_NONE || output_world == nullptr) {
        return err;
    }

    // A layer the host has no pixels for is seen as this empty one, at the origin.
    PF_LayerDef empty_layer{};

    A_long layer_count = 0;
    while (layer_count < kMaxLayerCheckoutRecords && GetLayerParameter(layer_count) >= 0) {
        ++layer_count;
    }
    const PreRenderData* data = static_cast<const PreRenderData*>(extra->input->pre_render_data);
    if ((data == nullptr ? 0 : data->count) != layer_count) {
        // Not the records of this effect's pre-render.
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    LayerCheckoutRecord* records = layer_count > 0 ? data->records.get() : nullptr;
    for (A_long j = 0; j < layer_count; ++j) {
        const PF_ParamIndex k = GetLayerParameter(j);
        PF_EffectWorld* world = nullptr;
        err = cb->checkout_layer_pixels(in_data->effect_ref, k, &world);
        if (err != PF_Err_NONE) {
            return err;
        }
        records[j].layer = world;
        if (world == nullptr) {
            records[j].layer = &empty_layer;
            records[j].x = 0;
            records[j].y = 0;
        }
    }

    return RunRenderOperation(PixelFormat(*format), input, output_world, records);
}
