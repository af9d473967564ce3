#include "host_sim/call_context.h"
#include "host_sim/entry_call.h"
#include "host_sim/frame_drivers.h"
#include "host_sim/smart_render_callbacks.h"

namespace host_sim {

void RenderSmartFrame(CallContext& context, const FrameRequest& request, FrameResult& result) {
    PF_RenderRequest output_request{};
    output_request.rect = request.output_request.value_or(context.output->Extent());
    output_request.field = PF_Field_FRAME;
    output_request.channel_mask = PF_ChannelMask_ARGB;
    output_request.preserve_rgb_of_zero_alpha = 0;
    const A_short bitdepth =
        request.bitdepth.value_or(A_short(BitsPerChannel(context.output->Format().depth)));

    PF_PreRenderInput pre_input{};
    pre_input.output_request = output_request;
    pre_input.bitdepth = bitdepth;
    PF_PreRenderOutput pre_output{};
    PF_PreRenderCallbacks pre_callbacks = PreRenderCallbacks();
    PF_PreRenderExtra pre_extra{&pre_input, &pre_output, &pre_callbacks};
    result.result = SendCommand(context, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, &pre_extra);
    result.pre_render_output = pre_output;

    if (result.result == PF_Err_NONE) {
        PF_SmartRenderInput render_input{};
        render_input.output_request = output_request;
        render_input.bitdepth = bitdepth;
        render_input.pre_render_data = pre_output.pre_render_data;
        PF_SmartRenderCallbacks render_callbacks = SmartRenderCallbacks();
        PF_SmartRenderExtra render_extra{&render_input, &render_callbacks};
        result.result = SendCommand(context, PF_Cmd_SMART_RENDER, nullptr, nullptr, &render_extra);
    }

    if (pre_output.delete_pre_render_data_func != nullptr) {
        try {
            pre_output.delete_pre_render_data_func(pre_output.pre_render_data);
        } catch (...) {
            RecordViolation(context.Targets(), "an exception left delete_pre_render_data_func");
        }
        result.pre_render_data_deleted = true;
    }
}

}  // namespace host_sim
