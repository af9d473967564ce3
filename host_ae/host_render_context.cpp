// The render-context services on the host's records and callbacks: progress with cancellation,
// scratch memory in host handles, the host's own thread count and frame times.

#include <cstring>
#include <utility>

#include "host_ae/after_effects_host.h"
#include "host_ae/count_threads_callback.h"

namespace {

// A block from AllocateMemory starts with the handle it lives in.
constexpr std::uint64_t kHandleBytes = 8;
static_assert(sizeof(PF_Handle) <= kHandleBytes);

constexpr std::int32_t kMaxThreads = 64;

}  // namespace

std::int32_t AfterEffectsHost::ReportProgress(std::int32_t done, std::int32_t total) {
    // Only the host's thread talks to the host; workers learn of a cancel from its last answer.
    if (GetThreadPool().IsWorkerThread()) {
        return last_progress_code_.load(std::memory_order_relaxed) == SuccessCode() ? SuccessCode()
                                                                                    : CancelCode();
    }
    if (in_data_ == nullptr || in_data_->inter.progress == nullptr) {
        return SuccessCode();
    }
    const PF_Err result = in_data_->inter.progress(in_data_->effect_ref, done, total);
    if (result != SuccessCode()) {
        last_progress_code_.store(result, std::memory_order_relaxed);
    }
    return result;
}

void* AfterEffectsHost::AllocateMemory(std::uint32_t size) {
    platform::CriticalSectionLock hold(memory_lock_);
    const PF_UtilCallbacks* utils = in_data_ != nullptr ? in_data_->utils : nullptr;
    if (utils == nullptr || utils->host_new_handle == nullptr ||
        utils->host_lock_handle == nullptr) {
        return nullptr;
    }
    PF_Handle handle = utils->host_new_handle(std::uint64_t{size} + kHandleBytes);
    if (handle == nullptr) {
        return nullptr;
    }
    void* memory = utils->host_lock_handle(handle);
    if (memory == nullptr) {
        // A handle that cannot be used is given back rather than lost.
        if (utils->host_dispose_handle != nullptr) {
            utils->host_dispose_handle(handle);
        }
        return nullptr;
    }
    std::memcpy(memory, &handle, sizeof handle);
    return static_cast<unsigned char*>(memory) + kHandleBytes;
}

void AfterEffectsHost::FreeMemory(void* block) {
    if (block == nullptr) {
        return;
    }
    platform::CriticalSectionLock hold(memory_lock_);
    PF_Handle handle = nullptr;
    std::memcpy(&handle, static_cast<unsigned char*>(block) - kHandleBytes, sizeof handle);
    const PF_UtilCallbacks* utils = in_data_ != nullptr ? in_data_->utils : nullptr;
    if (utils == nullptr) {
        return;
    }
    if (utils->host_unlock_handle != nullptr) {
        utils->host_unlock_handle(handle);
    }
    if (utils->host_dispose_handle != nullptr) {
        utils->host_dispose_handle(handle);
    }
}

std::int32_t AfterEffectsHost::GetThreadCount(std::int32_t requested) {
    std::int32_t count = 0;
    const PF_UtilCallbacks* utils = in_data_ != nullptr ? in_data_->utils : nullptr;
    if (utils != nullptr && utils->iterate_generic != nullptr) {
        // The host calls the function once on each thread it renders on.
        std::int32_t counter = 0;
        utils->iterate_generic(PF_Iterations_ONCE_PER_PROCESSOR, &counter, CountThreadsCallback);
        count = ReadThreadCounter(counter);
    } else {
        count = VentaroHost::GetThreadCount(requested);
    }
    if (requested > 0 && count > requested) {
        count = requested;
    }
    // A host that never calls the function renders on one thread.
    if (count <= 0) {
        count = 1;
    }
    if (count > kMaxThreads) {
        count = kMaxThreads;
    }
    return count;
}

std::uint32_t AfterEffectsHost::RunParallel(std::int32_t job_count, ParallelJob job) {
    // The outcome of one run must never reach the next, also when a run is left by a failure.
    struct ClearLastProgressCode {
        std::atomic<std::int32_t>& code;
        std::int32_t success;
        ~ClearLastProgressCode() { code.store(success, std::memory_order_relaxed); }
    };
    last_progress_code_.store(SuccessCode(), std::memory_order_relaxed);
    ClearLastProgressCode clear{last_progress_code_, SuccessCode()};
    return VentaroHost::RunParallel(job_count, std::move(job));
}

double AfterEffectsHost::GetFrameNumber() {
    if (in_data_ == nullptr) {
        return VentaroHost::GetFrameNumber();
    }
    return static_cast<double>(in_data_->current_time) /
           static_cast<double>(in_data_->local_time_step);
}

double AfterEffectsHost::GetFrameRate() {
    if (in_data_ == nullptr) {
        return VentaroHost::GetFrameRate();
    }
    return static_cast<double>(in_data_->time_scale) /
           static_cast<double>(in_data_->local_time_step);
}

void AfterEffectsHost::GetFrameRange(double& first, double& last) {
    if (in_data_ == nullptr) {
        VentaroHost::GetFrameRange(first, last);
        return;
    }
    first = 0.0;
    last =
        static_cast<double>(in_data_->total_time) / static_cast<double>(in_data_->local_time_step) -
        1.0;
}
