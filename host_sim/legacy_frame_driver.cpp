/*
 * Renders one frame with PF_Cmd_RENDER, bracketed by frame setup and setdown when the session's
 * configuration asks for them.
 */
#include "host_sim/call_context.h"
#include "host_sim/entry_call.h"
#include "host_sim/frame_drivers.h"
#include "host_sim/host_session.h"

namespace host_sim {

void RenderLegacyFrame(CallContext& context, FrameResult& result) {
    ParamsArray params(context);
    const bool framed = context.session.config.frame_setup_calls;
    if (framed) {
        result.result = SendCommand(context, PF_Cmd_FRAME_SETUP, params.Pointers(),
                                    &context.output_world, nullptr);
        // A failed setup ends the frame: neither render nor setdown is sent.
        if (result.result != PF_Err_NONE) {
            return;
        }
    }
    result.result =
        SendCommand(context, PF_Cmd_RENDER, params.Pointers(), &context.output_world, nullptr);
    if (framed) {
        const PF_Err setdown = SendCommand(context, PF_Cmd_FRAME_SETDOWN, params.Pointers(),
                                           &context.output_world, nullptr);
        // Setdown is sent even after a failed render, but its result counts just when the render
        // succeeded, so the first error survives.
        if (result.result == PF_Err_NONE) {
            result.result = setdown;
        }
    }
}

}  // namespace host_sim
