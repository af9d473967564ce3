// The first half of a smart render: which part of the input and of each layer parameter the
// effect reads, and which part of the output it produces. The placement of every layer travels
// to the smart render of the same frame as the pre-render data, in the module's memory.

#include <string>

#include "host_ae/after_effects_host.h"
#include "host_ae/host_values.h"
#include "host_ae/pre_render_data.h"
#include "host_ae/render_rect.h"

namespace {

constexpr PF_ParamIndex kInputIndex = 0;
constexpr A_long kInputCheckoutId = 0;
constexpr A_long kInputBoundsCheckoutId = 9999;
// A layer parameter of host index k is checked out under id k, its bounds under k + this.
constexpr A_long kLayerBoundsCheckoutIdOffset = 10000;
// How far the region hook may widen the input's region beyond the requested rectangle.
constexpr A_long kInputRegionMargin = 100;

// Where a layer of the given size lands when it is centred in the input image, per axis.
A_long CentringOffset(A_long in_data_size, double downsample, A_long layer_size) {
    const A_long scaled =
        host_values::TruncateOr(static_cast<double>(in_data_size) * downsample, 0);
    return host_values::TruncateOr(
        (static_cast<double>(scaled) - static_cast<double>(layer_size)) * 0.5, 0);
}

}  // namespace

PF_Err AfterEffectsHost::SmartPreRender(PF_InData* in_data, PF_OutData*, PF_PreRenderExtra* extra) {
    using namespace render_rect;

    A_long layer_count = 0;
    while (layer_count < kMaxLayerCheckoutRecords && GetLayerParameter(layer_count) > 0) {
        ++layer_count;
    }

    PF_RenderRequest request = extra->input->output_request;
    request.field = PF_Field_FRAME;
    request.channel_mask = PF_ChannelMask_ARGB;
    request.preserve_rgb_of_zero_alpha = true;
    const PF_LRect requested = request.rect;
    PF_LRect result = request.rect;

    const A_long what_time = host_values::FrameTime(GetCurrentFrame(GetSourceName()), *in_data);
    const double downsample_x = host_values::RatioOrNumerator(in_data->downsample_x);
    const double downsample_y = host_values::RatioOrNumerator(in_data->downsample_y);
    const VentaroScale scale{host_values::RatioOrNumerator(in_data->pixel_aspect_ratio),
                             downsample_x, downsample_y};
    const auto checkout_layer = extra->cb->checkout_layer;
    PF_Err err = PF_Err_NONE;

    // The region hook may widen what the effect reads of its input; then the input's bounds are
    // asked first and the hook sees them.
    VentaroRect needed = ToVentaro(result);
    AdjustRegion(GetSourceName(), needed, ToVentaro(Grown(result, kInputRegionMargin)), scale,
                 scale, scale);
    if (needed != ToVentaro(result)) {
        PF_CheckoutResult bounds{};
        err = checkout_layer(in_data->effect_ref, kInputIndex, kInputBoundsCheckoutId, &request,
                             what_time, in_data->time_step, in_data->time_scale, &bounds);
        if (err == PF_Err_NONE) {
            Limit(result, bounds.max_result_rect);
            needed = ToVentaro(result);
            AdjustRegion(GetSourceName(), needed, ToVentaro(bounds.max_result_rect), scale, scale,
                         scale);
        }
    }
    PF_CheckoutResult input{};
    if (err == PF_Err_NONE) {
        request.rect = FromVentaro(needed);
        err = checkout_layer(in_data->effect_ref, kInputIndex, kInputCheckoutId, &request,
                             what_time, in_data->time_step, in_data->time_scale, &input);
    }
    if (err != PF_Err_NONE) {
        return err;
    }
    Limit(result, input.max_result_rect);
    PF_LRect max_result = input.max_result_rect;

    if (layer_count > 0) {
        PreRenderData* data = CreatePreRenderData(layer_count);
        if (data == nullptr) {
            return PF_Err_OUT_OF_MEMORY;
        }
        // The host calls the release function once it no longer needs the records.
        extra->output->pre_render_data = data;
        extra->output->delete_pre_render_data_func = DeletePreRenderData;
        LayerCheckoutRecord* records = data->records.get();
        std::string key;
        for (A_long j = 0; j < layer_count && err == PF_Err_NONE; ++j) {
            const PF_ParamIndex k = GetLayerParameter(j, &key);
            if (k < 0) {
                break;
            }
            PF_RenderRequest bounds_request = request;
            bounds_request.rect = PF_LRect{0, 0, 0, 0};
            PF_CheckoutResult layer{};
            err = checkout_layer(in_data->effect_ref, k, k + kLayerBoundsCheckoutIdOffset,
                                 &bounds_request, in_data->current_time, in_data->time_step,
                                 in_data->time_scale, &layer);
            if (err != PF_Err_NONE) {
                break;
            }
            const PF_LRect& extent = layer.max_result_rect;
            const A_long width = Width(extent);
            const A_long height = Height(extent);
            const double layer_aspect_ratio = host_values::RatioOrOne(layer.par);
            const A_long ox = CentringOffset(in_data->width, downsample_x, width);
            const A_long oy = CentringOffset(in_data->height, downsample_y, height);
            const PF_LRect placed = Moved(extent, ox, oy);

            VentaroRect layer_needed = ToVentaro(result);
            AdjustRegion(key, layer_needed, ToVentaro(placed), scale, scale,
                         VentaroScale{layer_aspect_ratio, downsample_x, downsample_y});
            PF_LRect layer_rect = FromVentaro(layer_needed);
            Limit(layer_rect, placed);

            LayerCheckoutRecord& record = records[j];
            record.valid = !IsEmpty(extent);
            record.x = layer_rect.left;
            record.y = layer_rect.top;
            record.full_width = width;
            record.full_height = height;
            record.pixel_aspect_ratio = layer_aspect_ratio;

            // The layer is asked for in its own coordinates.
            PF_RenderRequest layer_request = request;
            layer_request.rect = Moved(layer_rect, -std::int64_t{ox}, -std::int64_t{oy});
            PF_CheckoutResult pixels{};
            err = checkout_layer(in_data->effect_ref, k, k, &layer_request, in_data->current_time,
                                 in_data->time_step, in_data->time_scale, &pixels);
        }
        if (err != PF_Err_NONE) {
            // No smart render follows a failed pre-render: release the records now.
            extra->output->pre_render_data = nullptr;
            extra->output->delete_pre_render_data_func = nullptr;
            DeletePreRenderData(data);
            return err;
        }
    }

    const PF_LRect input_max_result = max_result;
    if (!IsEmpty(result)) {
        VentaroRect region = ToVentaro(result);
        AdjustRegion(GetOutputName(), region, ToVentaro(input_max_result), scale, scale, scale);
        result = FromVentaro(region);
    }
    VentaroRect max_region = ToVentaro(max_result);
    AdjustRegion(GetOutputName(), max_region, ToVentaro(input_max_result), scale, scale, scale);
    max_result = FromVentaro(max_region);

    PF_PreRenderOutput* output = extra->output;
    output->max_result_rect = max_result;
    if (ReachesOutside(result, requested)) {
        output->flags = PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS;
    }
    output->solid = false;
    Limit(result, max_result);
    output->result_rect = result;
    return PF_Err_NONE;
}
