#include "host_ae/count_threads_callback.h"

#include "platform/critical_section.h"

namespace {

// Created when the module is loaded, deleted when it is unloaded.
platform::CriticalSection count_threads_section;

}  // namespace

PF_Err CountThreadsCallback(void* refcon, A_long, A_long, A_long) {
    platform::CriticalSectionLock hold(count_threads_section);
    ++*static_cast<std::int32_t*>(refcon);
    return PF_Err_NONE;
}

std::int32_t ReadThreadCounter(const std::int32_t& counter) {
    platform::CriticalSectionLock hold(count_threads_section);
    return counter;
}
