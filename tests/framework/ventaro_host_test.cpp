/*
 * Checks the host that stands in for an application around the effect: its identity, its hooks
 * that do nothing, its memory and frame time, and above all how it spreads jobs over threads. The
 * processor count and the thread start are passed in, so the tests can pretend to any machine size
 * and count the workers started. A run asks the thread rule for its size, starts the pool on first
 * use and hands out job numbers; worker 0 is the calling thread, whose result is the run's result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/channel_access.h"
#include "framework/ventaro_host.h"
#include "platform/threads.h"
#include "threading/thread_pool_services.h"

namespace {

using ProcessorCount = std::uint32_t (*)();

// A plain function pointer can't carry a captured value, so the count is a template argument and
// each count gets a function of its own.
template <std::uint32_t kProcessors>
std::uint32_t Processors() {
    return kProcessors;
}

// Counts the worker threads its pool starts; the pool log is kept out of the process log.
struct PoolWatch {
    // Shared, so that the count can still be read after the host and its pool are gone.
    std::shared_ptr<std::atomic<int>> threads_started = std::make_shared<std::atomic<int>>(0);

    ThreadPoolServices Services() const {
        ThreadPoolServices services;
        // The lambda captures this copy of the pointer and not the watch itself, because the watch
        // may be a temporary: SizedHost's default argument is destroyed once the constructor call
        // is over.
        auto started = threads_started;
        services.start_thread = [started](platform::ThreadRoutine routine, void* argument,
                                          platform::ThreadId* id) {
            // Counted ahead of the start, so an attempt that fails counts as well.
            ++*started;
            return platform::StartThread(routine, argument, id);
        };
        services.log = [](const std::ostringstream&, int) {};
        return services;
    }
};

// A host on a machine of the given size.
class SizedHost : public VentaroHost {
public:
    SizedHost(ProcessorCountFunction processors, const PoolWatch& watch = PoolWatch())
        : VentaroHost("VT Chromasift", "Ventaro", 1, 0, 1, "a description", processors,
                      watch.Services()) {}

    // The count includes the calling thread: it is 0 before the first run and 8 on eight
    // processors afterwards, though only seven workers were started.
    std::int32_t PoolThreadCount() { return GetThreadPool().ThreadCount(); }
};

TEST(VentaroHost, IdentityAndResultCodes) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    EXPECT_EQ(host.GetName(), "VT Chromasift");
    EXPECT_EQ(host.GetCategory(), "Ventaro");
    EXPECT_EQ(host.GetSecondName(), "");
    EXPECT_EQ(host.GetDescription(), "a description");
    EXPECT_EQ(host.GetMajorVersion(), 1);
    EXPECT_EQ(host.GetMinorVersion(), 0);
    EXPECT_EQ(host.GetBugFixVersion(), 1);
    EXPECT_EQ(host.GetSourceName(), "Source");
    EXPECT_EQ(host.GetOutputName(), "Output");
    EXPECT_EQ(host.SuccessCode(), 0);
    EXPECT_EQ(host.OutOfMemoryCode(), 1);
    EXPECT_EQ(host.CancelCode(), 2);
    EXPECT_EQ(host.GetParameterList().Count(), 0u);
}

TEST(VentaroHost, DefaultHooksChangeNothing) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    // The hooks are called through the plugin interface, the way code that knows only the
    // interface reaches them.
    VentaroPlugin& plugin = host;
    for (const char* name : {"Source", "Output", "alternative selection layer", ""}) {
        EXPECT_EQ(plugin.GetCurrentFrame(name), 0.0) << name;

        const VentaroRect original{-3, 4, 120, 90};
        VentaroRect needed = original;
        // These bounds are the original rectangle grown by 100 on each side (-3 - 100 = -103, 120
        // + 100 = 220), and the input scale below is not 1, so a hook that clipped, grew or scaled
        // the region would be noticed.
        const VentaroRect bounds{-103, -96, 220, 190};
        VentaroScale input{2.0, 0.5, 0.25};
        plugin.AdjustRegion(name, needed, bounds, input, VentaroScale(), VentaroScale());
        EXPECT_EQ(needed, original) << name;
    }
    plugin.ParameterChanged("hue start");
    plugin.UpdateParameterUI();
    host.ShowMessage("nothing shows this");
    EXPECT_EQ(host.GetParameterList().Count(), 0u);
}

TEST(VentaroHost, ChannelAccessHasNoPixelsWhateverIsAsked) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    struct Case {
        const char* layer;
        std::int32_t channel_kind;
        std::int32_t data_kind;
    };
    // A known layer, another with different kinds, and an unknown name with a negative kind: each
    // must yield an object, so callers test the image's valid flag and not the pointer.
    for (const Case& c : {Case{"Source", 1, 1}, Case{"Output", 0, 2}, Case{"no such", -5, 99}}) {
        std::shared_ptr<VentaroHost::ChannelAccess> access =
            host.CreateChannelAccess(c.layer, c.channel_kind, c.data_kind);
        ASSERT_NE(access, nullptr);
        EXPECT_FALSE(access->GetImage().valid) << c.layer;
        EXPECT_EQ(access->GetImage().data, nullptr);
        EXPECT_EQ(access->GetImage().pixel_aspect_ratio, 1.0);
    }
}

TEST(VentaroHost, ThreadRuleFollowsTheProcessorsUpToSixtyFour) {
    struct Case {
        ProcessorCount processors;
        std::int32_t requested;
        std::int32_t expected;
    };
    // A request of 0 or less means all processors, and a positive one is capped by the processors
    // and by 64: 12 requested on 8 gives 8, and 80 requested on 96 gives 64. The largest unsigned
    // count would turn to -1 if it were made signed before the cap.
    const Case cases[] = {
        {&Processors<8>, -1, 8},   {&Processors<8>, 0, 8},
        {&Processors<8>, 3, 3},    {&Processors<8>, 8, 8},
        {&Processors<8>, 12, 8},   {&Processors<1>, -1, 1},
        {&Processors<64>, -1, 64}, {&Processors<65>, -1, 64},
        {&Processors<96>, -1, 64}, {&Processors<96>, 50, 50},
        {&Processors<96>, 80, 64}, {&Processors<std::numeric_limits<std::uint32_t>::max()>, -1, 64},
        {&Processors<0>, -1, 1},  // a system that reports no processor still gets one thread
        {&Processors<0>, 3, 1},
    };
    for (const Case& c : cases) {
        SizedHost host(c.processors);
        VentaroRenderContext& context = host;
        EXPECT_EQ(context.GetThreadCount(c.requested), c.expected)
            << c.processors() << " processors, " << c.requested << " requested";
    }
}

TEST(VentaroHost, TheDefaultThreadRuleAsksTheSystem) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    // The real processor count is unknown here, so only the limits of the rule can be checked.
    std::int32_t count = host.GetThreadCount(-1);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 64);
    EXPECT_EQ(host.GetThreadCount(1), 1);
}

// Every job number runs exactly once, on a thread the run was sized for.
TEST(VentaroHost, RunParallelRunsEveryJobExactlyOnce) {
    struct Case {
        ProcessorCount processors;
        std::int32_t jobs;
    };
    const Case cases[] = {{&Processors<1>, 5},   {&Processors<3>, 0},    {&Processors<3>, 1},
                          {&Processors<3>, 2},   {&Processors<8>, 7},    {&Processors<8>, 300},
                          {&Processors<96>, 64}, {&Processors<96>, 1000}};
    for (const Case& c : cases) {
        SizedHost host(c.processors);
        const std::uint32_t threads = static_cast<std::uint32_t>(host.GetThreadCount(-1));
        // Two runs on one host: the second reuses the pool.
        for (int run = 0; run < 2; ++run) {
            // The vector value-initialises its counters, so each starts at zero.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.jobs));
            std::atomic<bool> bad_arguments{false};
            VentaroRenderContext& context = host;
            std::uint32_t result = context.RunParallel(
                c.jobs, [&](std::uint32_t index, std::uint32_t count, std::uint32_t worker) {
                    if (count != static_cast<std::uint32_t>(c.jobs) || worker >= threads ||
                        index >= count) {
                        // The early return keeps a bad index from writing outside the vector. The
                        // flag is checked on the calling thread once the run is over.
                        bad_arguments = true;
                        return 0u;
                    }
                    ++runs[index];
                    return 0u;
                });
            EXPECT_EQ(result, 0u);
            EXPECT_FALSE(bad_arguments);
            for (std::size_t i = 0; i < runs.size(); ++i) {
                EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << c.jobs << " on " << threads
                                             << " threads, run " << run;
            }
        }
        // The pool is sized by the thread rule and not by the number of jobs: with three
        // processors it has three threads even after runs of no jobs.
        EXPECT_EQ(host.PoolThreadCount(), static_cast<std::int32_t>(threads));
    }
}

TEST(VentaroHost, RunParallelReturnsTheCallingThreadsResult) {
    SizedHost host(&Processors<4>);
    const std::int32_t jobs = 64;

    // Workers hold their first job until the calling thread has run one, so the calling thread
    // is sure to get a job while the workers still have some.
    std::atomic<bool> caller_ran{false};
    std::atomic<int> jobs_run{0};
    std::atomic<int> caller_jobs{0};
    std::uint32_t result =
        host.RunParallel(jobs, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) {
            ++jobs_run;
            if (worker == 0) {
                ++caller_jobs;
                caller_ran = true;
                // A non-zero result ends the calling thread's share of the run and becomes the
                // run's result.
                return 7u;
            }
            while (!caller_ran) {
                std::this_thread::yield();
            }
            return 0u;
        });
    EXPECT_EQ(result, 7u);
    // The calling thread stopped after its job; the workers used up the other numbers. The one
    // the calling thread takes on stopping is dropped, unless the workers had already taken them
    // all by then.
    EXPECT_EQ(caller_jobs.load(), 1);
    // So either 63 or 64 jobs have run.
    EXPECT_GE(jobs_run.load(), jobs - 1);
    EXPECT_LE(jobs_run.load(), jobs);

    // A worker's non-zero result stops that worker only and is not the run's result.
    jobs_run = 0;
    // Here the roles are swapped: each of the three workers stops after at most one job, while the
    // calling thread goes on returning 0.
    result = host.RunParallel(jobs, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) {
        ++jobs_run;
        if (worker != 0) {
            return 3u;
        }
        return 0u;
    });
    EXPECT_EQ(result, 0u);
    // How many jobs run depends on timing, so only a loose bound holds.
    EXPECT_GT(jobs_run.load(), 0);
}

// A derived host's thread rule and success code are what the run and the progress report use.
TEST(VentaroHost, ServicesCallTheirHelpersAsVirtualOperations) {
    class ThreeThreadHost : public SizedHost {
    public:
        // Sixteen processors would give sixteen threads by the base rule, so a pool of three can
        // only come from the override.
        ThreeThreadHost() : SizedHost(&Processors<16>) {}
        std::int32_t GetThreadCount(std::int32_t requested) override {
            last_request = requested;
            return 3;
        }
        std::int32_t SuccessCode() const override { return 42; }
        // Starts at 0, so the -1 seen later proves that the run itself asked for the thread count.
        std::int32_t last_request = 0;
    };
    ThreeThreadHost host;
    std::atomic<std::uint32_t> highest_worker{0};
    host.RunParallel(200, [&](std::uint32_t, std::uint32_t, std::uint32_t worker) {
        std::uint32_t seen = highest_worker.load();
        // Keeps the maximum without a lock: a failed exchange reloads seen, and the loop ends once
        // the stored value is at least this worker's number.
        while (worker > seen && !highest_worker.compare_exchange_weak(seen, worker)) {
        }
        return 0u;
    });
    EXPECT_EQ(host.last_request, -1);
    // Only an upper bound, since a worker may find no job left.
    EXPECT_LT(highest_worker.load(), 3u);
    EXPECT_EQ(host.PoolThreadCount(), 3);
    // The base success code is 0, so 42 shows that the report asks the override.
    EXPECT_EQ(host.ReportProgress(1, 2), 42);
}

TEST(VentaroHost, ReportProgressNeverCancels) {
    SizedHost host(&Processors<8>);
    std::atomic<int> jobs_run{0};
    std::atomic<bool> stopped{false};
    std::uint32_t result =
        host.RunParallel(100, [&](std::uint32_t index, std::uint32_t count, std::uint32_t) {
            ++jobs_run;
            std::int32_t code = host.ReportProgress(static_cast<std::int32_t>(index) + 1,
                                                    static_cast<std::int32_t>(count));
            if (code != host.SuccessCode()) {
                stopped = true;
            }
            // The progress code doubles as the job's result, as in a render loop: a code other
            // than 0 would stop the thread that received it, and the count of 100 below could fall
            // short.
            return static_cast<std::uint32_t>(code);
        });
    EXPECT_EQ(result, 0u);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(jobs_run.load(), 100);
}

TEST(VentaroHost, MemoryComesFromTheGeneralHeap) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    VentaroRenderContext& context = host;
    context.FreeMemory(nullptr);

    // A request for no bytes still yields a pointer, which has to be freed like any other.
    void* empty = context.AllocateMemory(0);
    EXPECT_NE(empty, nullptr);
    context.FreeMemory(empty);

    void* block = context.AllocateMemory(4096);
    ASSERT_NE(block, nullptr);
    // Writing the whole block shows that all 4096 bytes are usable, up to the last.
    std::memset(block, 0xAB, 4096);
    EXPECT_EQ(static_cast<unsigned char*>(block)[4095], 0xAB);
    context.FreeMemory(block);
}

TEST(VentaroHost, FrameTimeWithoutAHost) {
    VentaroHost host("VT Chromasift", "Ventaro", 1, 0, 1, "a description");
    VentaroRenderContext& context = host;
    EXPECT_EQ(context.GetFrameNumber(), 0.0);
    EXPECT_EQ(context.GetFrameRate(), 1.0);
    // The range call leaves its arguments as they were, so a caller has to set them beforehand.
    // These unusual values would show any overwriting.
    double first = -7.5;
    double last = 123.25;
    context.GetFrameRange(first, last);
    EXPECT_EQ(first, -7.5);
    EXPECT_EQ(last, 123.25);
}

TEST(VentaroHost, APoolThatNeverRanStartsNoThread) {
    PoolWatch watch;
    {
        SizedHost host(&Processors<8>, watch);
        // Asking for the thread count, or for the pool's size, must not start the pool.
        EXPECT_EQ(host.GetThreadCount(-1), 8);
        EXPECT_EQ(host.PoolThreadCount(), 0);
    }
    EXPECT_EQ(watch.threads_started->load(), 0);

    // The same host after one run has started its workers, and its destruction joins them.
    PoolWatch ran;
    {
        SizedHost host(&Processors<8>, ran);
        host.RunParallel(16, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; });
        EXPECT_EQ(host.PoolThreadCount(), 8);
    }
    // Seven and not eight, because the calling thread does the work of worker 0.
    EXPECT_EQ(ran.threads_started->load(), 7);
}

}  // namespace
