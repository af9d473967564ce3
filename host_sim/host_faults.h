#pragma once
// Faults the simulated host injects on purpose, to see the effect handle a host that refuses,
// runs out of memory, lacks something or cancels. All off by default. Set them up before a call;
// they are read, never written, while frames render. Counts are per call (a frame counts its
// pre-render and render together), from 1.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "host_ae/ae_interface.h"
#include "host_sim/host_callback.h"

namespace host_sim {

// Exactly one call of one callback fails: the call-th call of that kind in a call or frame
// (counted from 1, over the frame's commands together). It answers error (a handle or a locked
// pointer comes back null, a world or suite is not given); a check-in or release takes the thing
// back and still answers error. Callbacks that return nothing cannot fail.
struct CallbackFault {
    HostCallback callback = HostCallback::kCheckoutParam;
    int call = 1;
    PF_Err error = PF_Err_INTERNAL_STRUCT_DAMAGED;
};

struct HostFaults {
    // checkout_param of these host indices fails with the given code, leaving the record as the
    // effect passed it.
    std::map<PF_ParamIndex, PF_Err> param_checkout;
    // checkout_layer in the smart pre-render fails for these checkout ids.
    std::map<A_long, PF_Err> pre_render_checkout;
    // checkout_layer_pixels in the smart render fails for these checkout ids.
    std::map<A_long, PF_Err> render_checkout;
    // checkout_layer_pixels succeeds for these checkout ids but gives no world (the input is
    // checkout id 0).
    std::set<A_long> no_world;
    // The N-th host_new_handle of a call returns null; 0: none fails.
    int fail_handle_allocation = 0;
    // The N-th add_param of a parameter setup fails with add_param_error; 0: none fails.
    int fail_add_param = 0;
    PF_Err add_param_error = PF_Err_OUT_OF_MEMORY;
    // AcquireSuite refuses these suite names.
    std::set<std::string> missing_suites;
    // in_data carries no basic suite (pica_basicP null).
    bool no_basic_suite = false;
    // in_data carries no utils callbacks at all, or utils without iterate_generic.
    bool no_utils = false;
    bool no_iterate_generic = false;
    // From the N-th progress call of a frame on, progress returns progress_error (a user who
    // cancels keeps cancelling); 0: progress always returns 0.
    int progress_fault_from_call = 0;
    PF_Err progress_error = PF_Interrupt_CANCEL;
    // The host lets go of the module without GLOBAL_SETDOWN, as a host that is ending in a hurry
    // does.
    bool skip_global_setdown = false;
    // One chosen callback call fails once (see CallbackFault).
    std::optional<CallbackFault> fail_callback;
};

}  // namespace host_sim
