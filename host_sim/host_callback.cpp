/*
 * Gives each callback kind its printable name and tells which kinds are able to report a failure.
 * Both functions depend on their argument alone and keep no state, so they can be called from any
 * thread.
 */
#include "host_sim/host_callback.h"

namespace host_sim {

// The names are string literals, so the pointer stays valid and the caller frees nothing. The
// switch has no default, which lets a compiler that checks enum switches warn when a new kind
// lacks a name.
const char* HostCallbackName(HostCallback callback) {
    switch (callback) {
        case HostCallback::kCheckoutParam:
            return "checkout_param";
        case HostCallback::kCheckinParam:
            return "checkin_param";
        case HostCallback::kAddParam:
            return "add_param";
        case HostCallback::kProgress:
            return "progress";
        case HostCallback::kSprintf:
            return "ansi.sprintf";
        case HostCallback::kNewHandle:
            return "host_new_handle";
        case HostCallback::kLockHandle:
            return "host_lock_handle";
        case HostCallback::kUnlockHandle:
            return "host_unlock_handle";
        case HostCallback::kDisposeHandle:
            return "host_dispose_handle";
        case HostCallback::kIterateGeneric:
            return "iterate_generic";
        case HostCallback::kCheckoutLayer:
            return "checkout_layer";
        case HostCallback::kCheckoutLayerPixels:
            return "checkout_layer_pixels";
        case HostCallback::kCheckinLayerPixels:
            return "checkin_layer_pixels";
        case HostCallback::kCheckoutOutput:
            return "checkout_output";
        case HostCallback::kAcquireSuite:
            return "AcquireSuite";
        case HostCallback::kReleaseSuite:
            return "ReleaseSuite";
        case HostCallback::kClearSupportedPixelFormats:
            return "ClearSupportedPixelFormats";
        case HostCallback::kAddSupportedPixelFormat:
            return "AddSupportedPixelFormat";
        case HostCallback::kGetPixelFormat:
            return "GetPixelFormat";
        case HostCallback::kUpdateParamUI:
            return "PF_UpdateParamUI";
        case HostCallback::kGetLayerChannelCount:
            return "GetLayerChannelCount";
        case HostCallback::kGetLayerChannelIndexedRefAndDesc:
            return "GetLayerChannelIndexedRefAndDesc";
        case HostCallback::kCheckoutLayerChannel:
            return "CheckoutLayerChannel";
        case HostCallback::kCheckinLayerChannel:
            return "CheckinLayerChannel";
        case HostCallback::kStrcpy:
            return "ansi.strcpy";
    }
    // Reached only by a number cast to the enum that matches no kind, for example 25, one past
    // kStrcpy; the caller still gets a string and not null.
    return "unknown callback";
}

bool HostCallbackCanFail(HostCallback callback) {
    // Lists the exceptions, so a kind added to the enum counts as able to fail until it is
    // excluded here. kLockHandle gives true, since a null pointer can tell of the failure, while
    // kUnlockHandle gives false.
    return callback != HostCallback::kUnlockHandle && callback != HostCallback::kDisposeHandle &&
           callback != HostCallback::kStrcpy;
}

}  // namespace host_sim
