#pragma once
// The frame drivers of the three dialects. Each sends the commands of one frame through a call
// context that already holds the frame's images. Internal to the simulated host.
//
// Smart (After Effects): SMART_PRE_RENDER with the output request, the bitdepth and
// checkout_layer; then, if it succeeded, SMART_RENDER with the same request, the pre-render's
// pre_render_data and the pixel callbacks. Both get a null params array and output (values are
// checked out). After the frame, the pre-render output's delete_pre_render_data_func, when set,
// is called with its pre_render_data on the calling thread.
// Legacy (Premiere Pro, a host without smart rendering): FRAME_SETUP, RENDER with the params
// array (params[0] the input) and the output world, FRAME_SETDOWN (the framing calls only when
// HostConfig::frame_setup_calls; FRAME_SETDOWN only after a successful FRAME_SETUP).

#include "host_sim/call_result.h"
#include "host_sim/frame_request.h"

namespace host_sim {

struct CallContext;

void RenderSmartFrame(CallContext& context, const FrameRequest& request, FrameResult& result);
void RenderLegacyFrame(CallContext& context, FrameResult& result);

}  // namespace host_sim
