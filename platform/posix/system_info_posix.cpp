/*
 * Reports the number of online processors and a monotonic nanosecond clock.
 */
#include <time.h>
#include <unistd.h>

#include "platform/system_info.h"

namespace platform {

std::uint32_t ProcessorCount() {
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; callers then get 1, never 0.
    return count > 0 ? static_cast<std::uint32_t>(count) : 1u;
}

std::int64_t PerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t PerformanceFrequency() {
    return 1000000000;
}

}  // namespace platform
