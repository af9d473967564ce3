/*
 * Runs thread pools and bare routines on threads borrowed from a KeptThreads store and checks when
 * those threads are started, parked, lent again and joined. A pool reaches the store through the
 * ThreadPoolServices it is built with, so the pool tests swap the log sink and sometimes the start
 * function, run jobs, let the pool be destroyed and then read the store's counters. The tests
 * without a pool call Borrow, Wait and GiveBack directly and use an event to hold the routine at a
 * known point. Whatever a routine or service refers to has to outlive its use by the borrowed
 * thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/last_error.h"
#include "platform/threads.h"
#include "tests/platform/listed_threads.h"
#include "thread_pool_test_support.h"
#include "threading/kept_threads.h"
#include "threading/thread_pool.h"

namespace {

using listed_threads::AnyListed;
using listed_threads::LeaveTheList;
using thread_pool_test::LogCapture;
using thread_pool_test::LogLine;

// Ids of the threads the store hands to pools, in the order it hands them out.
class BorrowedIds {
public:
    // The returned start_thread holds `this` and a reference to the store, so both must outlive
    // any pool built from it. The other services stay as the store supplies them.
    ThreadPoolServices Services(KeptThreads& store, LogCapture& log) {
        ThreadPoolServices services = store.Services();
        services.log = log.Sink();
        services.start_thread = [this, &store](platform::ThreadRoutine routine, void* argument,
                                               platform::ThreadId* id) {
            ThreadPoolServices::Thread thread = store.Borrow(routine, argument, id);
            // A refused start is passed on as null and leaves no id behind, so the recorded list
            // holds only threads that were really lent.
            if (thread != nullptr) {
                std::lock_guard<std::mutex> lock(mutex_);
                // The id is asked of the store rather than read through `id`, because a caller of
                // Borrow may pass null there.
                ids_.push_back(store.IdOf(thread));
            }
            return thread;
        };
        return services;
    }
    // Swapping empties the record, so each call returns only the ids lent since the previous one
    // and rounds can be compared separately.
    std::vector<platform::ThreadId> TakeIds() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<platform::ThreadId> ids;
        ids.swap(ids_);
        return ids;
    }

private:
    std::mutex mutex_;
    std::vector<platform::ThreadId> ids_;
};

// Runs job_count jobs on a pool of thread_count threads; true when each ran exactly once.
bool RunPool(ThreadPoolServices services, std::int32_t thread_count, std::int32_t job_count) {
    // The pool lives only for this call. Its destruction on return is what hands the threads back,
    // so callers can read the parked count straight afterwards.
    ThreadPool pool(std::move(services));
    pool.Initialize(thread_count);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(job_count));
    const std::uint32_t result =
        pool.Execute(job_count, [&runs](std::uint32_t job, std::uint32_t, std::uint32_t) {
            runs.at(job)++;
            return 0u;
        });
    // The thread count is checked too, because a pool that failed to start some threads could
    // still run every job exactly once.
    return result == 0 && pool.ThreadCount() == thread_count &&
           std::all_of(runs.begin(), runs.end(), [](const auto& count) { return count == 1; });
}

// Parked threads may be lent in a different order from one pool to the next, so ids are compared
// without regard to order.
std::set<platform::ThreadId> AsSet(const std::vector<platform::ThreadId>& ids) {
    return {ids.begin(), ids.end()};
}

TEST(KeptThreads, PoolsOneAfterAnotherRunOnTheSameThreadsUntilJoinAllEndsThem) {
    KeptThreads store;
    LogCapture log;
    BorrowedIds borrowed;
    ASSERT_TRUE(RunPool(borrowed.Services(store, log), 6, 500));
    const std::vector<platform::ThreadId> first = borrowed.TakeIds();
    // A pool of n threads borrows n - 1, here 5 for 6, and the same rule gives the numbers in the
    // tests below.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(store.StartedCount(), 5u);
    EXPECT_EQ(store.ParkedCount(), 5u);

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(RunPool(borrowed.Services(store, log), 6, 500));
        EXPECT_EQ(AsSet(borrowed.TakeIds()), AsSet(first)) << "round " << round;
    }
    EXPECT_EQ(store.StartedCount(), 5u);
    EXPECT_EQ(store.LiveCount(), 5u);
    // The pools log as pools on the platform's threads do: one line each.
    EXPECT_EQ(log.Count({1, "initializing threadpool with 6 threads\n"}), 4);
    // With four initialization lines already counted, a total of four shows that nothing else was
    // logged.
    EXPECT_EQ(log.Lines().size(), 4u);

    // Parked threads are real threads of the process until they are joined.
    EXPECT_TRUE(AnyListed(first));
    store.JoinAll();
    EXPECT_EQ(store.LiveCount(), 0u);
    EXPECT_EQ(store.ParkedCount(), 0u);
    EXPECT_TRUE(LeaveTheList(first));

    // After JoinAll the store starts afresh.
    ASSERT_TRUE(RunPool(borrowed.Services(store, log), 3, 100));
    // The started count runs on across JoinAll: 5 from before plus 2 for the pool of 3 threads.
    EXPECT_EQ(store.StartedCount(), 7u);
    EXPECT_EQ(store.ParkedCount(), 2u);
}

// With n threads the first pool starts n - 1, of which at most max_parked stay, and the second
// starts the rest anew. For {5, 3}, 4 start, 3 park and 1 ends; the second pool borrows 3 and
// starts 1, so 5 are started and 3 parked.
struct ParkingCase {
    std::int32_t threads;    // of each of two pools in a row
    std::size_t max_parked;  // the store's limit
    std::size_t started;     // threads started for the two pools
    std::size_t parked;      // after them
};

class KeptThreadsParking : public ::testing::TestWithParam<ParkingCase> {};

TEST_P(KeptThreadsParking, ThreadsBeyondTheLimitEndAndLaterPoolsStartWhatIsMissing) {
    const ParkingCase parking = GetParam();
    KeptThreads store(platform::StartModuleThread, parking.max_parked);
    LogCapture log;
    BorrowedIds borrowed;
    for (int round = 0; round < 2; ++round) {
        ThreadPoolServices services = borrowed.Services(store, log);
        ASSERT_TRUE(RunPool(services, parking.threads, 200)) << "round " << round;
    }
    EXPECT_EQ(store.StartedCount(), parking.started);
    EXPECT_EQ(store.ParkedCount(), parking.parked);
    store.JoinAll();
    EXPECT_EQ(store.LiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, KeptThreadsParking,
                         ::testing::Values(ParkingCase{5, 128, 4, 4}, ParkingCase{5, 4, 4, 4},
                                           ParkingCase{5, 3, 5, 3}, ParkingCase{5, 1, 7, 1},
                                           ParkingCase{5, 0, 8, 0}, ParkingCase{1, 0, 0, 0},
                                           ParkingCase{64, 128, 63, 63}),
                         [](const ::testing::TestParamInfo<ParkingCase>& info) {
                             // The test framework needs unique names of letters, digits and
                             // underscores; the pair of thread count and limit differs in each
                             // case.
                             return std::to_string(info.param.threads) + "_threads_" +
                                    std::to_string(info.param.max_parked) + "_parked";
                         });

TEST(KeptThreads, ThreadThatCannotBeStartedIsReportedAsThePlatformWouldAndStartedLater) {
    int system_starts = 0;
    KeptThreads store([&system_starts](platform::ThreadRoutine routine, void* argument,
                                       platform::ThreadId* id) -> platform::ThreadHandle {
        // Counts attempts, including the one that fails, whereas the store's StartedCount covers
        // successes only.
        if (++system_starts == 3) {
            platform::SetLastErrorCode(8);
            return nullptr;
        }
        return platform::StartModuleThread(routine, argument, id);
    });
    LogCapture log;
    ThreadPoolServices services = store.Services();
    services.log = log.Sink();
    {
        // The inner scope destroys the pool, so its two threads are back in the store before the
        // counts are read.
        ThreadPool pool(services);
        pool.Initialize(8);
        // Two borrowed threads plus the one a pool does not borrow. The pool gives up at the first
        // failure instead of trying the remaining ones.
        EXPECT_EQ(pool.ThreadCount(), 3);
        EXPECT_EQ(log.Lines(),
                  (std::vector<LogLine>{
                      {1, "initializing threadpool with 8 threads\n"},
                      {2, "-**### WARNING ###**-: failed to create thread nr 3of 8\n"}}));
    }
    EXPECT_EQ(store.StartedCount(), 2u);
    EXPECT_EQ(store.ParkedCount(), 2u);
    // The next pool borrows the two parked threads and starts the other five.
    ASSERT_TRUE(RunPool(services, 8, 300));
    EXPECT_EQ(store.StartedCount(), 7u);
    // Three attempts for the first pool, one of them failed, and five for the second.
    EXPECT_EQ(system_starts, 8);
}

// The event is manual-reset, so once set it stays open and a routine that arrives later passes at
// once. The destructor closes it, so the routine must have finished before the gate goes out of
// scope.
struct Gate {
    platform::EventHandle open = platform::CreateManualResetEvent(false);
    std::atomic<platform::ThreadId> ran_on{0};
    std::atomic<int> runs{0};
    ~Gate() { platform::CloseEvent(open); }
};

// `ran_on` is stored before the wait and `runs` raised after it, so a run count of 1 proves that
// the routine got past the gate.
std::uint32_t WaitAtGate(void* argument) {
    auto& gate = *static_cast<Gate*>(argument);
    gate.ran_on = platform::CurrentThreadId();
    platform::WaitForEvent(gate.open, platform::kInfinite);
    gate.runs++;
    return 0;
}

std::uint32_t Throw(void* argument) {
    static_cast<Gate*>(argument)->ran_on = platform::CurrentThreadId();
    throw std::runtime_error("routine failed");
}

TEST(KeptThreads, WaitIsSignalledOnceTheRoutineHasReturnedAsForAThreadThatEnds) {
    KeptThreads store;
    Gate gate;
    platform::ThreadId id = 0;
    ThreadPoolServices::Thread thread = store.Borrow(WaitAtGate, &gate, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, platform::CurrentThreadId());
    EXPECT_EQ(store.IdOf(thread), id);
    // Cannot race with the routine, which is held until the gate opens below.
    EXPECT_EQ(store.Wait(thread, 0), platform::WaitResult::kTimeout);
    platform::SetEvent(gate.open);
    EXPECT_EQ(store.Wait(thread, platform::kInfinite), platform::WaitResult::kSignaled);
    // Waiting does not use up the signal: a second wait succeeds as well.
    EXPECT_EQ(store.Wait(thread, 0), platform::WaitResult::kSignaled);
    EXPECT_EQ(gate.ran_on.load(), id);
    EXPECT_EQ(gate.runs.load(), 1);
    EXPECT_EQ(store.ParkedCount(), 0u);  // still on loan
    store.GiveBack(thread);
    EXPECT_EQ(store.ParkedCount(), 1u);

    // Cleared first, so that the code read below can only come from the failed wait.
    platform::SetLastErrorCode(0);
    EXPECT_EQ(store.Wait(nullptr, 0), platform::WaitResult::kFailed);
    EXPECT_EQ(platform::LastErrorCode(), platform::kInvalidHandleError);
    store.GiveBack(nullptr);
    EXPECT_EQ(store.ParkedCount(), 1u);
}

TEST(KeptThreads, ThreadGivenBackWhileItRunsParksWhenItReturnsAndJoinAllWaitsForThat) {
    KeptThreads store;
    Gate gate;
    ThreadPoolServices::Thread thread = store.Borrow(WaitAtGate, &gate, nullptr);
    ASSERT_NE(thread, nullptr);
    // The routine is still held at the gate, so the thread cannot be parked yet.
    store.GiveBack(thread);
    EXPECT_EQ(store.ParkedCount(), 0u);
    // Must come before JoinAll, which waits for the routine and would otherwise never return.
    platform::SetEvent(gate.open);
    store.JoinAll();
    EXPECT_EQ(gate.runs.load(), 1);
    EXPECT_EQ(store.LiveCount(), 0u);
    EXPECT_EQ(store.StartedCount(), 1u);
}

TEST(KeptThreads, RoutineThatThrowsLeavesItsThreadToBeLentAgain) {
    KeptThreads store;
    Gate thrown;
    ThreadPoolServices::Thread thread = store.Borrow(Throw, &thrown, nullptr);
    ASSERT_NE(thread, nullptr);
    // The exception stays within the borrowed thread, and the wait is signalled as after a normal
    // return.
    EXPECT_EQ(store.Wait(thread, platform::kInfinite), platform::WaitResult::kSignaled);
    store.GiveBack(thread);

    Gate again;
    platform::SetEvent(again.open);
    thread = store.Borrow(WaitAtGate, &again, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(store.Wait(thread, platform::kInfinite), platform::WaitResult::kSignaled);
    store.GiveBack(thread);
    EXPECT_EQ(again.runs.load(), 1);
    // The same thread id and a single start show that the thread survived the exception and was
    // not replaced.
    EXPECT_EQ(again.ran_on.load(), thrown.ran_on.load());
    EXPECT_EQ(store.StartedCount(), 1u);
}

struct ConcurrentCalls {
    KeptThreads* store = nullptr;
    std::atomic<int> failures{0};
};

// Runs on each host thread. Failures go into an atomic counter, which the test checks once all
// hosts have ended.
std::uint32_t CallsOneAfterAnother(void* argument) {
    auto& calls = *static_cast<ConcurrentCalls*>(argument);
    LogCapture log;
    for (int call = 0; call < 20; ++call) {
        ThreadPoolServices services = calls.store->Services();
        services.log = log.Sink();
        if (!RunPool(std::move(services), 4, 64)) {
            calls.failures++;
        }
    }
    return 0;
}

TEST(KeptThreads, ManyCallsAtOnceShareTheStoreAndNeverKeepMoreThanTheirPeak) {
    constexpr int kHostThreads = 6;
    KeptThreads store;
    ConcurrentCalls calls;
    calls.store = &store;
    std::vector<platform::ThreadHandle> hosts;
    for (int i = 0; i < kHostThreads; ++i) {
        hosts.push_back(platform::StartThread(CallsOneAfterAnother, &calls, nullptr));
        ASSERT_NE(hosts.back(), nullptr);
    }
    // Waiting for all hosts keeps `calls` and `store` alive while they are in use, and leaves no
    // pool holding a thread when the counts are read.
    for (platform::ThreadHandle host : hosts) {
        platform::WaitForThread(host, platform::kInfinite);
        platform::CloseThread(host);
    }
    EXPECT_EQ(calls.failures.load(), 0);
    // At most three workers per call at a time.
    EXPECT_LE(store.StartedCount(), std::size_t{3 * kHostThreads});
    // Nothing is on loan any more, so each live thread must be parked. The 120 pools would have
    // started 360 threads without reuse, against the limit of 18 above.
    EXPECT_EQ(store.ParkedCount(), store.LiveCount());
    store.JoinAll();
    EXPECT_EQ(store.LiveCount(), 0u);
}

}  // namespace
