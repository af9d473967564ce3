#include "threading/thread_pool.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>

#include "diagnostics/debug_log.h"
#include "platform/last_error.h"

ThreadPool::ThreadData::~ThreadData() {
    platform::CloseEvent(exit_event);
    platform::CloseEvent(done_event);
    platform::CloseEvent(start_event);
}

ThreadPool::ThreadPool() : ThreadPool(ThreadPoolServices()) {}

ThreadPool::ThreadPool(ThreadPoolServices services) : services_(std::move(services)) {}

ThreadPool::~ThreadPool() {
    Shutdown();
}

void ThreadPool::Initialize(std::int32_t thread_count) {
    // Worker handles go into a table of kMaxThreads entries: never let a count run past it.
    const std::int32_t n = std::clamp(thread_count, std::int32_t{1}, kMaxThreads);
    platform::CriticalSectionLock lock(pool_lock_);
    if (n == thread_count_) {
        return;
    }
    std::ostringstream message;
    message << "initializing threadpool with " << n << " threads"
            << "\n";
    services_.log(message, 1);

    Shutdown();
    records_.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        auto record = std::make_shared<ThreadData>();
        record->start_event = CreateEventOrLog(false);
        record->done_event = CreateEventOrLog(false);
        record->exit_event = CreateEventOrLog(false);
        record->index = i;
        record->result = 0;
        ResetEventOrLog(record->start_event);
        ResetEventOrLog(record->done_event);
        ResetEventOrLog(record->exit_event);
        record->pool = this;
        record->thread_id = i == 0 ? platform::CurrentThreadId() : 0;
        records_[static_cast<std::size_t>(i)] = std::move(record);
    }
    // Counted only once every record exists, so a failed allocation leaves an empty pool.
    thread_count_ = 1;

    // The workers start one after another but come up side by side: their ids are collected once
    // all are started (only a worker reads its record before then, and never its id).
    for (std::int32_t i = 1; i < n; ++i) {
        ThreadData& record = *records_[static_cast<std::size_t>(i)];
        ThreadPoolServices::Thread thread =
            services_.start_thread(&ThreadPool::WorkerMain, &record, nullptr);
        if (thread == nullptr) {
            std::ostringstream warning;
            warning << kLogWarningPrefix << "failed to create thread nr " << i << "of " << n
                    << "\n";
            services_.log(warning, 2);
            break;
        }
        thread_handles_[i] = thread;
        ++thread_count_;
    }
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        records_[static_cast<std::size_t>(i)]->thread_id = services_.thread_id(thread_handles_[i]);
    }
}

std::uint32_t ThreadPool::Execute(std::int32_t job_count, ParallelJob job) {
    // A job on one of our workers asking for a nested run: the pool is busy with the outer run,
    // so the nested jobs run right here, touching none of its state. A pool without records (never
    // initialised, or shut down) has only the calling thread to offer.
    if (thread_count_ < 1 || IsWorkerThread()) {
        return ExecuteInline(job_count, job);
    }

    platform::CriticalSectionLock lock(pool_lock_);
    const std::int32_t k = std::min(thread_count_, job_count);
    job_count_ = job_count;
    next_job_ = 0;
    job_ = std::move(job);
    quit_ = false;

    // A record's pool pointer was set by Initialize and is not written again: a worker that could
    // not get a start event reads it while leaving, unsynchronised with this run.
    records_[0]->result = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        ThreadData& record = *records_[static_cast<std::size_t>(i)];
        record.index = i;
        record.result = 0;
    }

    // Only a worker whose done event could be reset and whose start event could be set is waited
    // for; one missing an event sits the run out, and the others take its numbers.
    bool woken[kMaxThreads] = {};
    for (std::int32_t i = 1; i < k; ++i) {
        ThreadData& record = *records_[static_cast<std::size_t>(i)];
        woken[i] = ResetEventOrLog(record.done_event) && SetEventOrLog(record.start_event);
    }

    std::exception_ptr failure;
    try {
        ProcessJobs(*records_[0]);
    } catch (...) {
        // The run is over: hand out no further numbers, but let the workers finish the jobs they
        // are in before the job and whatever it refers to go away.
        failure = std::current_exception();
        platform::CriticalSectionLock counter(counter_lock_);
        next_job_ = std::max(next_job_, job_count_);
    }
    const std::uint32_t result = records_[0]->result;

    for (std::int32_t i = 1; i < k; ++i) {
        if (woken[i]) {
            platform::WaitForEvent(records_[static_cast<std::size_t>(i)]->done_event,
                                   platform::kInfinite);
        }
    }
    job_ = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

