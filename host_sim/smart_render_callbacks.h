#pragma once
// The callbacks of the smart pre-render and smart render. Internal to the simulated host.
//
// checkout_layer(index, checkout_id, request): index 0 is the frame's input, others must be
// layer parameters. The answer describes the layer in its own coordinates: max_result_rect is
// the image's extent (origin to origin + size; empty when no layer is chosen), result_rect the
// request limited to it, par the image's pixel aspect ratio. Each checkout id may be used once
// per frame.
// checkout_layer_pixels(checkout_id): the world of what the pre-render checked out under that
// id, lending the image's pixels of result_rect with the world's origin at its top-left; null
// when the layer has no pixels there (or HostFaults::no_world says so). An id the pre-render did
// not check out fails with PF_Err_BAD_CALLBACK_PARAM. The host checks pixels in by itself after
// the render; checkin_layer_pixels is allowed, not required.
// checkout_output: the output image's world.

#include "host_ae/ae_interface.h"

namespace host_sim {

PF_PreRenderCallbacks PreRenderCallbacks();
PF_SmartRenderCallbacks SmartRenderCallbacks();

// a limited to b, as an empty {0, 0, 0, 0} when they do not overlap.
PF_LRect Intersect(const PF_LRect& a, const PF_LRect& b);

}  // namespace host_sim
