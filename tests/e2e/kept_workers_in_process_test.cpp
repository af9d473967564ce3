// The effect object built in this process, so that the module's store of kept threads can be
// asked directly: a session's frames start their workers once, whatever the host does to a
// frame, concurrent frames share the store, and global setdown joins every thread.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/chromasift_ae_host.h"
#include "host_sim/image.h"
#include "host_sim/simulated_host.h"
#include "threading/kept_threads.h"

namespace {

using host_sim::HostDialect;

PF_Err EffectEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, void* extra) {
    try {
        Chromasift_Ae_Host effect("VT Chromasift", "Ventaro", "", 1, 0, 1);
        return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

host_sim::SimulatedHost HostWithThreads(HostDialect dialect, A_long threads) {
    host_sim::HostConfig config;
    config.dialect = dialect;
    config.host_threads = threads;
    host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(EffectEntry), config);
    EXPECT_EQ(host.SetUp().result, PF_Err_NONE);
    return host;
}

host_sim::PixelFormat FormatOf(HostDialect dialect) {
    return dialect == HostDialect::kPremierePro ? host_sim::kBGRA16 : host_sim::kARGB16;
}

TEST(KeptWorkersInProcess, FramesOfASessionStartTheirWorkersOnceAndSetdownJoinsThem) {
    KeptThreads& store = KeptThreads::Module();
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        SCOPED_TRACE(dialect == HostDialect::kPremierePro ? "Premiere Pro" : "After Effects");
        store.JoinAll();
        const std::size_t started = store.StartedCount();
        host_sim::SimulatedHost host = HostWithThreads(dialect, 6);
        const host_sim::Image input(FormatOf(dialect), 40, 90);
        for (int frame = 0; frame < 4; ++frame) {
            host_sim::Image output(FormatOf(dialect), 40, 90);
            // Every other frame is cancelled at the host thread's first report.
            host.Faults().progress_fault_from_call = frame % 2 == 1 ? 1 : 0;
            const host_sim::FrameResult result = host.RenderFrame({&input, &output});
            EXPECT_EQ(result.result, frame % 2 == 1 && result.progress_calls > 0
                                         ? PF_Interrupt_CANCEL
                                         : PF_Err_NONE);
            EXPECT_EQ(store.StartedCount() - started, 5u) << "frame " << frame;
            EXPECT_EQ(store.ParkedCount(), 5u);
        }
        EXPECT_EQ(host.GlobalSetdown().result, PF_Err_NONE);
        EXPECT_EQ(store.LiveCount(), 0u);
    }
}

TEST(KeptWorkersInProcess, ConcurrentFramesShareTheStoreAndTheHostJoinsItAsItGoes) {
    KeptThreads& store = KeptThreads::Module();
    store.JoinAll();
    const std::size_t started = store.StartedCount();
    constexpr int kFrames = 24;
    constexpr int kAtOnce = 4;
    {
        host_sim::SimulatedHost host = HostWithThreads(HostDialect::kAfterEffects, 3);
        const host_sim::Image input(host_sim::kARGB8, 32, 48);
        std::vector<host_sim::Image> outputs;
        for (int i = 0; i < kFrames; ++i) {
            outputs.emplace_back(host_sim::kARGB8, 32, 48);
        }
        std::vector<PF_Err> results(kFrames, -1);
        std::vector<std::thread> threads;
        for (int t = 0; t < kAtOnce; ++t) {
            threads.emplace_back([&, t] {
                for (int i = t; i < kFrames; i += kAtOnce) {
                    const auto frame = static_cast<std::size_t>(i);
                    results[frame] = host.RenderFrame({&input, &outputs[frame]}).result;
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (PF_Err result : results) {
            EXPECT_EQ(result, PF_Err_NONE);
        }
        // Two workers for each frame rendering at the same time, never more.
        EXPECT_LE(store.StartedCount() - started, std::size_t{2 * kAtOnce});
        EXPECT_GE(store.LiveCount(), 2u);
    }  // the host sends global setdown as it goes
    EXPECT_EQ(store.LiveCount(), 0u);
}

}  // namespace
