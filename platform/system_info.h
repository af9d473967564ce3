#pragma once
// What the system says about the machine, and its high-resolution counter.

#include <cstdint>

namespace platform {

// Number of processors the system reports (GetSystemInfo's dwNumberOfProcessors).
std::uint32_t ProcessorCount();

// High-resolution counter (QueryPerformanceCounter) and its ticks per second.
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();

}  // namespace platform
