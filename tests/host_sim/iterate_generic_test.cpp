/*
 * Checks how the simulated iterate_generic spreads iterations over host threads, passes errors on
 * and books handles. Run sends one of the command numbers 200 to 204, Iterate turns it into an
 * iterate_generic call with a certain count and callback, and the callbacks leave their traces in
 * the fixture's Seen. Iterate finds that object through g_seen, the callbacks through refcon.
 * Callbacks can run at the same time, so what they write there is either locked or atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <vector>

#include "host_sim/simulated_host.h"
#include "platform/critical_section.h"
#include "platform/threads.h"

namespace {

using host_sim::CallResult;
using host_sim::EffectModule;
using host_sim::SimulatedHost;

struct Call {
    A_long thread_index;
    A_long iteration;
    A_long count;
    platform::ThreadId thread;
};

struct Seen {
    // Guards calls; the counters are atomic and do without it.
    platform::CriticalSection lock;
    std::vector<Call> calls;
    // The size has to match the count that command 201 asks for, as the iteration number is the
    // index.
    std::atomic<int> per_iteration[100] = {};
    // Set by Iterate before the callbacks start, which then only read it.
    PF_UtilCallbacks* utils = nullptr;
};
// Must point to a live Seen before a command is sent, because Iterate dereferences it at once. The
// fixture sets and clears it.
Seen* g_seen = nullptr;

// The lock is needed because several host threads append to the same vector.
PF_Err Record(void* refcon, A_long thread_index, A_long iteration, A_long count) {
    auto* seen = static_cast<Seen*>(refcon);
    platform::CriticalSectionLock hold(seen->lock);
    seen->calls.push_back(Call{thread_index, iteration, count, platform::CurrentThreadId()});
    return PF_Err_NONE;
}

PF_Err CountIteration(void* refcon, A_long, A_long iteration, A_long) {
    ++static_cast<Seen*>(refcon)->per_iteration[iteration];
    return PF_Err_NONE;
}

PF_Err FailAtThree(void*, A_long, A_long iteration, A_long) {
    return iteration == 3 ? 42 : 0;
}

// The handle is not disposed of on purpose, so that it remains visible in the account.
PF_Err LeaveAHandle(void* refcon, A_long, A_long, A_long) {
    static_cast<Seen*>(refcon)->utils->host_new_handle(16);
    return PF_Err_NONE;
}

PF_Err Iterate(PF_Cmd cmd, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    g_seen->utils = in_data->utils;
    // Switching on the integer allows case values that PF_Cmd does not define.
    switch (A_long(cmd)) {
        case 200:
            return in_data->utils->iterate_generic(PF_Iterations_ONCE_PER_PROCESSOR, g_seen,
                                                   Record);
        case 201:
            return in_data->utils->iterate_generic(100, g_seen, CountIteration);
        case 202:
            return in_data->utils->iterate_generic(10, g_seen, FailAtThree);
        case 203:
            return in_data->utils->iterate_generic(PF_Iterations_ONCE_PER_PROCESSOR, g_seen,
                                                   LeaveAHandle);
        case 204:
            return in_data->utils->iterate_generic(-5, g_seen, Record);
        default:
            return PF_Err_NONE;
    }
}

class HostSimIterateGeneric : public ::testing::Test {
protected:
    HostSimIterateGeneric() { g_seen = &seen_; }
    ~HostSimIterateGeneric() override { g_seen = nullptr; }
    CallResult Run(SimulatedHost& host, A_long command) {
        return host.Command(static_cast<PF_Cmd>(command));
    }
    Seen seen_;
};

TEST_F(HostSimIterateGeneric, OncePerProcessorCallsOnEveryHostThread) {
    for (A_long threads : {1, 6, 12}) {
        SCOPED_TRACE(threads);
        // seen_ lives for the whole test, so the calls of the previous thread count have to go
        // first.
        seen_.calls.clear();
        SimulatedHost host(EffectModule::FromEntry(Iterate));
        host.Config().host_threads = threads;
        EXPECT_EQ(Run(host, 200).result, PF_Err_NONE);
        ASSERT_EQ(seen_.calls.size(), std::size_t(threads));
        std::set<A_long> indices;
        std::set<platform::ThreadId> thread_ids;
        for (const Call& call : seen_.calls) {
            // In this mode each thread gets exactly one iteration, so the two numbers agree and
            // count is the number of threads.
            EXPECT_EQ(call.thread_index, call.iteration);
            EXPECT_EQ(call.count, threads);
            indices.insert(call.thread_index);
            thread_ids.insert(call.thread);
            // Index 0 runs on the thread that called iterate_generic, the others on threads of the
            // host.
            if (call.thread_index == 0) {
                EXPECT_EQ(call.thread, platform::CurrentThreadId());
            }
        }
        EXPECT_EQ(indices.size(), std::size_t(threads));
        // As many different indices as threads, with the largest one below their number: for 6
        // threads that is 0 to 5 without gaps.
        EXPECT_EQ(*indices.rbegin(), threads - 1);
        // Realism: the calls come from several threads, as a host's render threads would.
        EXPECT_EQ(thread_ids.size(), std::size_t(threads));
    }
}

TEST_F(HostSimIterateGeneric, AHostWithoutThreadsNeverCalls) {
    SimulatedHost host(EffectModule::FromEntry(Iterate));
    host.Config().host_threads = 0;
    EXPECT_EQ(Run(host, 200).result, PF_Err_NONE);
    EXPECT_TRUE(seen_.calls.empty());
}

TEST_F(HostSimIterateGeneric, ACountHandsOutEveryIterationOnceAndTheFirstErrorWins) {
    SimulatedHost host(EffectModule::FromEntry(Iterate));
    host.Config().host_threads = 5;
    EXPECT_EQ(Run(host, 201).result, PF_Err_NONE);
    // A count of 1 everywhere shows that the five threads neither skipped nor repeated an
    // iteration.
    for (const std::atomic<int>& count : seen_.per_iteration) {
        EXPECT_EQ(count.load(), 1);
    }
    // Only iteration 3 of the 10 fails, and its 42 comes back as the result of the command.
    EXPECT_EQ(Run(host, 202).result, 42);
    // A count of -5 is refused with an error and also recorded as a violation.
    const CallResult bad = Run(host, 204);
    EXPECT_EQ(bad.result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_FALSE(bad.account.violations.empty());
}

TEST_F(HostSimIterateGeneric, HandlesFromTheHostsThreadsAreBookedWithTheCall) {
    SimulatedHost host(EffectModule::FromEntry(Iterate));
    host.Config().host_threads = 4;
    const CallResult call = Run(host, 203);
    // Each of the four threads allocated one handle, and all of them count towards the command
    // that started the iteration.
    EXPECT_EQ(call.account.handles_allocated.size(), 4u);
    EXPECT_EQ(host.SessionAccount().handles_allocated.size(), 4u);
}

}  // namespace
