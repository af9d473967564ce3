// The render-context services on the host besides progress: the host's thread count, scratch
// memory in host handles, and frame times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host_ae_test_support.h"
#include "platform/system_info.h"

namespace host_ae_test {
namespace {

// Asks for the thread count from inside a host call. The table fixes the rule: the host's own
// thread count, kept within 1 to 64, or the processor count when the host cannot be asked, and
// then lowered by a smaller positive request.
TEST(HostThreadRule, FollowsTheThreadsTheHostRendersOn) {
    // Capped at 64 like the host's count, so the expectation also holds on machines with more
    // processors.
    const std::int32_t processors =
        static_cast<std::int32_t>(std::min<std::uint32_t>(platform::ProcessorCount(), 64));
    struct Case {
        const char* what;
        A_long host_threads;
        bool no_iterate_generic;
        bool no_utils;
        // In this table -1 and 0 set no limit. A positive request only lowers the count: 4 of 12
        // gives 4, but 8 of 3 stays at 3.
        std::int32_t requested;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"the host renders on 12 threads", 12, false, false, -1, 12},
        {"12 host threads, 4 requested", 12, false, false, 4, 4},
        {"3 host threads, 8 requested", 3, false, false, 8, 3},
        {"the host never calls the function", 0, false, false, -1, 1},
        {"more host threads than the pool holds", 70, false, false, 0, 64},
        {"no iterate_generic: the processors", 12, true, false, -1, processors},
        {"no iterate_generic, 1 requested", 12, true, false, 1, 1},
        {"no utils at all: the processors", 12, false, true, -1, processors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_sim::HostConfig config;
        config.host_threads = c.host_threads;
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        // The faults are switched on after the host is set up, so the setup calls still run with
        // all callbacks present.
        host.Faults().no_iterate_generic = c.no_iterate_generic;
        host.Faults().no_utils = c.no_utils;
        std::int32_t count = 0;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            count = effect.GetThreadCount(c.requested);
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(count, c.expected);
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

// Follows a block through allocation, use and release, checking the host's books both while it is
// held and after the call.
TEST(HostMemory, BlocksLiveInLockedHostHandlesThatBeginWithTheHandle) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    for (std::uint32_t size : {0u, 1u, 100u, 4096u}) {
        SCOPED_TRACE("size " + std::to_string(size));
        host_sim::Account while_held;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            auto* block = static_cast<unsigned char*>(effect.AllocateMemory(size));
            EXPECT_NE(block, nullptr);
            // EXPECT_NE does not stop the probe, so this return keeps memset away from null. The
            // snapshot then stays empty and the ASSERT_EQ below ends the test.
            if (block == nullptr) {
                return PF_Err(PF_Err_NONE);
            }
            // Overwrites all the bytes asked for, so FreeMemory must find its handle without
            // relying on the block's contents.
            std::memset(block, 0x5A, size);
            // Taken between allocation and release, the only moment when the handle is
            // outstanding.
            while_held = host.SessionAccount();
            effect.FreeMemory(block);
            // Freeing null must be harmless and leave the account balanced.
            effect.FreeMemory(nullptr);
            return PF_Err(PF_Err_NONE);
        });
        ASSERT_EQ(while_held.handles_allocated.size(), 1u);
        // The handle is 8 bytes larger than the request: 0 becomes 8 and 100 becomes 108. A
        // request for nothing therefore still gets a real handle and a non-null block.
        EXPECT_EQ(while_held.handles_allocated[0].size, std::uint64_t{size} + 8);
        EXPECT_EQ(while_held.handles_allocated[0].lock_count, 1);
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

TEST(HostMemory, AHandleTheHostCannotGiveYieldsNull) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    host.Faults().fail_handle_allocation = 1;
    // Starts as a non-null address, so the null expected below can only come from AllocateMemory.
    void* block = &host;
    const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
        block = effect.AllocateMemory(64);
        return PF_Err(PF_Err_NONE);
    });
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// Host callbacks of a host whose handles cannot be locked; counts what the effect asks for.
struct UnlockableHandles {
    // Static because the host callbacks are plain functions without an object. The counts outlive
    // a test, so the test zeroes them first.
    static inline int created = 0;
    static inline int disposed = 0;
    static inline unsigned char storage[16];

