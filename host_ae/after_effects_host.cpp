/*
 * Builds the pixel format table of the host adapter, supplies small services the framework asks of
 * it and gives default answers to a number of host commands. HandleCommand stores the call's
 * records first; ShowMessage, CreateChannelAccess and IsPremiere then work from those stored
 * pointers. Layer lookups walk the parameter list and hand out the host index each layer holds, so
 * they depend on the numbering HandleCommand does before it runs a command. The command defaults
 * here report success, and an effect replaces the ones it needs.
 */
#include "host_ae/after_effects_host.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/color_format.h"
#include "host_ae/channel_access_ae.h"
#include "host_ae/host_layer_parameter.h"
#include "threading/kept_threads.h"

AfterEffectsHost::AfterEffectsHost(std::string name, std::string category, std::string description,
                                   std::int32_t major_version, std::int32_t minor_version,
                                   std::int32_t bug_fix_version)
    : VentaroHost(std::move(name), std::move(category), major_version, minor_version,
                  bug_fix_version, std::move(description)) {
    // One colour format for each channel order, shared by its three depths.
    auto argb = std::make_shared<const RGBFormat>(1, 2, 3, 0);
    // The numbers are the positions of red, green, blue and alpha in a pixel: here blue lies at 0
    // and alpha at 3, while in ARGB alpha lies at 0, as in PF_Pixel.
    auto bgra = std::make_shared<const RGBFormat>(2, 1, 0, 3);
    pixel_formats_[kARGB8] = PixelFormatDescriptor(argb, 4, 8, 4, 0, 255.0);
    // The fourth argument is the bytes of a pixel and must agree with channels and bits: 4
    // channels of 16 bits give 8 bytes. The last is the value of full intensity, which is 32768
    // and not 65535 for 16-bit channels in After Effects.
    pixel_formats_[kARGB16] = PixelFormatDescriptor(argb, 4, 16, 8, 0, 32768.0);
    pixel_formats_[kARGBFloat] = PixelFormatDescriptor(argb, 4, 32, 16, 0, 1.0);
    pixel_formats_[kBGRA8] = PixelFormatDescriptor(bgra, 4, 8, 4, 0, 255.0);
    pixel_formats_[kBGRA16] = PixelFormatDescriptor(bgra, 4, 16, 8, 0, 32768.0);
    pixel_formats_[kBGRAFloat] = PixelFormatDescriptor(bgra, 4, 32, 16, 0, 1.0);
}

// The descriptors go first, then the memory lock, then the VentaroHost part.
AfterEffectsHost::~AfterEffectsHost() = default;

double AfterEffectsHost::GetCurrentFrame(std::string) {
    return GetFrameNumber();
}

void AfterEffectsHost::AdjustRegion(const std::string& layer_name, VentaroRect& needed,
                                    const VentaroRect& bounds, const VentaroScale& input_scale,
                                    const VentaroScale& output_scale,
                                    const VentaroScale& layer_scale) {
    VentaroHost::AdjustRegion(layer_name, needed, bounds, input_scale, output_scale, layer_scale);
}

std::int32_t AfterEffectsHost::OutOfMemoryCode() const {
    return PF_Err_OUT_OF_MEMORY;
}

std::int32_t AfterEffectsHost::CancelCode() const {
    return PF_Interrupt_CANCEL;
}

void AfterEffectsHost::ShowMessage(std::string text) {
    if (text.empty() || out_data_ == nullptr) {
        return;
    }
    // One byte is kept for the terminator, so a longer text is cut: a buffer of 256 bytes would
    // take 255 characters of it.
    const std::size_t length = std::min<std::size_t>(text.size(), sizeof out_data_->return_msg - 1);
    std::memcpy(out_data_->return_msg, text.data(), length);
    out_data_->return_msg[length] = '\0';
}

std::shared_ptr<VentaroHost::ChannelAccess> AfterEffectsHost::CreateChannelAccess(
    const std::string& layer_name, std::int32_t channel_kind, std::int32_t data_kind) {
    const PF_ChannelType channel_type = channel_kind == 1 ? PF_ChannelType_DEPTH : 0;
    PF_DataType data_type = 0;
    if (data_kind == 1) {
        data_type = PF_DataType_FLOAT;
    } else if (data_kind == 2) {
        data_type = PF_DataType_DOUBLE;
    }
    std::int32_t index = -1;
    // The source name is tested before the parameters, so it wins over a layer parameter with the
    // same key.
    if (layer_name == GetSourceName()) {
        index = 0;
    } else {
        for (xParameterBase* parameter : GetParameterList()) {
            auto* layer = dynamic_cast<xLayer*>(parameter);
            if (layer != nullptr && layer->Definition().key == layer_name) {
                index = layer->HostIndex();
                break;
            }
        }
    }
    return std::make_shared<ChannelAccessAE>(in_data_, index, channel_type, data_type);
}

PF_Err AfterEffectsHost::GlobalSetdown(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    // The host is done with the module and may unload it next: the workers that calls kept for
    // the ones after them end here, while no loader lock is held.
    KeptThreads::Module().JoinAll();
    return SuccessCode();
}

PF_Err AfterEffectsHost::SequenceSetup(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::SequenceResetup(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::SequenceSetdown(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::SequenceFlatten(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::HandleEvent(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::ArbitraryCallback(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                                           void*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::CompletelyGeneral(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                                           void*) {
    return SuccessCode();
}

PF_Err AfterEffectsHost::FrameSetup(PF_InData*, PF_OutData* out_data, PF_ParamDef*[],
                                    PF_LayerDef*) {
    // A zero origin means that the output is not shifted against the input.
    out_data->origin.h = 0;
    out_data->origin.v = 0;
    return SuccessCode();
}

PF_Err AfterEffectsHost::FrameSetdown(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}

// GlobalSetup announces the BGRA formats to Premiere Pro, so an effect that renders there has to
// replace these three; the defaults report success and leave the output untouched.
PF_Err AfterEffectsHost::RenderBGRA8(const ImageBuffer&, const ImageBuffer&, const LayerImageMap&) {
    return PF_Err_NONE;
}

PF_Err AfterEffectsHost::RenderBGRA16(const ImageBuffer&, const ImageBuffer&,
                                      const LayerImageMap&) {
    return PF_Err_NONE;
}

PF_Err AfterEffectsHost::RenderBGRAFloat(const ImageBuffer&, const ImageBuffer&,
                                         const LayerImageMap&) {
    return PF_Err_NONE;
}

std::int32_t AfterEffectsHost::GetHostParameterCount() {
    return host_parameter_count_;
}

// Only layer parameters are counted. With a slider, layer A and layer B in the list, n = 1 skips
// the slider, raises seen from 0 to 1 at A and returns B's host index. A negative n matches
// nothing and ends in -1; *key is then left unchanged.
std::int32_t AfterEffectsHost::GetLayerParameter(std::int32_t n, std::string* key) {
    std::int32_t seen = 0;
    for (xParameterBase* parameter : GetParameterList()) {
        auto* layer = dynamic_cast<xLayer*>(parameter);
        if (layer == nullptr) {
            continue;
        }
        if (seen == n) {
            if (key != nullptr) {
                *key = layer->Definition().key;
            }
            return layer->HostIndex();
        }
        ++seen;
    }
    return -1;
}

// False until HandleCommand has stored the records, and also for a call without in_data.
bool AfterEffectsHost::IsPremiere() const {
    return in_data_ != nullptr && in_data_->appl_id == PF_ApplId_PREMIERE;
}
