/*
 * Checks how a pool comes up, changes size, copes with failing system calls and goes down, by
 * swapping single entries of its services for recorders. A test moves the services into the pool,
 * calls Initialize, and compares the log lines, the number of thread starts and the worker indices
 * that ran jobs. EveryJobRunsOnce supplies that last view and shows that the pool still works
 * after the change under test. The recorders hand out lambdas that refer back to them, so they are
 * declared before the pool and outlive it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/threads.h"
#include "thread_pool_test_support.h"
#include "threading/thread_pool.h"

namespace {

using thread_pool_test::CapturedServices;
using thread_pool_test::EventRecorder;
using thread_pool_test::LogCapture;
using thread_pool_test::LogLine;
using thread_pool_test::StartRecorder;

// The 8 is the code that EventRecorder sets before it returns a null event.
const char* const kCreateError = "-**###  ERROR  ###**-: error creating event. Error code: 8\n";
const char* const kSignalError = "-**###  ERROR  ###**-: error signaling event. Error code: 6\n";

// Runs job_count jobs and tells whether each ran exactly once; the worker indices seen are
// collected as bits.
bool EveryJobRunsOnce(ThreadPool& pool, std::int32_t job_count, std::uint64_t* workers_seen) {
    // The vector gets its full size here because atomics cannot be moved by a later growth; at()
    // makes a job number out of range throw.
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(job_count));
    std::atomic<std::uint64_t> seen{0};
    const std::uint32_t result =
        pool.Execute(job_count, [&](std::uint32_t job, std::uint32_t, std::uint32_t worker) {
            runs.at(job)++;
            // Worker indices must stay below 64 for this shift to be defined, which holds as the
            // pool caps its threads at 64. Workers 0 and 2 alone give 0b101.
            seen |= std::uint64_t{1} << worker;
            return 0u;
        });
    if (workers_seen != nullptr) {
        *workers_seen = seen.load();
    }
    bool once = result == 0;
    for (const auto& count : runs) {
        once = once && count.load() == 1;
    }
    return once;
}

TEST(ThreadPoolInitialize, OneThreadStartsNoWorkerAndRunsTheJobsInOrderOnTheCallingThread) {
    LogCapture log;
    StartRecorder starts;
    ThreadPoolServices services = CapturedServices(log);
    services.start_thread = starts.Starter();
    ThreadPool pool(std::move(services));
    pool.Initialize(1);
    EXPECT_EQ(starts.Calls(), 0);
    EXPECT_EQ(pool.ThreadCount(), 1);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{1, "initializing threadpool with 1 threads\n"}}));
    EXPECT_FALSE(pool.IsWorkerThread());

    struct Call {
        std::uint32_t job, count, worker;
        platform::ThreadId thread;
    };
    std::vector<Call> calls;
    auto recording = [&](std::uint32_t stop_at) {
        // stop_at is copied because the outer call has ended by the time the job runs; calls can
        // be a plain vector as every job is expected on this one thread.
        return [&calls, stop_at](std::uint32_t job, std::uint32_t count, std::uint32_t worker) {
            calls.push_back({job, count, worker, platform::CurrentThreadId()});
            return job == stop_at ? 4u : 0u;
        };
    };
    EXPECT_EQ(pool.Execute(6, recording(99)), 0u);
    ASSERT_EQ(calls.size(), 6u);
    for (std::uint32_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].job, i);
        EXPECT_EQ(calls[i].count, 6u);
        EXPECT_EQ(calls[i].worker, 0u);
        EXPECT_EQ(calls[i].thread, platform::CurrentThreadId());
    }

    // Alone, the calling thread stops at its first non-zero result.
    calls.clear();
    // Jobs 0, 1 and 2 return 0 and job 3 returns 4, so four calls are made and numbers 4 and 5 are
    // left out.
    EXPECT_EQ(pool.Execute(6, recording(3)), 4u);
    EXPECT_EQ(calls.size(), 4u);
}

TEST(ThreadPoolInitialize, SameCountChangesNothingAnotherCountReplacesTheWorkers) {
    LogCapture log;
    StartRecorder starts;
    ThreadPoolServices services = CapturedServices(log);
    services.start_thread = starts.Starter();
    ThreadPool pool(std::move(services));

    pool.Initialize(4);
    // The calling thread counts as one of the four, so three are started.
    EXPECT_EQ(starts.Calls(), 3);
    pool.Initialize(4);
    EXPECT_EQ(starts.Calls(), 3);
    EXPECT_EQ(log.Lines().size(), 1u);

    pool.Initialize(2);
    // Three starts from before plus one: even when shrinking, the pool starts a fresh worker
    // rather than keeping one of the old three.
    EXPECT_EQ(starts.Calls(), 4);
    EXPECT_EQ(pool.ThreadCount(), 2);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{1, "initializing threadpool with 4 threads\n"},
                                                 {1, "initializing threadpool with 2 threads\n"}}));

    // Worker 1 is now the newly started thread.
    const platform::ThreadId new_worker = starts.Ids().back();
    std::atomic<int> elsewhere{0};
    pool.Execute(200, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) {
        // Misplaced jobs are counted in an atomic, as two threads run this; index 0 is not
        // compared with new_worker since it belongs to the calling thread.
        if (worker > 1 || (worker == 1 && platform::CurrentThreadId() != new_worker)) {
            elsewhere++;
        }
        return 0u;
    });
    EXPECT_EQ(elsewhere.load(), 0);
    EXPECT_TRUE(EveryJobRunsOnce(pool, 200, nullptr));
}

TEST(ThreadPoolInitialize, CountIsKeptWithinTheHandleTable) {
    struct Case {
        std::int32_t asked;
        std::int32_t used;
    };
    // The values lie on both sides of the range 1 to 64. Asking for 65 gives 64 threads, thus 63
    // starts, and the log names the 64 in use rather than the 65 asked for.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{65, 64}, Case{1000, 64}}) {
        LogCapture log;
        StartRecorder starts;
        ThreadPoolServices services = CapturedServices(log);
        services.start_thread = starts.Starter();
        ThreadPool pool(std::move(services));
        pool.Initialize(c.asked);
        EXPECT_EQ(pool.ThreadCount(), c.used) << c.asked;
        EXPECT_EQ(starts.Calls(), c.used - 1) << c.asked;
        EXPECT_EQ(log.Lines(),
                  (std::vector<LogLine>{{1, "initializing threadpool with " +
                                                std::to_string(c.used) + " threads\n"}}));
        EXPECT_TRUE(EveryJobRunsOnce(pool, 500, nullptr)) << c.asked;
    }
}

TEST(ThreadPoolInitialize, ThreadCreationFailingAtWorkerThreeOfEightLogsAndRunsWithThreeThreads) {
    LogCapture log;
    StartRecorder starts;
    ThreadPoolServices services = CapturedServices(log);
    services.start_thread = starts.Starter(3);
    ThreadPool pool(std::move(services));

    pool.Initialize(8);
    EXPECT_EQ(starts.Calls(), 3);  // no further thread after the failure
    EXPECT_EQ(pool.ThreadCount(), 3);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{
                               {1, "initializing threadpool with 8 threads\n"},
                               {2, "-**### WARNING ###**-: failed to create thread nr 3of 8\n"}}));
    std::uint64_t workers_seen = 0;
    EXPECT_TRUE(EveryJobRunsOnce(pool, 300, &workers_seen));
    // A bit above 2 would mean a worker that does not exist. The lower bits are not required,
    // because quick threads may take all jobs before another wakes.
    EXPECT_EQ(workers_seen & ~std::uint64_t{0b111}, 0u);

    // The pool has fewer threads than asked for, so asking again starts over.
    pool.Initialize(8);
    // The failed call is counted too, hence 3. The starter fails just on call number 3, so calls 4
    // to 10 succeed.
    EXPECT_EQ(starts.Calls(), 3 + 7);
    EXPECT_EQ(pool.ThreadCount(), 8);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(EveryJobRunsOnce(pool, 300, nullptr));
}

std::uint32_t EndAtOnce(void*) {
    return 0;
}

TEST(ThreadPoolShutdown, ReturnsWhenAWorkerHasEndedWithoutSettingItsExitEvent) {
    LogCapture log;
    int starts = 0;
    ThreadPoolServices services = CapturedServices(log);
    const ThreadPoolServices source = thread_pool_test::ThreadSource();
    services.start_thread = [&starts, source](platform::ThreadRoutine routine, void* argument,
                                              platform::ThreadId* id) {
        // The count runs on across both Initialize calls, so the second one makes calls 4 to 6 and
        // gets three normal workers.
        if (++starts == 2) {
            // Worker 2 is gone before the pool ever wakes it.
            ThreadPoolServices::Thread thread = source.start_thread(EndAtOnce, nullptr, id);
            source.wait_thread(thread, platform::kInfinite);
            return thread;
        }
        return source.start_thread(routine, argument, id);
    };
    ThreadPool pool(std::move(services));
    pool.Initialize(4);
    ASSERT_EQ(pool.ThreadCount(), 4);

    // Waiting on exit events alone would hang here, as worker 2 sets none; returning at all is the
    // main check.
    pool.Shutdown();
    EXPECT_EQ(pool.ThreadCount(), 0);
    EXPECT_FALSE(pool.IsWorkerThread());
    EXPECT_EQ(log.Lines().size(), 1u);

    // Only Initialize leads on, and it works as on a new pool.
    pool.Initialize(4);
    EXPECT_EQ(pool.ThreadCount(), 4);
    EXPECT_TRUE(EveryJobRunsOnce(pool, 300, nullptr));
}

TEST(ThreadPoolShutdown, PoolWithoutThreadsRunsTheJobsOnTheCallingThread) {
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    std::uint64_t workers_seen = 0;
    EXPECT_TRUE(EveryJobRunsOnce(pool, 10, &workers_seen));
    EXPECT_EQ(workers_seen, 1u);
    pool.Initialize(3);
    pool.Shutdown();
    EXPECT_TRUE(EveryJobRunsOnce(pool, 10, &workers_seen));
    EXPECT_EQ(workers_seen, 1u);
}

// The creator numbers its calls from 0, three per record, so the failing ones are 3, 7 and 11.
TEST(ThreadPoolEvents, EventsThatCannotBeCreatedAreLoggedAndTheirWorkersSitOut) {
    LogCapture log;
    // Record 1 loses its start event, record 2 its done event and record 3 its exit event.
    EventRecorder events({3 * 1 + 0, 3 * 2 + 1, 3 * 3 + 2});
    ThreadPoolServices services = CapturedServices(log);
    services.create_event = events.Creator();
    {
        // The block ends the pool before the final counts, so these include what its destruction
        // logs, while log and events still exist.
        ThreadPool pool(std::move(services));
        pool.Initialize(5);
        EXPECT_EQ(pool.ThreadCount(), 5);
        // Each missing event is logged when creating it fails and again when resetting it fails.
        EXPECT_EQ(log.Lines(),
                  (std::vector<LogLine>{{1, "initializing threadpool with 5 threads\n"},
                                        {3, kCreateError},
                                        {3, kSignalError},
                                        {3, kCreateError},
                                        {3, kSignalError},
                                        {3, kCreateError},
                                        {3, kSignalError}}));
        for (int round = 0; round < 2; ++round) {
            std::uint64_t workers_seen = 0;
            EXPECT_TRUE(EveryJobRunsOnce(pool, 500, &workers_seen));
            // Workers 1 and 2 cannot be woken or waited for; 3 lacks only its exit event.
            EXPECT_EQ(workers_seen & 0b110u, 0u);
        }
    }  // destruction ends every worker, the one without an exit event too
    EXPECT_EQ(log.Count({3, kCreateError}), 3);
    // Runs and destruction may signal the missing events again, so this count has just a lower
    // bound.
    EXPECT_GE(log.Count({3, kSignalError}), 3);
}

}  // namespace
