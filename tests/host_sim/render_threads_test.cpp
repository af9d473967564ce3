#include "host_sim/render_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using host_sim::RenderThreads;

// Thread of every share of one call, checked against the call's own thread.
struct Shares {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::atomic<int> runs{0};

    RenderThreads::Work Work() {
        return [this](std::size_t share) {
            std::lock_guard<std::mutex> lock(mutex);
            threads[share] = std::this_thread::get_id();
            ++runs;
        };
    }
};

TEST(HostSimRenderThreads, EveryShareRunsOnceOnAThreadOfItsOwnAndThreadsAreKept) {
    RenderThreads threads;
    std::size_t largest = 0;
    for (std::size_t count : {1u, 7u, 7u, 3u, 7u}) {
        SCOPED_TRACE(count);
        Shares shares;
        shares.threads.resize(count);
        threads.Run(count, shares.Work());
        EXPECT_EQ(shares.runs.load(), int(count));
        EXPECT_EQ(shares.threads[0], std::this_thread::get_id());
        EXPECT_EQ(std::set<std::thread::id>(shares.threads.begin(), shares.threads.end()).size(),
                  count);
        // Calls one after another reuse the threads of the largest call so far.
        largest = std::max(largest, count - 1);
        EXPECT_EQ(threads.Started(), largest);
    }
    threads.Run(0, [](std::size_t) { ADD_FAILURE() << "no share to run"; });
}

TEST(HostSimRenderThreads, CallsAtOnceGetDistinctThreads) {
    RenderThreads threads;
    constexpr int kCalls = 8;
    constexpr std::size_t kShares = 5;
    // Every share waits until all shares of all calls have started: only distinct threads for
    // all of them get there.
    std::atomic<int> started{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCalls; ++c) {
        callers.emplace_back([&] {
            threads.Run(kShares, [&](std::size_t) {
                ++started;
                while (started.load() < kCalls * int(kShares)) {
                    std::this_thread::yield();
                }
            });
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(started.load(), kCalls * int(kShares));
    EXPECT_EQ(threads.Started(), std::size_t(kCalls) * (kShares - 1));
}

}  // namespace
