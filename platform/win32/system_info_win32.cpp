/*
 * Reports the processor count and the high-resolution counter; the difference of two counter
 * readings divided by PerformanceFrequency gives seconds.
 */
#include <windows.h>

#include "platform/system_info.h"

namespace platform {

std::uint32_t ProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

std::int64_t PerformanceCounter() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

std::int64_t PerformanceFrequency() {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

}  // namespace platform
