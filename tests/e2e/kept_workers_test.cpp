// The workers the loaded module keeps from one host call to the next, watched in the system's
// list of threads: the same threads render every frame of a session, a frame the host ends (a
// cancel, an error from its progress callback) leaves them ready for the next, and global
// setdown ends them all, in both host dialects. A host that lets the module go without global
// setdown leaves none of the module's code running once it is unmapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "host_sim/render_threads.h"
#include "platform/process_threads.h"
#include "tests/platform/listed_threads.h"

namespace e2e {
namespace {

using listed_threads::AnyListed;
using listed_threads::LeaveTheList;
using listed_threads::NewSince;

constexpr A_long kWidth = 48;
constexpr A_long kHeight = 64;
constexpr A_long kHostThreads = 4;

PixelFormat FormatOf(HostDialect dialect) {
    return dialect == HostDialect::kPremierePro ? host_sim::kBGRA8 : host_sim::kARGB8;
}

std::string NameOf(HostDialect dialect) {
    return dialect == HostDialect::kPremierePro ? "Premiere Pro" : "After Effects";
}

// The list of threads before the module is loaded, with the host's own render threads (which it
// keeps for the life of the process and lends to iterate_generic) already in it.
std::vector<platform::ThreadId> ThreadsBeforeTheModule() {
    host_sim::RenderThreads::Kept().Run(kHostThreads, [](std::size_t) {});
    return platform::ProcessThreadIds();
}

SimulatedHost HostWithWorkers(HostDialect dialect) {
    HostConfig config;
    config.host_threads = kHostThreads;
    SimulatedHost host = LoadedHost(dialect, config);
    SetControls(host.Values(), Band());
    return host;
}

// Renders a frame and checks every pixel against the reference.
void RendersCorrectly(SimulatedHost& host, const Image& input) {
    Image output = SentinelImage(input.Format(), kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);
    EXPECT_EQ(CountMismatches(Band(), input, output), 0);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

TEST(KeptWorkers, TheSameThreadsRenderEveryFrameUntilGlobalSetdownEndsThem) {
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        SCOPED_TRACE(NameOf(dialect));
        const std::vector<platform::ThreadId> before = ThreadsBeforeTheModule();
        SimulatedHost host = HostWithWorkers(dialect);
        const Image input = KnownImage(FormatOf(dialect), kWidth, kHeight);
        RendersCorrectly(host, input);
        const std::vector<platform::ThreadId> workers = NewSince(before);
        EXPECT_EQ(workers.size(), static_cast<std::size_t>(kHostThreads - 1));
        for (int frame = 1; frame < 3; ++frame) {
            RendersCorrectly(host, input);
            EXPECT_EQ(NewSince(before), workers) << "frame " << frame;
        }
        EXPECT_EQ(host.GlobalSetdown().result, PF_Err_NONE);
        EXPECT_TRUE(LeaveTheList(workers));
    }
}

TEST(KeptWorkers, AFrameTheHostEndsLeavesTheWorkersReadyForTheNext) {
    struct Ending {
        const char* name;
        PF_Err progress_error;
    };
    const Ending endings[] = {{"cancel", PF_Interrupt_CANCEL},
                              {"host error", PF_Err_INTERNAL_STRUCT_DAMAGED}};
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(NameOf(dialect) + ", " + ending.name);
            const std::vector<platform::ThreadId> before = ThreadsBeforeTheModule();
            SimulatedHost host = HostWithWorkers(dialect);
            const Image input = KnownImage(FormatOf(dialect), kWidth, kHeight);
            RendersCorrectly(host, input);
            const std::vector<platform::ThreadId> workers = NewSince(before);

            host.Faults().progress_fault_from_call = 2;
            host.Faults().progress_error = ending.progress_error;
            Image ended = SentinelImage(input.Format(), kWidth, kHeight);
            const host_sim::FrameResult frame = host.RenderFrame({&input, &ended});
            // The host's thread reports after each of its rows; the workers may have taken every
            // row before it took a second one.
            EXPECT_EQ(frame.result,
                      frame.progress_calls >= 2 ? ending.progress_error : PF_Err_NONE);
            EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
            EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();

            host.Faults().progress_fault_from_call = 0;
            RendersCorrectly(host, input);
            EXPECT_EQ(NewSince(before), workers);
            EXPECT_EQ(host.GlobalSetdown().result, PF_Err_NONE);
            EXPECT_TRUE(LeaveTheList(workers));
        }
    }
}

TEST(KeptWorkers, AModuleLetGoWithoutGlobalSetdownRunsNoneOfItsCodeOnceUnmapped) {
    const std::vector<platform::ThreadId> before = ThreadsBeforeTheModule();
    const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
    std::vector<platform::ThreadId> workers;
    {
        SimulatedHost host = HostWithWorkers(HostDialect::kAfterEffects);
        host.Faults().skip_global_setdown = true;
        RendersCorrectly(host, input);
        workers = NewSince(before);
        ASSERT_EQ(workers.size(), static_cast<std::size_t>(kHostThreads - 1));
    }  // unloaded
#if defined(_WIN32)
    // Each worker holds a reference on the module: the code stays mapped under the parked
    // threads, and loading the module again finds it, workers and all.
    EXPECT_TRUE(AnyListed(workers));
    {
        SimulatedHost host = HostWithWorkers(HostDialect::kAfterEffects);
        RendersCorrectly(host, input);
        EXPECT_EQ(NewSince(before), workers);
    }  // global setdown ends them, and the last one lets the module go
#endif
    // Elsewhere the module ended its workers as it was unloaded.
    EXPECT_TRUE(LeaveTheList(workers));
}

}  // namespace
}  // namespace e2e
