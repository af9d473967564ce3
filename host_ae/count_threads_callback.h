#pragma once
// The function the host thread rule hands to the host's iterate_generic: the host calls it once
// on each of its rendering threads, possibly on several at once, and it counts the calls.

#include <cstdint>

#include "host_ae/ae_interface.h"

// Adds 1 to the 32-bit signed counter that refcon points to, under a module-wide critical
// section; returns PF_Err_NONE. The other arguments are not used.
PF_Err CountThreadsCallback(void* refcon, A_long thread_index, A_long iteration,
                            A_long iteration_count);

// The counter's value, read under the same critical section.
std::int32_t ReadThreadCounter(const std::int32_t& counter);
