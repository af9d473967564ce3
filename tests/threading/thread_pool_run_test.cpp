/*
 * Checks what a run promises: a job number is handed out once, Execute returns after the woken
 * workers have finished, and a non-zero result or an exception ends one thread's share. Jobs
 * report through atomics, JobRuns and other variables in the test's frame, which are read once
 * Execute has returned. Where a test depends on which thread gets a number, it holds the others on
 * an Event until the wanted thread has had its job. This works because a held thread keeps one
 * number at most, so numbers remain for the wanted one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/threads.h"
#include "thread_pool_test_support.h"
#include "threading/thread_pool.h"

namespace {

using thread_pool_test::BusyWork;
using thread_pool_test::CapturedServices;
using thread_pool_test::EventRecorder;
using thread_pool_test::LogCapture;

// How often each job number ran: every number must end at exactly 1.
class JobRuns {
public:
    // A negative count gives an empty table, in which any job number at all makes Ran throw.
    explicit JobRuns(std::int32_t jobs) : runs_(static_cast<std::size_t>(jobs > 0 ? jobs : 0)) {}

    // Threads may call this at the same time; two increments of one number both count, which is
    // how a number handed out twice shows.
    void Ran(std::uint32_t job) { runs_.at(job)++; }

    int NotRun() const {
        return CountWith([](int runs) { return runs == 0; });
    }
    int RunMoreThanOnce() const {
        return CountWith([](int runs) { return runs > 1; });
    }

private:
    template <typename Predicate>
    int CountWith(Predicate predicate) const {
        int count = 0;
        for (const auto& runs : runs_) {
            count += predicate(runs.load()) ? 1 : 0;
        }
        return count;
    }

    std::vector<std::atomic<int>> runs_;
};

// Raises highest to value unless it is already as high. A failed exchange puts the current value
// into seen: with highest 2 and value 5, another thread storing 7 first makes the exchange fail,
// seen becomes 7, and the loop ends with 7 kept.
void RecordHighest(std::atomic<std::uint32_t>& highest, std::uint32_t value) {
    std::uint32_t seen = highest.load();
    while (value > seen && !highest.compare_exchange_weak(seen, value)) {
    }
}

// A manual-reset event that is closed at the end of the test.
class Event {
public:
    Event() : handle_(platform::CreateManualResetEvent(false)) {}
    ~Event() { platform::CloseEvent(handle_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // The event stays set, so one call releases the threads waiting now and lets later Wait calls
    // pass at once; calling it again changes nothing.
    void Set() { platform::SetEvent(handle_); }
    void Wait() { platform::WaitForEvent(handle_, platform::kInfinite); }

private:
    platform::EventHandle handle_;
};

struct RunCase {
    std::int32_t jobs;
    std::int32_t threads;
};

class ThreadPoolRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ThreadPoolRuns, EveryJobNumberRunsExactlyOnceAndOnlyOnTheThreadsItNeeds) {
    const RunCase run = GetParam();
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(run.threads);
    ASSERT_EQ(pool.ThreadCount(), run.threads);
    // The calling thread takes part, so needed is at least 1: 3 jobs on 8 threads need 3, 1000 on
    // 3 need 3, and 0 jobs on 4 give 1.
    const std::int32_t needed = std::max(1, std::min(run.threads, run.jobs));

    // Several runs on the same workers: a done signal left from an earlier run would let Execute
    // return while workers are still at work.
    for (int round = 0; round < 3; ++round) {
        JobRuns runs(run.jobs);
        std::atomic<std::uint32_t> highest_worker{0};
        std::atomic<int> wrong_job_count{0};
        const std::uint32_t result = pool.Execute(
            run.jobs, [&](std::uint32_t job, std::uint32_t count, std::uint32_t worker) {
                runs.Ran(job);
                if (count != static_cast<std::uint32_t>(run.jobs)) {
                    wrong_job_count++;
                }
                RecordHighest(highest_worker, worker);
                return 0u;
            });
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(runs.NotRun(), 0) << "round " << round;
        EXPECT_EQ(runs.RunMoreThanOnce(), 0) << "round " << round;
        EXPECT_EQ(wrong_job_count.load(), 0);
        // Just an upper bound, as a needed worker may wake too late to get a number. With 0 jobs
        // the mark stays at 0, which is below 1.
        EXPECT_LT(highest_worker.load(), static_cast<std::uint32_t>(needed));
    }
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Test names may hold only letters, digits and underscores and must differ, so a pair of numbers
// may appear once. RunCase{3, 8} becomes 3_jobs_on_8_threads.
INSTANTIATE_TEST_SUITE_P(JobsAndThreads, ThreadPoolRuns,
                         ::testing::Values(RunCase{0, 1}, RunCase{1, 1}, RunCase{5, 1},
                                           RunCase{0, 4}, RunCase{1, 4}, RunCase{3, 8},
                                           RunCase{8, 8}, RunCase{100, 8}, RunCase{1000, 3},
                                           RunCase{7, 64}, RunCase{64, 64}, RunCase{1000, 64}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return std::to_string(info.param.jobs) + "_jobs_on_" +
                                    std::to_string(info.param.threads) + "_threads";
                         });

TEST(ThreadPoolWaking, NoWorkerIsWokenBeyondTheJobCount) {
    for (std::int32_t jobs : {0, 1, 3}) {
        LogCapture log;
        EventRecorder events;
        ThreadPoolServices services = CapturedServices(log);
        services.create_event = events.Creator();
        ThreadPool pool(std::move(services));
        pool.Initialize(8);
        EXPECT_EQ(
            pool.Execute(jobs, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; }), 0u);
        // A worker reports done only when it was woken, and nothing resets that until its next run.
        for (int worker = 1; worker < 8; ++worker) {
            // A timeout of 0 reads the event's state without waiting. With 3 jobs, workers 1 and 2
            // have reported done and 3 to 7 have not; with 0 or 1 the calling thread needs no
            // help.
            const bool woken = platform::WaitForEvent(events.DoneEvent(worker), 0) ==
                               platform::WaitResult::kSignaled;
            EXPECT_EQ(woken, worker < jobs) << jobs << " jobs, worker " << worker;
        }
    }
}

TEST(ThreadPoolWaking, ExecuteReturnsOnlyOnceEveryWorkerHasFinishedItsJobs) {
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(4);
    for (int round = 0; round < 3; ++round) {
        Event calling_thread_ran;
        std::atomic<int> started{0};
        std::atomic<int> finished{0};
        // The three workers block with at most one number each, so the calling thread finds one of
        // the 64 left and releases them. started is counted before the work and finished after it,
        // so a return too early leaves them unequal.
        pool.Execute(64, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) {
            if (worker == 0) {
                calling_thread_ran.Set();
                return 0u;
            }
            // Workers are still busy when the calling thread runs out of numbers.
            started++;
            calling_thread_ran.Wait();
            BusyWork();
            finished++;
            return 0u;
        });
        EXPECT_EQ(started.load(), finished.load()) << "round " << round;
    }
}

TEST(ThreadPoolResults, CallingThreadsNonZeroResultEndsItsWorkAndBecomesTheResult) {
    constexpr std::int32_t kJobs = 400;
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(4);
    JobRuns runs(kJobs);
    std::atomic<int> calling_thread_jobs{0};
    Event calling_thread_ran;
    // Three held workers take at most 3 of the 400 numbers, so the calling thread surely gets the
    // job that sets the event.
    const std::uint32_t result =
        pool.Execute(kJobs, [&](std::uint32_t job, std::uint32_t, std::uint32_t worker) {
            runs.Ran(job);
            if (worker == 0) {
                calling_thread_jobs++;
                calling_thread_ran.Set();
                return 5u;
            }
            // Hold the workers until the calling thread has had its job.
            calling_thread_ran.Wait();
            return 0u;
        });
    EXPECT_EQ(result, 5u);
    EXPECT_EQ(calling_thread_jobs.load(), 1);
    // The number the calling thread takes after its 5 is dropped; the workers run all others.
    EXPECT_LE(runs.NotRun(), 1);
    EXPECT_EQ(runs.RunMoreThanOnce(), 0);
}

TEST(ThreadPoolResults, WorkersNonZeroResultStopsOnlyThatWorker) {
    constexpr std::int32_t kJobs = 400;
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(4);
    JobRuns runs(kJobs);
    std::atomic<int> worker_one_jobs{0};
    Event worker_one_ran;
    const std::uint32_t result =
        pool.Execute(kJobs, [&](std::uint32_t job, std::uint32_t, std::uint32_t worker) {
            runs.Ran(job);
            if (worker == 1) {
                worker_one_jobs++;
                worker_one_ran.Set();
                return 9u;
            }
            // Hold every other thread until worker 1 has had its job.
            worker_one_ran.Wait();
            return 0u;
        });
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(worker_one_jobs.load(), 1);
    // Worker 1 may have taken one more number when its 9 ends its share; that number is run by
    // nobody.
    EXPECT_LE(runs.NotRun(), 1);
    EXPECT_EQ(runs.RunMoreThanOnce(), 0);
}

TEST(ThreadPoolNesting, ExecuteFromAWorkersJobRunsInlineAndStopsAtTheFirstNonZeroResult) {
    ThreadPool pool;
    pool.Initialize(2);
    struct InnerCall {
        std::uint32_t job, count, worker;
        platform::ThreadId thread;
    };
    std::vector<InnerCall> inner;  // written on the worker only, read once the run is over
    std::uint32_t inner_result = 0;
    platform::ThreadId worker_thread = 0;
    bool worker_is_worker = false;
    bool nested = false;
    Event nested_run_done;

    // Either the calling thread takes a number and waits, leaving the other to the worker, or the
    // worker takes both. The nested run happens in both cases and sets the event, so the wait
    // ends.
    const std::uint32_t result =
        pool.Execute(2, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) -> std::uint32_t {
            if (worker == 0) {
                // Keep the second number for the worker.
                nested_run_done.Wait();
                return 0;
            }
            // A quick worker may take both numbers: only its first job nests.
            if (nested) {
                return 0;
            }
            // Set before the inner run and read by the same worker, so no atomic is needed. A
            // second nested run would add three more entries and break the size check.
            nested = true;
            worker_is_worker = pool.IsWorkerThread();
            worker_thread = platform::CurrentThreadId();
            // The inner run must not wait for the pool's workers, since the outer run is still
            // using this one. Jobs 0, 1 and 2 run here under index 0, and the 3 from job 2 ends
            // it.
            inner_result =
                pool.Execute(5, [&](std::uint32_t job, std::uint32_t count, std::uint32_t index) {
                    inner.push_back({job, count, index, platform::CurrentThreadId()});
                    return job == 2 ? 3u : 0u;
                });
            nested_run_done.Set();
            return 0;
        });

    EXPECT_EQ(result, 0u);
    EXPECT_EQ(inner_result, 3u);
    ASSERT_EQ(inner.size(), 3u);
    for (std::uint32_t i = 0; i < inner.size(); ++i) {
        EXPECT_EQ(inner[i].job, i);
        EXPECT_EQ(inner[i].count, 5u);
        EXPECT_EQ(inner[i].worker, 0u);
        EXPECT_EQ(inner[i].thread, worker_thread);
    }
    EXPECT_TRUE(worker_is_worker);
    EXPECT_FALSE(pool.IsWorkerThread());
}

// Bundles what the thread needs, as its routine takes a single pointer. result starts at 1 so that
// a run which never happened is not taken for one that returned 0.
struct RunFromAnotherThread {
    ThreadPool* pool = nullptr;
    JobRuns runs{200};
    std::uint32_t result = 1;
};

std::uint32_t RunAllJobs(void* argument) {
    auto& run = *static_cast<RunFromAnotherThread*>(argument);
    run.result = run.pool->Execute(200, [&run](std::uint32_t job, std::uint32_t, std::uint32_t) {
        run.runs.Ran(job);
        return 0u;
    });
    return 0;
}

TEST(ThreadPoolExceptions, JobThrowingOnTheCallingThreadLeavesOnlyAfterTheWorkersAndFreesThePool) {
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(4);
    Event thrown;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    EXPECT_THROW(
        pool.Execute(1000,
                     [&](std::uint32_t, std::uint32_t, std::uint32_t worker) -> std::uint32_t {
                         if (worker == 0) {
                             // The workers must be let go before the throw: Execute waits for them
                             // before passing the exception on and would not return while they
                             // block.
                             thrown.Set();
                             throw std::runtime_error("job failed");
                         }
                         started++;
                         thrown.Wait();
                         BusyWork();
                         finished++;
                         return 0;
                     }),
        std::runtime_error);
    // No worker is still inside the job, which refers to this frame.
    EXPECT_EQ(started.load(), finished.load());

    // The pool lock was released: another thread can run on the same pool.
    RunFromAnotherThread run;
    run.pool = &pool;
    // run lives in this frame and has no lock around result, so it is read, and the frame left,
    // after the wait below.
    platform::ThreadHandle thread = platform::StartThread(RunAllJobs, &run, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(platform::WaitForThread(thread, platform::kInfinite),
              platform::WaitResult::kSignaled);
    platform::CloseThread(thread);
    EXPECT_EQ(run.result, 0u);
    EXPECT_EQ(run.runs.NotRun(), 0);
    EXPECT_EQ(run.runs.RunMoreThanOnce(), 0);
}

TEST(ThreadPoolExceptions, JobThrowingOnAWorkerEndsOnlyThatWorkersPartOfTheRun) {
    constexpr std::int32_t kJobs = 400;
    LogCapture log;
    ThreadPool pool(CapturedServices(log));
    pool.Initialize(4);
    for (int round = 0; round < 2; ++round) {
        JobRuns runs(kJobs);
        const std::uint32_t result =
            pool.Execute(kJobs, [&](std::uint32_t job, std::uint32_t, std::uint32_t worker) {
                // Counted before the throw, so that the failing job is not reported as left out.
                runs.Ran(job);
                // round changes between runs, when no job is active, so workers can read it
                // without a lock.
                if (round == 0 && worker == 2) {
                    throw std::runtime_error("job failed");
                }
                return 0u;
            });
        // The throwing job counts as run and no number is dropped; in the second round the
        // worker that threw takes part again, so it has reported done and gone back to sleep.
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(runs.NotRun(), 0) << "round " << round;
        EXPECT_EQ(runs.RunMoreThanOnce(), 0) << "round " << round;
    }
}

}  // namespace
