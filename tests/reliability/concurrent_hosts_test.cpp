// Many host threads rendering frames at once through one loaded module, as a host with
// multi-frame rendering does: the frames of mixed formats and dialects must come out byte for
// byte as the same frames rendered one after another, and nothing may be left behind.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reliability_support.h"

namespace reliability {
namespace {

constexpr int kHostThreads = 16;
constexpr int kFramesPerThread = 50;

// The formats each dialect renders.
struct Combination {
    HostDialect dialect;
    PixelFormat format;
};
const Combination kCombinations[] = {
    {HostDialect::kAfterEffects, host_sim::kARGB8},
    {HostDialect::kAfterEffects, host_sim::kARGB16},
    {HostDialect::kAfterEffects, host_sim::kARGBFloat},
    {HostDialect::kPremierePro, host_sim::kBGRA8},
    {HostDialect::kPremierePro, host_sim::kBGRA16},
    {HostDialect::kPremierePro, host_sim::kBGRAFloat},
    {HostDialect::kNoSmartRender, host_sim::kARGB8},
    {HostDialect::kNoSmartRender, host_sim::kARGB16},
};
constexpr int kCombinationCount = int(std::size(kCombinations));

const reference::Controls kControlSets[] = {e2e::Band(), e2e::SelectionOnly(e2e::WrappedHue()),
                                            e2e::FullRange()};
constexpr int kControlSetCount = int(std::size(kControlSets));

// One host per dialect, all on the same module, with the values of every control set; and the
// input and layer of every combination. All set up before any frame is rendered, only read after.
class Studio {
public:
    Studio() {
        for (HostDialect dialect :
             {HostDialect::kAfterEffects, HostDialect::kPremierePro, HostDialect::kNoSmartRender}) {
            host_sim::HostConfig config;
            config.host_threads = 3;
            hosts_.push_back(std::make_unique<SimulatedHost>(e2e::LoadedHost(dialect, config)));
            std::vector<host_sim::ParameterValues> values;
            for (const reference::Controls& controls : kControlSets) {
                host_sim::ParameterValues set = hosts_.back()->Values();
                e2e::SetControls(set, controls);
                values.push_back(std::move(set));
            }
            values_.push_back(std::move(values));
        }
        for (int c = 0; c < kCombinationCount; ++c) {
            frames_.push_back(std::make_unique<TestFrame>(kCombinations[c].format, 21 + c, 13 + c));
        }
    }

    static int HostOf(HostDialect dialect) {
        return dialect == HostDialect::kAfterEffects
                   ? 0
                   : (dialect == HostDialect::kPremierePro ? 1 : 2);
    }

    // Frame `job` of the run: its combination, controls and layer follow from the number.
    host_sim::FrameResult Render(int job, Image& output) {
        const int combination = job % kCombinationCount;
        const int host = HostOf(kCombinations[combination].dialect);
        const TestFrame& frame = *frames_[std::size_t(combination)];
        const bool with_layer = (job / kCombinationCount) % 2 == 0;
        host_sim::FrameRequest request =
            e2e::WithLayer(frame.input, output, with_layer ? &frame.layer : nullptr);
        request.values = &values_[std::size_t(host)][std::size_t((job / 2) % kControlSetCount)];
        return hosts_[std::size_t(host)]->RenderFrame(request);
    }

    Image NewOutput(int job) const {
        const int combination = job % kCombinationCount;
        const Image& input = frames_[std::size_t(combination)]->input;
        return e2e::SentinelImage(kCombinations[combination].format, input.Width(), input.Height());
    }

    const std::vector<std::unique_ptr<SimulatedHost>>& Hosts() const { return hosts_; }

private:
    std::vector<std::unique_ptr<SimulatedHost>> hosts_;
    std::vector<std::vector<host_sim::ParameterValues>> values_;
    std::vector<std::unique_ptr<TestFrame>> frames_;
};

std::vector<unsigned char> Bytes(const Image& image) {
    std::vector<unsigned char> bytes;
    const std::size_t row = std::size_t(image.Width()) * host_sim::BytesPerPixel(image.Format());
    for (A_long y = 0; y < image.Height(); ++y) {
        const unsigned char* first = image.Row(y);
        bytes.insert(bytes.end(), first, first + row);
    }
    return bytes;
}

// What one frame of the concurrent run found wrong, if anything.
struct FrameOutcome {
    PF_Err result = PF_Err_NONE;
    bool same_bytes = false;
    bool clean = false;
    int foreign_progress_calls = 0;
    std::string account;
};

TEST(ConcurrentHosts, SixteenHostThreadsRenderTheBytesOfASerialRun) {
    constexpr int kFrames = kHostThreads * kFramesPerThread;
    Studio studio;

    std::vector<std::vector<unsigned char>> serial(kFrames);
    for (int job = 0; job < kFrames; ++job) {
        Image output = studio.NewOutput(job);
        const host_sim::FrameResult frame = studio.Render(job, output);
        ASSERT_EQ(frame.result, PF_Err_NONE) << "frame " << job;
        ASSERT_EQ(output.CountSentinelPixels(), 0) << "frame " << job;
        serial[std::size_t(job)] = Bytes(output);
    }

    std::vector<FrameOutcome> outcomes(kFrames);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kHostThreads; ++t) {
        threads.emplace_back([&, t] {
            // Start together, so that the frames overlap.
            ++ready;
            while (ready.load() < kHostThreads) {
                std::this_thread::yield();
            }
            // Each thread interleaves every combination, dialect and control set.
            for (int i = 0; i < kFramesPerThread; ++i) {
                const int job = i * kHostThreads + t;
                Image output = studio.NewOutput(job);
                const host_sim::FrameResult frame = studio.Render(job, output);
                FrameOutcome& outcome = outcomes[std::size_t(job)];
                outcome.result = frame.result;
                outcome.same_bytes = Bytes(output) == serial[std::size_t(job)];
                outcome.clean = frame.account.IsClean();
                outcome.foreign_progress_calls = frame.foreign_thread_progress_calls;
                if (!outcome.clean) {
                    outcome.account = frame.account.Describe();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    int rendered = 0;
    for (int job = 0; job < kFrames; ++job) {
        const FrameOutcome& outcome = outcomes[std::size_t(job)];
        SCOPED_TRACE("frame " + std::to_string(job));
        EXPECT_EQ(outcome.result, PF_Err_NONE);
        EXPECT_TRUE(outcome.same_bytes);
        EXPECT_TRUE(outcome.clean) << outcome.account;
        EXPECT_EQ(outcome.foreign_progress_calls, 0);
        rendered += outcome.result == PF_Err_NONE && outcome.same_bytes && outcome.clean ? 1 : 0;
    }
    for (const auto& host : studio.Hosts()) {
        const host_sim::Account session = host->SessionAccount();
        EXPECT_TRUE(session.IsClean()) << session.Describe();
    }
    std::printf("%d frames rendered by %d host threads at once, %d as in the serial run\n", kFrames,
                kHostThreads, rendered);
}

}  // namespace
}  // namespace reliability
