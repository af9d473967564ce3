#pragma once
// A plug-in that is also a host: the names of the input and output layers, the environment's
// result codes, access to auxiliary channels, and the render-context services on top of a
// thread pool. Nothing here knows a particular host; host adapters derive from this class and
// replace what their host must answer.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/region.h"
#include "framework/ventaro_plugin.h"
#include "framework/ventaro_render_context.h"
#include "threading/parallel_job.h"
#include "threading/thread_pool.h"
#include "threading/thread_pool_services.h"

class VentaroHost : public VentaroPlugin, public VentaroRenderContext {
public:
    // Holder of an auxiliary channel's pixels (framework/channel_access.h).
    class ChannelAccess;

    VentaroHost(std::string name, std::string category, std::int32_t major_version,
                std::int32_t minor_version, std::int32_t bug_fix_version, std::string description);
    ~VentaroHost() override;

    // Virtual operations added to those of VentaroPlugin, in slot order.
    virtual std::string GetSourceName() const;  // the layer the effect is applied to
    virtual std::string GetOutputName() const;
    // How framework code speaks of success, lack of memory and cancellation without knowing the
    // host. Constant; may be called from any thread.
    virtual std::int32_t SuccessCode() const;
    virtual std::int32_t OutOfMemoryCode() const;
    virtual std::int32_t CancelCode() const;
    virtual void ShowMessage(std::string text);
    virtual std::shared_ptr<ChannelAccess> CreateChannelAccess(const std::string& layer_name,
                                                               std::int32_t channel_kind,
                                                               std::int32_t data_kind);

    // Render-context services, host-neutral.
    // Always the success code: without a host nothing cancels.
    std::int32_t ReportProgress(std::int32_t done, std::int32_t total) override;
    // General heap; failure raises std::bad_alloc. Any thread.
    void* AllocateMemory(std::uint32_t size) override;
    void FreeMemory(void* block) override;  // null is allowed
    // The processor count, limited to requested when that is above 0, and to 1 to 64.
    std::int32_t GetThreadCount(std::int32_t requested) override;
    // Sizes the pool with GetThreadCount(-1) and runs the jobs on it. Host's thread only, never
    // from inside a job: the pool is locked for the whole run.
    std::uint32_t RunParallel(std::int32_t job_count, ParallelJob job) override;
    double GetFrameNumber() override;                          // 0.0
    double GetFrameRate() override;                            // 1.0
    void GetFrameRange(double& first, double& last) override;  // leaves both unchanged

protected:
    using ProcessorCountFunction = std::uint32_t (*)();

    // As the public constructor, with the source of the processor count and the pool's system
    // services replaced; tests use it to play machines of other sizes and to watch the pool.
    VentaroHost(std::string name, std::string category, std::int32_t major_version,
                std::int32_t minor_version, std::int32_t bug_fix_version, std::string description,
                ProcessorCountFunction processor_count, ThreadPoolServices pool_services);

    ThreadPool& GetThreadPool() { return thread_pool_; }

private:
    ThreadPool thread_pool_;
    ProcessorCountFunction processor_count_;
};
