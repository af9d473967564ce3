/*
 * Renders the tiny effect with the plain RENDER command instead of smart rendering, in the
 * Premiere Pro dialect with BGRA worlds and in the dialect without smart rendering with ARGB
 * worlds. The tests compare pixels, the commands sent and the account of each frame. For Premiere
 * Pro they also read tiny::premiere_format, where the effect leaves the format code it was told.
 */
#include <gtest/gtest.h>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::FrameResult;
using host_sim::HostDialect;
using host_sim::Image;
using host_sim::ImageLayout;
using host_sim::SimulatedHost;

class HostSimLegacyRender : public TinyHostTest {};

TEST_F(HostSimLegacyRender, PremiereAnswersEachBgraWorldsFormatCode) {
    struct Case {
        host_sim::PixelFormat format;
        PrPixelFormat code;
    };
    const Case cases[] = {{host_sim::kBGRA8, PrPixelFormat_BGRA_4444_8u},
                          {host_sim::kBGRA16, PrPixelFormat_BGRA_4444_16u},
                          {host_sim::kBGRAFloat, PrPixelFormat_BGRA_4444_32f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(host_sim::PixelFormatName(c.format));
        SimulatedHost host = MakeHost(Dialect(HostDialect::kPremierePro));
        // Input and output differ in stride and direction, so the copy is right only if each
        // world's own rowbytes is used: at 8 bits a channel 4 * 4 + 16 = 32 for the input and -16
        // for the output.
        const Image input = Gradient(c.format, ImageLayout{4, 3, 0, 0, 16});
        Image output(c.format, ImageLayout{4, 3, 0, 0, 0, true});
        output.FillSentinel();
        const FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_EQ(tiny::premiere_format.load(), c.code);
        // The tiny effect copies from params[0]: the input reached it there.
        for (A_long y = 0; y < 3; ++y) {
            for (A_long x = 0; x < 4; ++x) {
                EXPECT_EQ(output.GetPixel(x, y), input.GetPixel(x, y));
            }
        }
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    }
}

TEST_F(HostSimLegacyRender, AReportedFormatOverridesTheWorldsOwn) {
    host_sim::HostConfig config = Dialect(HostDialect::kPremierePro);
    // The worlds stay BGRA8 and only the answer to the format query changes, which lets a test
    // offer a format that the effect does not support.
    config.reported_pixel_format = PrPixelFormat(PF_FourCharCode('y', 'u', 'v', 'a'));
    SimulatedHost host = MakeHost(config);
    const Image input(host_sim::kBGRA8, 2, 2);
    Image output(host_sim::kBGRA8, 2, 2);
    const FrameResult frame = host.RenderFrame({&input, &output});
    // The effect goes by the reported code and refuses the frame, although it could have read the
    // pixels.
    EXPECT_EQ(frame.result, PF_Err_UNRECOGNIZED_PARAM_TYPE);
    EXPECT_EQ(tiny::premiere_format.load(), PF_FourCharCode('y', 'u', 'v', 'a'));
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

TEST_F(HostSimLegacyRender, AHostWithoutSmartRenderingFramesTheRenderWithArgbWorlds) {
    SimulatedHost host = MakeHost(Dialect(HostDialect::kNoSmartRender));
    const Image input = Gradient(host_sim::kARGB16, {3, 2});
    Image output(host_sim::kARGB16, 3, 2);
    // Makes sure that the input really is marked as 16-bit, since the effect derives its pixel
    // size from this flag.
    EXPECT_EQ(input.Layer().world_flags & PF_WorldFlag_DEEP, PF_WorldFlag_DEEP);
    const FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);
    // Asserted, because the lines below index the commands.
    ASSERT_EQ(frame.commands.size(), 3u);
    EXPECT_EQ(frame.commands[0].command, PF_Cmd_FRAME_SETUP);
    EXPECT_EQ(frame.commands[1].command, PF_Cmd_RENDER);
    EXPECT_EQ(frame.commands[2].command, PF_Cmd_FRAME_SETDOWN);
    // 16-bit pixels: the effect chose 8 bytes a pixel from the deep flag.
    EXPECT_EQ(output.GetPixel(2, 1), input.GetPixel(2, 1));
    // The layer parameter was checked out at the current time and given back.
    ASSERT_FALSE(frame.param_checkouts.empty());
    EXPECT_EQ(frame.param_checkouts[0].index, tiny::kLayerIndex);
    // Clean means that the layer checked out during the render was also checked in again.
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();

    // Takes effect on the next frame of the same host: RENDER is then sent alone, without setup
    // and setdown around it.
    host.Config().frame_setup_calls = false;
    const FrameResult bare = host.RenderFrame({&input, &output});
    ASSERT_EQ(bare.commands.size(), 1u);
    EXPECT_EQ(bare.commands[0].command, PF_Cmd_RENDER);
}

}  // namespace
