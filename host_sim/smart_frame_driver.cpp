/*
 * Renders one frame through the two smart-render commands. The pre-render receives the request and
 * answers with rectangles and data; if it succeeds, the render receives the same request and that
 * data. The structures handed over live in the context's record watch, so stray writes to them can
 * be found and the answers stay readable after the command. The release function, if the effect
 * set one, is called last, even when a command failed.
 */
#include <cstring>
#include <vector>

#include "host_sim/call_context.h"
#include "host_sim/entry_call.h"
#include "host_sim/frame_drivers.h"
#include "host_sim/smart_render_callbacks.h"

namespace host_sim {

namespace {

// What the pre-render answers: the rectangles, solid, flags and the data for the render.
std::vector<FieldSpan> PreRenderAnswers() {
    // Whatever is not listed here, such as the reserved field, counts as a violation when the
    // effect changes it.
    return {HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, result_rect),
            HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, max_result_rect),
            HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, solid),
            HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, flags),
            HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, pre_render_data),
            HOST_SIM_FIELD_SPAN(PF_PreRenderOutput, delete_pre_render_data_func)};
}

template <class T>
void Unread(T& field) {
    // T is deduced as an array type for array fields, so sizeof covers all elements and not just a
    // pointer.
    std::memset(&field, kUnreadByte, sizeof field);
}

}  // namespace

void RenderSmartFrame(CallContext& context, const FrameRequest& request, FrameResult& result) {
    PF_RenderRequest output_request{};
    // Without a rectangle in the request the whole output image is asked for.
    output_request.rect = request.output_request.value_or(context.output->Extent());
    output_request.field = PF_Field_FRAME;
    output_request.channel_mask = PF_ChannelMask_ARGB;
    output_request.preserve_rgb_of_zero_alpha = 0;
    Unread(output_request.unused);
    Unread(output_request.reserved);
    const short bitdepth =
        request.bitdepth.value_or(short(BitsPerChannel(context.output->Format().depth)));

    PF_PreRenderInput pre_input_value;
    // The pattern goes over the whole structure first and the real fields are set afterwards, so
    // any field not set below stands out when read.
    std::memset(&pre_input_value, kUnreadByte, sizeof pre_input_value);
    pre_input_value.output_request = output_request;
    pre_input_value.bitdepth = bitdepth;
    PF_PreRenderInput& pre_input = context.records.Add("PF_PreRenderInput", pre_input_value);
    // Zeroed answers matter: if the effect sets no release function, the pointer stays null and
    // the call at the end is skipped.
    PF_PreRenderOutput pre_output_value{};
    Unread(pre_output_value.reserved);
    PF_PreRenderOutput& pre_output =
        context.records.Add("PF_PreRenderOutput", pre_output_value, PreRenderAnswers());
    PF_PreRenderCallbacks& pre_callbacks =
        context.records.Add("PF_PreRenderCallbacks", PreRenderCallbacks());
    // These pointers lead to the watched copies, not to the local values, so the effect's answers
    // arrive in pre_output.
    PF_PreRenderExtra& pre_extra = context.records.Add(
        "PF_PreRenderExtra", PF_PreRenderExtra{&pre_input, &pre_output, &pre_callbacks});
    result.result = SendCommand(context, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, &pre_extra);
    result.pre_render_output = pre_output;

    if (result.result == PF_Err_NONE) {
        // Must be set before the render is sent, because checkout_output cuts the output world to
        // this rectangle.
        context.output_rect = pre_output.result_rect;
        PF_SmartRenderInput render_input_value;
        std::memset(&render_input_value, kUnreadByte, sizeof render_input_value);
        render_input_value.output_request = output_request;
        render_input_value.bitdepth = bitdepth;
        render_input_value.pre_render_data = pre_output.pre_render_data;
        PF_SmartRenderInput& render_input =
            context.records.Add("PF_SmartRenderInput", render_input_value);
        PF_SmartRenderCallbacks& render_callbacks =
            context.records.Add("PF_SmartRenderCallbacks", SmartRenderCallbacks());
        PF_SmartRenderExtra& render_extra = context.records.Add(
            "PF_SmartRenderExtra", PF_SmartRenderExtra{&render_input, &render_callbacks});
        // From here the frame reports the render's code; the pre-render's code stays only when the
        // pre-render failed.
        result.result = SendCommand(context, PF_Cmd_SMART_RENDER, nullptr, nullptr, &render_extra);
    }

    // The host lets go of the pre-render's data when it likes: here, after the frame, outside
    // any command (so the release function must not call back).
    if (pre_output.delete_pre_render_data_func != nullptr) {
        try {
            pre_output.delete_pre_render_data_func(pre_output.pre_render_data);
        } catch (...) {
            RecordViolation(context.Targets(), "an exception left delete_pre_render_data_func");
        }
        // Tells that the function was called; it is set even when an exception came out of it.
        result.pre_render_data_deleted = true;
    }
}

}  // namespace host_sim
