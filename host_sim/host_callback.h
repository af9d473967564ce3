#pragma once
// The callbacks a host offers an effect, by kind: what a call's log lists in the order the
// effect made them, and what a fault names to fail one chosen call of a kind. Callbacks that
// return nothing (unlocking and disposing of a handle) and the string copy are logged but cannot
// fail.

#include "host_ae/ae_interface.h"

namespace host_sim {

enum class HostCallback {
    // interaction callbacks
    kCheckoutParam,
    kCheckinParam,
    kAddParam,
    kProgress,
    // utility callbacks
    kSprintf,
    kNewHandle,
    kLockHandle,
    kUnlockHandle,
    kDisposeHandle,
    kIterateGeneric,
    // smart pre-render and smart render callbacks
    kCheckoutLayer,
    kCheckoutLayerPixels,
    kCheckinLayerPixels,
    kCheckoutOutput,
    // the basic suite
    kAcquireSuite,
    kReleaseSuite,
    // "PF Pixel Format Suite", "PF Param Utils Suite", "PF AE Channel Suite"
    kClearSupportedPixelFormats,
    kAddSupportedPixelFormat,
    kGetPixelFormat,
    kUpdateParamUI,
    kGetLayerChannelCount,
    kGetLayerChannelIndexedRefAndDesc,
    kCheckoutLayerChannel,
    kCheckinLayerChannel,
    // appended, so that the numbers of the others stay what the fuzz corpus means by them
    kStrcpy,
};

// The number of kinds above (the last one's value plus one).
inline constexpr int kHostCallbackKinds = int(HostCallback::kStrcpy) + 1;

// "checkout_param", "host_new_handle", "AcquireSuite", ...
const char* HostCallbackName(HostCallback callback);

// False for the callbacks that return nothing.
bool HostCallbackCanFail(HostCallback callback);

// One entry of a call's log: the callback and the command during which the effect made it.
struct CallbackCall {
    HostCallback callback = HostCallback::kCheckoutParam;
    PF_Cmd command = PF_Cmd_ABOUT;
};

}  // namespace host_sim
