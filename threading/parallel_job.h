#pragma once

#include <cstdint>
#include <functional>

// One numbered job of a parallel run: (job index, job count, worker index) -> result.
// A result of 0 lets the thread go on; any other value makes the thread that received it stop
// taking jobs. Worker index 0 is the calling thread.
using ParallelJob = std::function<std::uint32_t(std::uint32_t job_index, std::uint32_t job_count,
                                                std::uint32_t worker_index)>;
