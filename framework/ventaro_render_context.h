#pragma once

#include <cstdint>

#include "threading/parallel_job.h"

// The services a filter uses while it renders: progress with cancellation, scratch memory, the
// thread count, parallel execution of numbered jobs and the time of the frame. Objects are never
// destroyed through this interface, so it has no virtual destructor.
class VentaroRenderContext {
public:
    // Returns the host's result code; the host's success code lets the job go on.
    virtual std::int32_t ReportProgress(std::int32_t done, std::int32_t total) = 0;
    virtual void* AllocateMemory(std::uint32_t size) = 0;
    virtual void FreeMemory(void* block) = 0;
    // requested <= 0 sets no limit; the result is 1 to 64.
    virtual std::int32_t GetThreadCount(std::int32_t requested) = 0;
    // The calling thread's result: 0 unless one of its jobs returned non-zero.
    virtual std::uint32_t RunParallel(std::int32_t job_count, ParallelJob job) = 0;
    virtual double GetFrameNumber() = 0;
    virtual double GetFrameRate() = 0;
    virtual void GetFrameRange(double& first, double& last) = 0;

protected:
    VentaroRenderContext() = default;
    VentaroRenderContext(const VentaroRenderContext&) = default;
    VentaroRenderContext& operator=(const VentaroRenderContext&) = default;
    ~VentaroRenderContext() = default;
};
