#pragma once
// Runs numbered jobs on the calling thread and up to 63 worker threads. Every participating
// thread takes the next unclaimed job number from a shared counter, so rows of unequal cost
// balance themselves; a thread whose job returns non-zero stops taking numbers, and the calling
// thread's result is the result of the run.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/critical_section.h"
#include "platform/events.h"
#include "platform/threads.h"
#include "threading/parallel_job.h"
#include "threading/thread_pool_services.h"

class ThreadPool {
public:
    // Size of the handle table, and so the most threads (calling thread included) a run uses.
    static constexpr std::int32_t kMaxThreads = 64;

    // One per thread number; record 0 stands for the calling thread. Workers are woken and report
    // back through the three manual-reset events, which the record closes when it goes.
    struct ThreadData {
        ThreadData() = default;
        ~ThreadData();
        ThreadData(const ThreadData&) = delete;
        ThreadData& operator=(const ThreadData&) = delete;

        std::int32_t index = 0;    // passed to jobs as the worker index
        std::uint32_t result = 0;  // of the last job this thread ran in the current run
        platform::EventHandle start_event = nullptr;
        platform::EventHandle done_event = nullptr;
        platform::EventHandle exit_event = nullptr;
        ThreadPool* pool = nullptr;
        platform::ThreadId thread_id = 0;
    };

    ThreadPool();
    // Tests hand in their own thread starter, event creator and log.
    explicit ThreadPool(ThreadPoolServices services);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Makes runs use thread_count threads (the caller plus thread_count - 1 workers), kept within
    // 1 to kMaxThreads. Nothing happens when the pool already runs with that many; otherwise the
    // old workers are ended and new ones started. A thread that cannot be started is logged and
    // the pool goes on with the threads it has.
    void Initialize(std::int32_t thread_count);

    // Runs jobs 0 to job_count - 1 and returns the calling thread's result: 0 unless one of its
    // jobs returned non-zero. Called from a job on one of this pool's workers, it runs every job
    // inline with worker index 0 instead. A job that throws on the calling thread ends the run:
    // the workers finish their current job before the exception leaves. Before Initialize, or
    // after Shutdown, the jobs run inline on the calling thread.
    std::uint32_t Execute(std::int32_t job_count, ParallelJob job);

    // True on one of the started workers; the thread that called Initialize is not one.
    bool IsWorkerThread() const;

    // Ends and joins every worker and drops all records; the pool is empty again afterwards and
    // is used again through Initialize only.
    void Shutdown();

    // Threads that take part in a run: the calling thread plus the workers that were started;
    // 0 before the first Initialize.
    std::int32_t ThreadCount() const { return thread_count_; }

private:
    static std::uint32_t WorkerMain(void* record);
    void ProcessJobs(ThreadData& record);
    std::uint32_t ExecuteInline(std::int32_t job_count, const ParallelJob& job) const;

    platform::EventHandle CreateEventOrLog(bool initially_set);
    bool ResetEventOrLog(platform::EventHandle event);
    bool SetEventOrLog(platform::EventHandle event);
    void LogError(const char* text, std::uint32_t code);

    std::int32_t thread_count_ = 0;
    std::int32_t job_count_ = 0;
    std::int32_t next_job_ = 0;  // under counter_lock_
    bool quit_ = false;
    ParallelJob job_;
    platform::CriticalSection counter_lock_;
    platform::CriticalSection pool_lock_;
    // Entry i holds worker i's handle; entry 0 is never used, the calling thread being number 0.
    ThreadPoolServices::Thread thread_handles_[kMaxThreads] = {};
    std::vector<std::shared_ptr<ThreadData>> records_;
    ThreadPoolServices services_;
};
