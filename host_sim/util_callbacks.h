#pragma once
// The host's utility callbacks: ansi.sprintf (bounded to the 256 bytes of return_msg), the
// handle callbacks (host_handles.h) and iterate_generic.
//
// iterate_generic(PF_Iterations_ONCE_PER_PROCESSOR) calls the function once on each of the
// host's threads (HostConfig::host_threads; thread i gets thread index and iteration i), the
// first on the calling thread, the others on threads of their own, all bound to the call. A
// non-negative count hands the iterations out to the same threads. The first error a call
// returns ends the hand-out and is the result. Internal to the simulated host.

#include "host_ae/ae_interface.h"

namespace host_sim {

// The bound of the host's sprintf: the size of return_msg.
inline constexpr int kSprintfBufferBytes = 256;

PF_UtilCallbacks UtilCallbacks();

}  // namespace host_sim
