// The three render paths through the loaded module: what each does with the formats and depths a
// host announces, and how each ends when the host refuses, lacks something or cancels. Whatever
// the ending, nothing is left checked out, locked or allocated.

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

constexpr A_long kWidth = 6;
constexpr A_long kHeight = 5;

void ExpectNothingLeftBehind(const SimulatedHost& host, const host_sim::FrameResult& frame) {
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    const host_sim::Account session = host.SessionAccount();
    EXPECT_TRUE(session.IsClean()) << session.Describe();
}

TEST(SmartRender, RendersEveryAnnouncedBitDepth) {
    for (PixelFormat format : {host_sim::kARGB8, host_sim::kARGB16, host_sim::kARGBFloat}) {
        SCOPED_TRACE(host_sim::PixelFormatName(format));
        SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
        SetControls(host.Values(), Band());
        const Image input = KnownImage(format, kWidth, kHeight);
        Image output = SentinelImage(format, kWidth, kHeight);
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_TRUE(frame.pre_render_data_deleted);
        EXPECT_EQ(CountMismatches(Band(), input, output), 0);
        ExpectNothingLeftBehind(host, frame);
    }
}

// A smart render the effect cannot carry out is the host's mistake and is answered as one, not
// as a frame rendered: the output stays as it was.
TEST(SmartRender, AnUnknownBitDepthOrNoInputWorldIsABadCallback) {
    struct Case {
        const char* what;
        short bitdepth;
        bool input_world;
    };
    const Case cases[] = {{"12 bits", 12, true},
                          {"0 bits", 0, true},
                          {"64 bits", 64, true},
                          {"no input world", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
        if (!c.input_world) {
            host.Faults().no_world = {0};
        }
        const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
        Image output = SentinelImage(host_sim::kARGB8, kWidth, kHeight);
        host_sim::FrameRequest request{&input, &output};
        request.bitdepth = c.bitdepth;
        const host_sim::FrameResult frame = host.RenderFrame(request);
        EXPECT_EQ(frame.result, PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(output.CountSentinelPixels(), kWidth * kHeight);
        ExpectNothingLeftBehind(host, frame);
    }
}

// The layer had pixels at pre-render but the host gives none at render: the layer covers nothing
// of the output, so nothing is selected (as where a region misses the layer).
TEST(SmartRender, ALayerWithoutWorldSelectsNothing) {
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
    host.Faults().no_world = {2};
    SetControls(host.Values(), SelectionOnly(Band()));
    const Image input = KnownImage(host_sim::kARGB16, kWidth, kHeight);
    const Image layer = KnownImage(host_sim::kARGB16, 3, 3, 9);
    Image output = SentinelImage(host_sim::kARGB16, kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
    EXPECT_EQ(frame.result, PF_Err_NONE);
    const Image none(host_sim::kARGB16, 0, 0);
    EXPECT_EQ(CountMismatches(SelectionOnly(Band()), input, output, SelectionSource{&none}), 0);
    ExpectNothingLeftBehind(host, frame);
}

// The host's request reaches beyond the input: the result is limited to what the input has, the
// maximum is the input's, and no extra pixels are announced.
TEST(SmartPreRender, LimitsTheResultToTheInput) {
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
    const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
    Image output = SentinelImage(host_sim::kARGB8, kWidth, kHeight);
    host_sim::FrameRequest request{&input, &output};
    request.output_request = PF_LRect{-3, 2, kWidth + 4, kHeight + 1};
    const host_sim::FrameResult frame = host.RenderFrame(request);
    ASSERT_EQ(frame.result, PF_Err_NONE);
    const PF_PreRenderOutput& out = frame.pre_render_output;
    EXPECT_EQ(out.result_rect.left, 0);
    EXPECT_EQ(out.result_rect.top, 2);
    EXPECT_EQ(out.result_rect.right, kWidth);
    EXPECT_EQ(out.result_rect.bottom, kHeight);
    EXPECT_EQ(out.max_result_rect.left, 0);
    EXPECT_EQ(out.max_result_rect.top, 0);
    EXPECT_EQ(out.max_result_rect.right, kWidth);
    EXPECT_EQ(out.max_result_rect.bottom, kHeight);
    EXPECT_EQ(out.flags, 0);
    EXPECT_FALSE(out.solid);
}

TEST(SmartPreRender, ChecksOutTheInputAndTheLayerUnderTheirIds) {
    HostConfig config;
    config.current_time = 40;
    config.local_time_step = 2;
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects, config);
    const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
    const Image layer = KnownImage(host_sim::kARGB8, 2, 2);
    Image output = SentinelImage(host_sim::kARGB8, kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
    ASSERT_EQ(frame.result, PF_Err_NONE);
    ASSERT_EQ(frame.layer_checkouts.size(), 3u);
    // The input at its own frame time, then the layer's bounds (empty request) and its pixels.
    EXPECT_EQ(frame.layer_checkouts[0].index, 0);
    EXPECT_EQ(frame.layer_checkouts[0].checkout_id, 0);
    EXPECT_EQ(frame.layer_checkouts[0].time, 40);
    EXPECT_EQ(frame.layer_checkouts[1].index, 2);
    EXPECT_EQ(frame.layer_checkouts[1].checkout_id, 10002);
    EXPECT_EQ(frame.layer_checkouts[2].index, 2);
    EXPECT_EQ(frame.layer_checkouts[2].checkout_id, 2);
    // Centred at (2, 1) in the frame, (6 - 2) / 2 and (5 - 2) / 2 truncated, the whole layer is
    // needed; it is asked for in its own coordinates.
    const PF_LRect asked = frame.layer_checkouts[2].request.rect;
    EXPECT_EQ(asked.left, 0);
    EXPECT_EQ(asked.top, 0);
    EXPECT_EQ(asked.right, 2);
    EXPECT_EQ(asked.bottom, 2);
    EXPECT_EQ(frame.layer_checkouts[1].request.rect.right, 0);
    EXPECT_EQ(frame.pixel_checkouts, (std::vector<A_long>{0, 2}));
}

// Premiere Pro says which of its formats the output is; the operation follows it.
TEST(LegacyRender, PremiereProRendersItsThreeFormats) {
    for (PixelFormat format : {host_sim::kBGRA8, host_sim::kBGRA16, host_sim::kBGRAFloat}) {
        SCOPED_TRACE(host_sim::PixelFormatName(format));
        SimulatedHost host = LoadedHost(HostDialect::kPremierePro);
        SetControls(host.Values(), SelectionOnly(Band()));
        const Image input = KnownImage(format, kWidth, kHeight);
        Image output = SentinelImage(format, kWidth, kHeight);
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_EQ(CountMismatches(SelectionOnly(Band()), input, output), 0);
        ExpectNothingLeftBehind(host, frame);
    }
}

TEST(LegacyRender, AnUnknownPremiereFormatRendersNothing) {
    HostConfig config;
    config.reported_pixel_format = PrPixelFormat(PF_FourCharCode('a', 'b', 'c', 'd'));
    SimulatedHost host = LoadedHost(HostDialect::kPremierePro, config);
    const Image input = KnownImage(host_sim::kBGRA8, kWidth, kHeight);
    const Image layer = KnownImage(host_sim::kBGRA8, 3, 3);
    Image output = SentinelImage(host_sim::kBGRA8, kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
    EXPECT_EQ(frame.result, PF_Err_UNRECOGNIZED_PARAM_TYPE);
    EXPECT_EQ(output.CountSentinelPixels(), kWidth * kHeight);
    ExpectNothingLeftBehind(host, frame);
}

// Without smart rendering the worlds' depth flag decides between 8 and 16 bits.
TEST(LegacyRender, WithoutSmartRenderingTheDepthFlagChoosesTheOperation) {
    for (PixelFormat format : {host_sim::kARGB8, host_sim::kARGB16}) {
        SCOPED_TRACE(host_sim::PixelFormatName(format));
        SimulatedHost host = LoadedHost(HostDialect::kNoSmartRender);
        SetControls(host.Values(), Band());
        const Image input = KnownImage(format, kWidth, kHeight);
        const Image layer = KnownImage(format, 4, 3, 11);
        Image output = SentinelImage(format, kWidth, kHeight);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
        EXPECT_EQ(frame.result, PF_Err_NONE);
        // Centred on the output: (6 - 4) / 2, (5 - 3) / 2.
        EXPECT_EQ(CountMismatches(Band(), input, output, SelectionSource{&layer, 1, 1}), 0);
        ExpectNothingLeftBehind(host, frame);
    }
}

// Worlds of two depths cannot be one pixel format: reading the 8-bit input as 16-bit would run
// past its rows.
TEST(LegacyRender, WorldsOfMixedDepthRenderNothing) {
    SimulatedHost host = LoadedHost(HostDialect::kNoSmartRender);
    const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
    Image output = SentinelImage(host_sim::kARGB16, kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_UNRECOGNIZED_PARAM_TYPE);
    EXPECT_EQ(output.CountSentinelPixels(), kWidth * kHeight);
    ExpectNothingLeftBehind(host, frame);
}

// A host that refuses a checkout: its error reaches the host, nothing is rendered, nothing is
// left behind.
struct RefusedCheckout {
    const char* what;
    HostDialect dialect;
    void (*inject)(host_sim::HostFaults&, PF_Err);
};

TEST(RenderPaths, ARefusedCheckoutEndsTheFrameWithItsError) {
    constexpr PF_Err kRefusal = 0x5A5A;
    const RefusedCheckout cases[] = {
        {"pre-render input", HostDialect::kAfterEffects,
         [](host_sim::HostFaults& f, PF_Err e) { f.pre_render_checkout[0] = e; }},
        {"pre-render layer bounds", HostDialect::kAfterEffects,
         [](host_sim::HostFaults& f, PF_Err e) { f.pre_render_checkout[10002] = e; }},
        {"pre-render layer", HostDialect::kAfterEffects,
         [](host_sim::HostFaults& f, PF_Err e) { f.pre_render_checkout[2] = e; }},
        {"render input pixels", HostDialect::kAfterEffects,
         [](host_sim::HostFaults& f, PF_Err e) { f.render_checkout[0] = e; }},
        {"render layer pixels", HostDialect::kAfterEffects,
         [](host_sim::HostFaults& f, PF_Err e) { f.render_checkout[2] = e; }},
        {"Premiere Pro layer", HostDialect::kPremierePro,
         [](host_sim::HostFaults& f, PF_Err e) { f.param_checkout[2] = e; }},
        {"legacy layer", HostDialect::kNoSmartRender,
         [](host_sim::HostFaults& f, PF_Err e) { f.param_checkout[2] = e; }},
    };
    for (const RefusedCheckout& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedHost host = LoadedHost(c.dialect);
        c.inject(host.Faults(), kRefusal);
        const PixelFormat format =
            c.dialect == HostDialect::kPremierePro ? host_sim::kBGRA8 : host_sim::kARGB8;
        const Image input = KnownImage(format, kWidth, kHeight);
        const Image layer = KnownImage(format, 3, 2);
        Image output = SentinelImage(format, kWidth, kHeight);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
        EXPECT_EQ(frame.result, kRefusal);
        EXPECT_EQ(output.CountSentinelPixels(), kWidth * kHeight);
        ExpectNothingLeftBehind(host, frame);
    }
}

// The user cancels at the third progress report: with the host's thread rendering alone, the
// first three rows are written and the others are not.
TEST(RenderPaths, ACancelStopsTheFramePartlyWritten) {
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        HostConfig config;
        config.host_threads = 1;
        SimulatedHost host = LoadedHost(dialect, config);
        host.Faults().progress_fault_from_call = 3;
        const PixelFormat format =
            dialect == HostDialect::kPremierePro ? host_sim::kBGRA8 : host_sim::kARGB8;
        const Image input = KnownImage(format, kWidth, 8);
        Image output = SentinelImage(format, kWidth, 8);
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Interrupt_CANCEL);
        EXPECT_EQ(frame.progress_calls, 3);
        for (A_long y = 0; y < 8; ++y) {
            for (A_long x = 0; x < kWidth; ++x) {
                EXPECT_EQ(output.IsSentinel(x, y), y >= 3) << x << ", " << y;
            }
        }
        ExpectNothingLeftBehind(host, frame);
    }
}

// With workers the cancel still ends the frame, and only the host's thread ever reports.
TEST(RenderPaths, ACancelWithWorkersEndsTheFrameCleanly) {
    HostConfig config;
    config.host_threads = 4;
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects, config);
    host.Faults().progress_fault_from_call = 1;
    const Image input = KnownImage(host_sim::kARGBFloat, 64, 256);
    Image output = SentinelImage(host_sim::kARGBFloat, 64, 256);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    // The host's thread reports after each row it renders itself; the workers may have taken
    // every row before it got one.
    EXPECT_EQ(frame.result, frame.progress_calls > 0 ? PF_Interrupt_CANCEL : PF_Err_NONE);
    EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
    ExpectNothingLeftBehind(host, frame);
}

// Denominators of 0 and a time step of 0 from the host: nothing divides by zero or converts an
// undefined value; ratios count as their numerator and the input is taken at current_time.
TEST(RenderPaths, ZeroDenominatorsAndTimeStepAreSurvived) {
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kNoSmartRender}) {
        HostConfig config;
        config.downsample_x = {1, 0};
        config.downsample_y = {1, 0};
        config.pixel_aspect_ratio = {1, 0};
        config.local_time_step = 0;
        config.current_time = 7;
        SimulatedHost host = LoadedHost(dialect, config);
        SetControls(host.Values(), Band());
        const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
        Image layer = KnownImage(host_sim::kARGB8, 2, 3, 5);
        layer.SetPixelAspectRatio({3, 0});
        Image output = SentinelImage(host_sim::kARGB8, kWidth, kHeight);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_EQ(CountMismatches(Band(), input, output, SelectionSource{&layer, 2, 1}), 0);
        for (const host_sim::LayerCheckoutCall& call : frame.layer_checkouts) {
            EXPECT_EQ(call.time, 7);
        }
        for (const host_sim::ParamCheckoutCall& call : frame.param_checkouts) {
            EXPECT_EQ(call.time, 7);
        }
        ExpectNothingLeftBehind(host, frame);
    }
}

// A full-resolution width whose downsampled size does not fit 32 bits centres the layer as in a
// width of 0, instead of converting an undefined value.
TEST(SmartPreRender, CentresInAWidthBeyond32BitsAsInNone) {
    HostConfig config;
    config.width = 2000000000;
    config.height = kHeight;
    config.downsample_x = {4, 1};
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects, config);
    const Image input = KnownImage(host_sim::kARGB8, kWidth, kHeight);
    const Image layer = KnownImage(host_sim::kARGB8, 2, 2);
    Image output = SentinelImage(host_sim::kARGB8, kWidth, kHeight);
    const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
    EXPECT_EQ(frame.result, PF_Err_NONE);
    ASSERT_EQ(frame.layer_checkouts.size(), 3u);
    // Placed at (0 - 2) / 2 = -1 and (5 - 2) / 2 = 1: of the layer only what lies in the frame.
    const PF_LRect asked = frame.layer_checkouts[2].request.rect;
    EXPECT_EQ(asked.left, 1);
    EXPECT_EQ(asked.top, 0);
    EXPECT_EQ(asked.right, 2);
    EXPECT_EQ(asked.bottom, 2);
    ExpectNothingLeftBehind(host, frame);
}

}  // namespace
}  // namespace e2e
