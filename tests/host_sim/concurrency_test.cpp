/*
 * Renders frames on eight threads at once through two simulated hosts and checks that no frame
 * picks up another's values, pixels or account. The test gives each thread its own Worker,
 * RenderFrames stores frame results and pixel verdicts in it, and the main thread judges them
 * afterwards. A Worker needs no lock because one thread writes it and the test reads the results
 * only once that thread has been waited for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host_sim/simulated_host.h"
#include "platform/threads.h"
#include "tiny_host.h"

namespace {

using host_sim::FrameRequest;
using host_sim::FrameResult;
using host_sim::Image;
using host_sim::ParameterValues;
using host_sim::Rgba;
using host_sim::SimulatedHost;

constexpr int kThreads = 8;
constexpr int kFramesPerThread = 4;

struct Worker {
    SimulatedHost* host = nullptr;
    // Its parity decides both the session and the kFlag value, which makes the odd threads the
    // ones that leave handles behind.
    int number = 0;
    std::vector<FrameResult> frames;
    // One verdict per frame, at the same index as in frames.
    std::vector<bool> outputs_right;
};

// Frames of one thread: each with its own images and values. Odd frames fill, frames of odd
// threads leave their scratch handle behind.
std::uint32_t RenderFrames(void* argument) {
    auto* worker = static_cast<Worker*>(argument);
    for (int f = 0; f < kFramesPerThread; ++f) {
        Image input(host_sim::kARGB8, 7, 5);
        // The colour names its thread and frame: thread 5, frame 2 gives {5, 2, 9, 255}, so pixels
        // copied from another thread's input would show.
        input.Fill(Rgba{double(worker->number), double(f), 9, 255});
        Image output(host_sim::kARGB8, 7, 5);
        // A copy of the session's values, so threads that share a host can set different ones.
        ParameterValues values = worker->host->Values();
        values.SetPopup(tiny::kShow, f % 2 == 1 ? 2 : 1);
        values.SetCheckbox(tiny::kFlag, worker->number % 2 == 1);
        FrameRequest request{&input, &output};
        request.values = &values;
        request.current_time = f;
        worker->frames.push_back(worker->host->RenderFrame(request));
        // The input is one uniform colour, so its first pixel stands for the whole expected copy.
        const Rgba expected = f % 2 == 1 ? Rgba{64, 64, 64, 64} : input.GetPixel(0, 0);
        bool right = true;
        for (A_long y = 0; y < 5; ++y) {
            for (A_long x = 0; x < 7; ++x) {
                right = right && output.GetPixel(x, y) == expected;
            }
        }
        worker->outputs_right.push_back(right);
    }
    return 0;
}

class HostSimConcurrency : public TinyHostTest {};

TEST_F(HostSimConcurrency, FramesRenderedAtOnceKeepTheirOwnValuesPixelsAndAccounts) {
    // Two sessions of the same module, each rendering on four threads at once.
    std::vector<SimulatedHost> hosts;
    // Both hosts go in before any address is taken, as a growing vector would move them under the
    // workers.
    hosts.push_back(MakeHost());
    hosts.push_back(MakeHost());
    for (SimulatedHost& host : hosts) {
        host.Config().host_threads = 3;
    }
    // Sized once for the same reason: each thread holds a pointer to its element.
    std::vector<Worker> workers(kThreads);
    std::vector<platform::ThreadHandle> threads;
    for (int i = 0; i < kThreads; ++i) {
        workers[i].host = &hosts[std::size_t(i % 2)];
        workers[i].number = i;
    }
    for (Worker& worker : workers) {
        threads.push_back(platform::StartThread(RenderFrames, &worker, nullptr));
        ASSERT_NE(threads.back(), nullptr);
    }
    for (platform::ThreadHandle thread : threads) {
        EXPECT_EQ(platform::WaitForThread(thread, platform::kInfinite),
                  platform::WaitResult::kSignaled);
        platform::CloseThread(thread);
    }

    for (const Worker& worker : workers) {
        SCOPED_TRACE(worker.number);
        ASSERT_EQ(worker.frames.size(), std::size_t(kFramesPerThread));
        for (int f = 0; f < kFramesPerThread; ++f) {
            const FrameResult& frame = worker.frames[std::size_t(f)];
            EXPECT_EQ(frame.result, PF_Err_NONE);
            EXPECT_TRUE(worker.outputs_right[std::size_t(f)]);
            // One progress call for each of the five rows.
            EXPECT_EQ(frame.progress_calls, 5);
            EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
            EXPECT_TRUE(frame.pre_render_data_deleted);
            const bool leaks = worker.number % 2 == 1;
            EXPECT_EQ(frame.account.handles_allocated.size(), leaks ? 1u : 0u)
                << frame.account.Describe();
            EXPECT_TRUE(frame.account.params_checked_out.empty());
            EXPECT_TRUE(frame.account.suites_acquired.empty());
        }
    }
    // Odd threads all rendered through the second session.
    EXPECT_TRUE(hosts[0].SessionAccount().handles_allocated.empty())
        << hosts[0].SessionAccount().Describe();
    // 8 / 2 * 4 = 16 handles, one per frame of the four odd threads.
    EXPECT_EQ(hosts[1].SessionAccount().handles_allocated.size(),
              std::size_t(kThreads / 2 * kFramesPerThread));
    // The counter is shared by both sessions, so it reaches 8 * 4 = 32.
    EXPECT_EQ(tiny::delete_calls.load(), kThreads * kFramesPerThread);
}

}  // namespace