bool ThreadPool::IsWorkerThread() const {
    const platform::ThreadId self = platform::CurrentThreadId();
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        if (records_[static_cast<std::size_t>(i)]->thread_id == self) {
            return true;
        }
    }
    return false;
}

void ThreadPool::Shutdown() {
    platform::CriticalSectionLock lock(pool_lock_);
    quit_ = true;
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        SetEventOrLog(records_[static_cast<std::size_t>(i)]->start_event);
    }
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        // A thread that is already gone never sets its exit event: set it on its behalf.
        if (services_.wait_thread(thread_handles_[i], 1) != platform::WaitResult::kTimeout) {
            SetEventOrLog(records_[static_cast<std::size_t>(i)]->exit_event);
        }
    }
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        platform::WaitForEvent(records_[static_cast<std::size_t>(i)]->exit_event,
                               platform::kInfinite);
        // Join as well: the exit event is set from inside the worker, which still runs our code
        // for a moment, and a missing exit event must not let us drop its record under it.
        services_.wait_thread(thread_handles_[i], platform::kInfinite);
    }
    for (std::int32_t i = 1; i < thread_count_; ++i) {
        if (thread_handles_[i] != nullptr) {
            services_.close_thread(thread_handles_[i]);
            thread_handles_[i] = nullptr;
        }
    }
    records_.clear();
    // No records are left to run with: only Initialize leads on from here.
    thread_count_ = 0;
}

std::uint32_t ThreadPool::WorkerMain(void* argument) {
    ThreadData& record = *static_cast<ThreadData*>(argument);
    ThreadPool& pool = *record.pool;
    for (;;) {
        if (platform::WaitForEvent(record.start_event, platform::kInfinite) !=
            platform::WaitResult::kSignaled) {
            // Without a start event this worker can never be woken: end instead of spinning.
            pool.SetEventOrLog(record.exit_event);
            return 0;
        }
        if (pool.quit_) {
            pool.SetEventOrLog(record.exit_event);
            return 0;
        }
        try {
            pool.ProcessJobs(record);
        } catch (...) {
            // A job that throws on a worker ends only that worker's part of the run.
        }
        // Reset before reporting done, so that the worker sleeps until the next run.
        pool.ResetEventOrLog(record.start_event);
        pool.SetEventOrLog(record.done_event);
    }
}

void ThreadPool::ProcessJobs(ThreadData& record) {
    for (;;) {
        std::int32_t j = 0;
        {
            platform::CriticalSectionLock lock(counter_lock_);
            j = next_job_;
            // Stop counting once the numbers are used up, so the counter never overflows.
            if (j < job_count_) {
                next_job_ = j + 1;
            }
        }
        if (j >= job_count_) {
            return;
        }
        // A thread whose job returned non-zero takes one more number and drops it unrun.
        if (record.result != 0) {
            return;
        }
        record.result = job_(static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(job_count_),
                             static_cast<std::uint32_t>(record.index));
    }
}

std::uint32_t ThreadPool::ExecuteInline(std::int32_t job_count, const ParallelJob& job) const {
    std::uint32_t result = 0;
    for (std::int32_t j = 0; j < job_count; ++j) {
        result = job(static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(job_count), 0);
        if (result != 0) {
            break;
        }
    }
    return result;
}

platform::EventHandle ThreadPool::CreateEventOrLog(bool initially_set) {
    platform::EventHandle event = services_.create_event(initially_set);
    const std::uint32_t code = platform::LastErrorCode();
    if (code != 0) {
        LogError("error creating event. Error code: ", code);
    }
    return event;
}

bool ThreadPool::ResetEventOrLog(platform::EventHandle event) {
    if (platform::ResetEvent(event)) {
        return true;
    }
    LogError("error signaling event. Error code: ", platform::LastErrorCode());
    return false;
}

bool ThreadPool::SetEventOrLog(platform::EventHandle event) {
    if (platform::SetEvent(event)) {
        return true;
    }
    LogError("error signaling event. Error code: ", platform::LastErrorCode());
    return false;
}

void ThreadPool::LogError(const char* text, std::uint32_t code) {
    std::ostringstream message;
    message << kLogErrorPrefix << text << code << "\n";
    services_.log(message, 3);
}
