// The module over its life in a host: loaded, used and unloaded again and again; a long run of
// frames; several frames rendered at once from several host threads.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// Renders one frame and returns its pixels by value, since the output image ends with the call.
// The checks are EXPECTs, so after a failed frame the caller still gets pixels to compare. Callers
// that pass no values set the controls on the host beforehand.
std::vector<Rgba> RenderOnce(SimulatedHost& host, const Image& input,
                             const host_sim::ParameterValues* values = nullptr) {
    Image output = SentinelImage(input.Format(), input.Width(), input.Height());
    host_sim::FrameRequest request{&input, &output};
    request.values = values;
    const host_sim::FrameResult frame = host.RenderFrame(request);
    EXPECT_EQ(frame.result, PF_Err_NONE);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    return PixelsByRole(output);
}

TEST(ModuleLifecycle, LoadsRendersAndUnloadsAgainAndAgain) {
    const Image input = KnownImage(host_sim::kARGB8, 9, 4);
    std::vector<Rgba> first;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Even rounds use one dialect and odd rounds the other, six each. As all are compared with
        // round 0, the test also requires both dialects to give the same pixels.
        const HostDialect dialect =
            round % 2 == 0 ? HostDialect::kAfterEffects : HostDialect::kNoSmartRender;
        // The host lives for one round, so its controls have to be set again in the next.
        SimulatedHost host = LoadedHost(dialect);
        SetControls(host.Values(), Band());
        const std::vector<Rgba> pixels = RenderOnce(host, input);
        if (round == 0) {
            first = pixels;
        }
        EXPECT_EQ(pixels, first);
        EXPECT_EQ(host.About().result, PF_Err_NONE);
        const host_sim::Account session = host.SessionAccount();
        EXPECT_TRUE(session.IsClean()) << session.Describe();
    }
}

// Every smart frame hands the host its records together with their release function; after a
// thousand frames no handle is left.
TEST(ModuleLifecycle, SmartFramesLeaveNoPreRenderDataBehind) {
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
    const Image input = KnownImage(host_sim::kARGB8, 4, 3);
    const Image layer = KnownImage(host_sim::kARGB8, 2, 2);
    int deleted = 0;
    for (int frame_number = 0; frame_number < 1000; ++frame_number) {
        Image output = SentinelImage(host_sim::kARGB8, 4, 3);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
        // ASSERT ends the test at the first bad frame, where EXPECT could repeat the same failure
        // a thousand times.
        ASSERT_EQ(frame.result, PF_Err_NONE);
        deleted += frame.pre_render_data_deleted ? 1 : 0;
        ASSERT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    }
    EXPECT_EQ(deleted, 1000);
    const host_sim::Account session = host.SessionAccount();
    EXPECT_TRUE(session.handles_allocated.empty()) << session.Describe();
    EXPECT_TRUE(session.IsClean()) << session.Describe();
}

// A host with multi-frame rendering: frames of different images and controls rendered at once
// from several threads come out as they do one after another.
TEST(ModuleLifecycle, ConcurrentFramesRenderAsSequentialOnes) {
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        const PixelFormat format =
            dialect == HostDialect::kPremierePro ? host_sim::kBGRA16 : host_sim::kARGB8;
        SimulatedHost host = LoadedHost(dialect);
        constexpr int kFrames = 12;
        const reference::Controls control_sets[] = {Band(), SelectionOnly(WrappedHue()),
                                                    FullRange(), SelectionOnly(Band())};
        std::vector<Image> inputs;
        std::vector<host_sim::ParameterValues> values;
        for (int i = 0; i < kFrames; ++i) {
            // Each image has 99 pixels and starts 7 further into the known sequence: frame 0 at
            // pixel 0, frame 1 at 7, frame 11 at 77. The shift keeps the inputs apart, so a frame
            // rendered from another's image can show up.
            inputs.push_back(KnownImage(format, 11, 9, i * 7));
            // Each frame gets its own copy of the host's values, and SetControls changes that copy
            // alone. Both vectors are complete before RenderOnce takes addresses into them, so no
            // later growth can move the elements.
            values.push_back(host.Values());
            SetControls(values.back(), control_sets[i % 4]);
        }
        std::vector<std::vector<Rgba>> sequential;
        for (int i = 0; i < kFrames; ++i) {
            sequential.push_back(RenderOnce(host, inputs[i], &values[i]));
        }

        constexpr int kHostThreads = 4;
        // Sized before the threads start: each one assigns to its own elements and the vector
        // never reallocates, so no lock is needed.
        std::vector<std::vector<Rgba>> concurrent(kFrames);
        std::vector<std::thread> threads;
        for (int t = 0; t < kHostThreads; ++t) {
            // The index t is captured by value because the loop goes on changing it; the rest is
            // by reference and outlives the threads, which are joined below.
            threads.emplace_back([&, t]() {
                // Thread 1 takes frames 1, 5 and 9. With four threads and four control sets, each
                // thread stays with one set, so frames rendered at the same time by different
                // threads differ in their controls.
                for (int i = t; i < kFrames; i += kHostThreads) {
                    concurrent[i] = RenderOnce(host, inputs[i], &values[i]);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (int i = 0; i < kFrames; ++i) {
            EXPECT_EQ(concurrent[i], sequential[i]) << "frame " << i;
        }
        const host_sim::Account session = host.SessionAccount();
        EXPECT_TRUE(session.IsClean()) << session.Describe();
    }
}

}  // namespace
}  // namespace e2e