    // Hands out a non-null handle so that creation counts as a success and the failure comes only
    // at the lock.
    static PF_Handle New(A_u_longlong) {
        ++created;
        return reinterpret_cast<PF_Handle>(storage);
    }
    static void* Lock(PF_Handle) { return nullptr; }
    static void Unlock(PF_Handle) {}
    static void Dispose(PF_Handle) { ++disposed; }
};

// Calls the effect directly with hand-made callbacks instead of the simulated host. One handle
// created and one disposed shows that the failed lock leaks nothing.
TEST(HostMemory, AHandleThatCannotBeLockedIsGivenBack) {
    UnlockableHandles::created = 0;
    UnlockableHandles::disposed = 0;
    PF_UtilCallbacks utils{};
    utils.host_new_handle = UnlockableHandles::New;
    utils.host_lock_handle = UnlockableHandles::Lock;
    utils.host_unlock_handle = UnlockableHandles::Unlock;
    utils.host_dispose_handle = UnlockableHandles::Dispose;
    PF_InData in_data{};
    in_data.utils = &utils;
    PF_OutData out_data{};
    ResetBench();
    void* block = &utils;
    TheBench().action_on = "SequenceSetup";
    // The allocation runs as the action of a command, because the callbacks reach the effect
    // through that command's in_data.
    TheBench().action = [&](TestEffect& effect) {
        block = effect.AllocateMemory(32);
        return PF_Err(PF_Err_NONE);
    };
    TestEffect effect;
    EXPECT_EQ(
        effect.HandleCommand(PF_Cmd_SEQUENCE_SETUP, &in_data, &out_data, nullptr, nullptr, nullptr),
        PF_Err_NONE);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(UnlockableHandles::created, 1);
    EXPECT_EQ(UnlockableHandles::disposed, 1);
}

TEST(FrameTime, FrameNumberRateAndRangeComeFromTheCallsTimes) {
    struct Case {
        A_long current_time, local_time_step, total_time;
        A_u_long time_scale;
        double number, rate, last;
    };
    // Number is current time / step, rate is time scale / step, and last is total time / step - 1.
    // The third row gives 7 / 2 = 3.5, 25 / 2 = 12.5 and 10 / 2 - 1 = 4, so fractions must
    // survive.
    const Case cases[] = {
        {50, 10, 300, 100, 5.0, 10.0, 29.0},
        {0, 1, 300, 30, 0.0, 30.0, 299.0},
        {7, 2, 10, 25, 3.5, 12.5, 4.0},
    };
    for (const Case& c : cases) {
        host_sim::HostConfig config;
        config.current_time = c.current_time;
        config.local_time_step = c.local_time_step;
        config.total_time = c.total_time;
        config.time_scale = c.time_scale;
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        // No case expects -1, so a value the probe failed to set is caught.
        double number = -1, rate = -1, first = -1, last = -1, current = -1;
        RunInCall(host, [&](TestEffect& effect) {
            number = effect.GetFrameNumber();
            rate = effect.GetFrameRate();
            effect.GetFrameRange(first, last);
            current = effect.GetCurrentFrame("any layer");
            return PF_Err(PF_Err_NONE);
        });
        // Exact comparison is fine here because all the expected quotients are exactly
        // representable as doubles.
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(first, 0.0);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(current, c.number);
    }
}

// Reads a parameter at a given frame and checks the time at which it was checked out. The time is
// frame * step, truncated, and falls back to the current time when the product is negative,
// undefined or too large.
TEST(FrameTime, ReadingAFrameWithoutAFrameStepUsesTheCurrentTime) {
    struct Case {
        const char* what;
        A_long local_time_step;
        double frame;
        A_long expected_time;
    };
    // Differs from all the products in the table, so a fallback cannot pass for a computed time.
    constexpr A_long kCurrent = 40;
    // 2.75 * 10 = 27.5 becomes 27. Infinity * 0 is NaN, and 3.0e6 * 1000 = 3e9 exceeds the 32-bit
    // maximum of 2147483647, so both fall back to 40.
    const Case cases[] = {
        {"frame 3 of step 10", 10, 3.0, 30},
        {"frame 2.75 of step 10 truncates", 10, 2.75, 27},
        {"a negative time", 10, -2.0, kCurrent},
        {"step 0 makes the frame number infinite", 0, INFINITY, kCurrent},
        {"step 0 and an undefined frame number", 0, NAN, kCurrent},
        {"a time beyond 32 bits", 1000, 3.0e6, kCurrent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_sim::HostConfig config;
        config.current_time = kCurrent;
        config.local_time_step = c.local_time_step;
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        host.Values().SetFloat("hue end", 77.0);
        double value = 0;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            value = effect.Hue().end.GetValueAt(c.frame);
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(value, 77.0);
        // Exactly one checkout is expected, and the lines below index it.
        ASSERT_EQ(call.param_checkouts.size(), 1u);
        EXPECT_EQ(call.param_checkouts[0].index, 12);
        EXPECT_EQ(call.param_checkouts[0].time, c.expected_time);
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
    // The frame number itself stays the plain quotient.
    host_sim::HostConfig config;
    config.current_time = kCurrent;
    // 40 / 0 in floating point is infinity, and GetFrameNumber must return it unchanged; the
    // fallback belongs to reading a value at a frame.
    config.local_time_step = 0;
    host_sim::SimulatedHost host = MakeSetUpHost(config);
    double number = 0;
    RunInCall(host, [&](TestEffect& effect) {
        number = effect.GetFrameNumber();
        return PF_Err(PF_Err_NONE);
    });
    EXPECT_TRUE(std::isinf(number));
}

}  // namespace
}  // namespace host_ae_test
