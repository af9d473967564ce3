// The render of hosts that do not render smartly (Premiere Pro, and hosts the effect has not
// announced smart rendering to): the input comes in the parameter array, the layer parameters
// are checked out here and centred on the output, and the pixel format is asked of Premiere Pro
// or read from the worlds' depth flag.

#include <cstdint>
#include <optional>

#include "host_ae/after_effects_host.h"
#include "host_ae/host_pixel_formats.h"
#include "host_ae/host_values.h"
#include "host_ae/suite_cache.h"

namespace {

constexpr PF_ParamIndex kInputIndex = 0;

// Checks in, on every way out of the render, what the render checked out: the input taken again
// at another time, then every layer parameter in order.
class LegacyCheckouts {
public:
    explicit LegacyCheckouts(const PF_InData& in_data) : in_data_(in_data) {}
    ~LegacyCheckouts() {
        if (input_ != nullptr) {
            in_data_.inter.checkin_param(in_data_.effect_ref, input_);
        }
        for (std::int32_t j = 0; j < layer_count_; ++j) {
            in_data_.inter.checkin_param(in_data_.effect_ref, &layers_[j]);
        }
    }
    LegacyCheckouts(const LegacyCheckouts&) = delete;
    LegacyCheckouts& operator=(const LegacyCheckouts&) = delete;

    PF_ParamDef* InputRecord() { return &input_record_; }
    void InputCheckedOut() { input_ = &input_record_; }
    // The record the next layer parameter is checked out into; null when all are in use.
    PF_ParamDef* NextLayerRecord() {
        return layer_count_ < kMaxLayerCheckoutRecords ? &layers_[layer_count_] : nullptr;
    }
    PF_ParamDef* LayerCheckedOut() { return &layers_[layer_count_++]; }

private:
    const PF_InData& in_data_;
    PF_ParamDef input_record_{};
    PF_ParamDef* input_ = nullptr;
    PF_ParamDef layers_[kMaxLayerCheckoutRecords]{};
    std::int32_t layer_count_ = 0;
};

bool IsDeep(const PF_LayerDef& world) {
    return (world.world_flags & PF_WorldFlag_DEEP) != 0;
}

}  // namespace

PF_Err AfterEffectsHost::LegacyRender(PF_InData* in_data, PF_OutData*, PF_ParamDef* params[],
                                      PF_LayerDef* output) {
    LayerCheckoutRecord records[kMaxLayerCheckoutRecords];
    LegacyCheckouts checkouts(*in_data);

    LayerCheckoutRecord input;
    input.valid = true;
    input.layer = &params[kInputIndex]->u.ld;
    input.full_width = input.layer->width;
    input.full_height = input.layer->height;
    input.x = in_data->output_origin_x;
    input.y = in_data->output_origin_y;

    PF_Err err = PF_Err_NONE;
    const A_long what_time = host_values::FrameTime(GetCurrentFrame(GetSourceName()), *in_data);
    if (what_time != in_data->current_time) {
        PF_ParamDef* retaken = checkouts.InputRecord();
        err = in_data->inter.checkout_param(in_data->effect_ref, kInputIndex, what_time,
                                            in_data->time_step, in_data->time_scale, retaken);
        if (err == PF_Err_NONE) {
            checkouts.InputCheckedOut();
            input.layer = &retaken->u.ld;
            input.full_width = input.layer->width;
            input.full_height = input.layer->height;
        }
    }

    const double in_data_aspect_ratio = host_values::RatioOrNumerator(in_data->pixel_aspect_ratio);
    for (std::int32_t j = 0; err == PF_Err_NONE && j < kMaxLayerCheckoutRecords; ++j) {
        const PF_ParamIndex k = GetLayerParameter(j);
        if (k < 0) {
            break;
        }
        PF_ParamDef* param = checkouts.NextLayerRecord();
        err = in_data->inter.checkout_param(in_data->effect_ref, k, in_data->current_time,
                                            in_data->time_step, in_data->time_scale, param);
        if (err != PF_Err_NONE) {
            break;
        }
        checkouts.LayerCheckedOut();
        const PF_LayerDef& layer = param->u.ld;
        LayerCheckoutRecord& record = records[j];
        record.layer = &param->u.ld;
        record.valid = layer.data != nullptr;
        // Centred on the output; the difference of two 32-bit sizes, halved, fits 32 bits again.
        record.x = static_cast<std::int32_t>(
            (std::int64_t{output->width} - std::int64_t{layer.width}) / 2);
        record.y = static_cast<std::int32_t>(
            (std::int64_t{output->height} - std::int64_t{layer.height}) / 2);
        record.full_width = layer.width;
        record.full_height = layer.height;
        record.pixel_aspect_ratio = layer.pix_aspect_ratio.den == 0
                                        ? in_data_aspect_ratio
                                        : host_values::RatioOrOne(layer.pix_aspect_ratio);
    }
    if (err != PF_Err_NONE) {
        return err;
    }

    PixelFormatIndex format = kARGB8;
    if (IsPremiere()) {
        SuiteCache suites(in_data->pica_basicP);
        PrPixelFormat code = PrPixelFormat_BGRA_4444_8u;
        // A format the host could not name is not guessed: a deeper world read as 8-bit would
        // render garbage and report success.
        const PF_Err format_error = suites.PixelFormatSuite()->GetPixelFormat(output, &code);
        if (format_error != PF_Err_NONE) {
            return format_error;
        }
        const std::optional<PixelFormatIndex> named = PremiereFormat(code);
        if (!named.has_value()) {
            return PF_Err_UNRECOGNIZED_PARAM_TYPE;
        }
        format = *named;
    } else {
        // One operation reads every buffer in one format: worlds of mixed depth would be read
        // past their rows.
        const bool deep = IsDeep(*output);
        bool mixed = IsDeep(*input.layer) != deep;
        for (std::int32_t j = 0; j < kMaxLayerCheckoutRecords && records[j].layer != nullptr; ++j) {
            mixed = mixed || (records[j].valid && IsDeep(*records[j].layer) != deep);
        }
        if (mixed) {
            return PF_Err_UNRECOGNIZED_PARAM_TYPE;
        }
        format = DeepFlagFormat(deep);
    }
    return RunRenderOperation(PixelFormat(format), input, output, records);
}
