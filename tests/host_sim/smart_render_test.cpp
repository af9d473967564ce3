/*
 * Renders single frames through a simulated host and checks what the smart render commands carry
 * between host and effect. A test builds an input and an output image, calls RenderFrame and reads
 * the returned FrameResult: its commands, layer checkouts, pre-render output and account, next to
 * the pixels left in the output. Rectangles are in frame coordinates, while GetPixel counts from
 * the image's own corner. The last test brings its own effect entry, steered by g_mode, which has
 * to be set before the frame it is meant for.
 */
#include <gtest/gtest.h>

#include <string>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::EffectModule;
using host_sim::FrameRequest;
using host_sim::FrameResult;
using host_sim::Image;
using host_sim::ImageLayout;
using host_sim::Rgba;
using host_sim::SimulatedHost;

// PF_LRect is a plain C struct without a comparison operator, so the four edges are compared one
// by one.
bool SameRect(const PF_LRect& a, const PF_LRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class HostSimSmartRender : public TinyHostTest {};

TEST_F(HostSimSmartRender, RendersEveryAfterEffectsDepthWithItsBitdepth) {
    for (host_sim::PixelFormat format :
         {host_sim::kARGB8, host_sim::kARGB16, host_sim::kARGBFloat}) {
        SCOPED_TRACE(host_sim::PixelFormatName(format));
        SimulatedHost host = MakeHost();
        // Input and output agree in size but not in the rest of their layout, so a copy that
        // assumed one layout for both would not pass.
        const Image input = Gradient(format, ImageLayout{5, 4, 0, 0, 8, true});
        Image output(format, ImageLayout{5, 4, 0, 0, 0});
        // Marks the output beforehand, so that a pixel the render skipped shows up in the
        // comparison below.
        output.FillSentinel();
        const FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        // An assertion that stops the test, because the next lines index both entries.
        ASSERT_EQ(frame.commands.size(), 2u);
        EXPECT_EQ(frame.commands[0].command, PF_Cmd_SMART_PRE_RENDER);
        EXPECT_EQ(frame.commands[1].command, PF_Cmd_SMART_RENDER);
        for (A_long y = 0; y < 4; ++y) {
            for (A_long x = 0; x < 5; ++x) {
                EXPECT_EQ(output.GetPixel(x, y), input.GetPixel(x, y)) << x << "," << y;
            }
        }
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    }
}

TEST_F(HostSimSmartRender, CheckoutIdsAndPreRenderDataCarryFromPreRenderToRender) {
    SimulatedHost host = MakeHost();
    const Image input = Gradient(host_sim::kARGB8, {6, 4});
    Image output(host_sim::kARGB8, 6, 4);
    host.Values().SetPopup(tiny::kShow, 2);  // read in the pre-render, used in the render
    const FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);

    // The order is that of the effect's pre-render: the input first, then the layer parameter.
    // Both entries must exist before they are indexed.
    ASSERT_EQ(frame.layer_checkouts.size(), 2u);
    const host_sim::LayerCheckoutCall& in = frame.layer_checkouts[0];
    EXPECT_EQ(in.index, 0);
    EXPECT_EQ(in.checkout_id, 0);
    EXPECT_TRUE(SameRect(in.request.rect, PF_LRect{0, 0, 6, 4}));
    EXPECT_TRUE(SameRect(in.answer.max_result_rect, PF_LRect{0, 0, 6, 4}));
    EXPECT_TRUE(SameRect(in.answer.result_rect, PF_LRect{0, 0, 6, 4}));
    // No layer chosen: an empty layer.
    const host_sim::LayerCheckoutCall& layer = frame.layer_checkouts[1];
    EXPECT_EQ(layer.index, tiny::kLayerIndex);
    // The effect uses the parameter's index as its checkout id too, so the same number is expected
    // in both fields.
    EXPECT_EQ(layer.checkout_id, tiny::kLayerIndex);
    EXPECT_TRUE(SameRect(layer.answer.max_result_rect, PF_LRect{}));
    // These are the ids the render redeemed, in the order it asked for them; they have to match
    // the ids of the two pre-render checkouts.
    EXPECT_EQ(frame.pixel_checkouts, (std::vector<A_long>{0, tiny::kLayerIndex}));

    // Only compared with null: the effect's release function has already deleted the data by now,
    // so the pointer must not be followed.
    EXPECT_NE(frame.pre_render_output.pre_render_data, nullptr);
    EXPECT_TRUE(frame.pre_render_data_deleted);
    EXPECT_EQ(tiny::delete_calls.load(), 1);
    // Choice 2 sets every byte of a pixel to 0x40, which is 64 in each 8-bit channel. Had the
    // choice been lost on the way, the input's pixel would be here instead.
    EXPECT_EQ(output.GetPixel(2, 3), (Rgba{64, 64, 64, 64}));  // "fill" reached the render
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

TEST_F(HostSimSmartRender, ARegionRenderLendsTheInputPixelsOfTheRegion) {
    SimulatedHost host = MakeHost();
    const Image input = Gradient(host_sim::kARGB16, {8, 6});
    // A 3 by 2 image whose corner lies at (2, 1) of the frame. With no request given, the host
    // asks for just that area: right is 2 + 3 = 5 and bottom is 1 + 2 = 3.
    Image output(host_sim::kARGB16, ImageLayout{3, 2, 2, 1});
    output.FillSentinel();
    const FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);
    ASSERT_FALSE(frame.layer_checkouts.empty());
    EXPECT_TRUE(SameRect(frame.layer_checkouts[0].request.rect, PF_LRect{2, 1, 5, 3}));
    EXPECT_TRUE(SameRect(frame.layer_checkouts[0].answer.result_rect, PF_LRect{2, 1, 5, 3}));
    // The largest possible result stays the whole 8 by 6 input, however small the requested region
    // is.
    EXPECT_TRUE(SameRect(frame.layer_checkouts[0].answer.max_result_rect, PF_LRect{0, 0, 8, 6}));
    for (A_long y = 0; y < 2; ++y) {
        for (A_long x = 0; x < 3; ++x) {
            // The output's origin is added to find the matching input pixel: output (0, 0) comes
            // from input (2, 1), and output (2, 1) from input (4, 2).
            EXPECT_EQ(output.GetPixel(x, y), input.GetPixel(x + 2, y + 1)) << x << "," << y;
        }
    }
}

TEST_F(HostSimSmartRender, TheRequestAndTheBitdepthCanBeGivenAndAlternativeLayersPerFrame) {
    SimulatedHost host = MakeHost();
    const Image input = Gradient(host_sim::kARGB8, {8, 6});
    Image layer(host_sim::kARGB8, ImageLayout{4, 3, 0, 0, 0, false, {2, 1}});
    Image output(host_sim::kARGB8, 8, 6);
    FrameRequest request{&input, &output};
    // Replaces the request that would otherwise follow from the output image's own area.
    request.output_request = PF_LRect{1, 1, 3, 3};
    request.bitdepth = 8;
    // Layers are given by parameter name, and only for this request; the host's configuration is
    // left alone.
    request.layers[tiny::kOtherLayer] = &layer;
    const FrameResult frame = host.RenderFrame(request);
    EXPECT_EQ(frame.result, PF_Err_NONE);
    ASSERT_EQ(frame.layer_checkouts.size(), 2u);
    EXPECT_TRUE(SameRect(frame.layer_checkouts[0].request.rect, PF_LRect{1, 1, 3, 3}));
    const PF_CheckoutResult& answer = frame.layer_checkouts[1].answer;
    EXPECT_TRUE(SameRect(answer.max_result_rect, PF_LRect{0, 0, 4, 3}));
    // The request lies wholly inside the 4 by 3 layer, so the answer is the request unchanged.
    EXPECT_TRUE(SameRect(answer.result_rect, PF_LRect{1, 1, 3, 3}));
    EXPECT_EQ(answer.par.num, 2);
    EXPECT_EQ(answer.ref_width, 4);

    // Requests that make no sense are reported by an exception, not by a frame with an error
    // result: first a name no parameter has, then a parameter that exists but is a slider, and
    // last a missing output.
    FrameRequest unknown{&input, &output};
    unknown.layers["no such layer"] = &layer;
    EXPECT_THROW(host.RenderFrame(unknown), std::invalid_argument);
    FrameRequest not_a_layer{&input, &output};
    not_a_layer.layers[tiny::kGain] = &layer;
    EXPECT_THROW(host.RenderFrame(not_a_layer), std::invalid_argument);
    EXPECT_THROW(host.RenderFrame({&input, nullptr}), std::invalid_argument);
}

// The render gets the output only for what its pre-render said it produces: an effect that
// writes its whole output world leaves the rest of the image alone.
TEST_F(HostSimSmartRender, TheOutputIsLentForTheAnnouncedResultOnly) {
    SimulatedHost host = MakeHost();
    const Image input = Gradient(host_sim::kARGB8, {8, 6});
    Image output(host_sim::kARGB8, 8, 6);
    output.FillSentinel();
    FrameRequest request{&input, &output};
    request.output_request = PF_LRect{2, 1, 5, 4};
    const FrameResult frame = host.RenderFrame(request);
    EXPECT_EQ(frame.result, PF_Err_NONE);
    // The effect announces the result rectangle it got for its input, which here equals the
    // request.
    EXPECT_TRUE(SameRect(frame.pre_render_output.result_rect, PF_LRect{2, 1, 5, 4}));
    for (A_long y = 0; y < 6; ++y) {
        for (A_long x = 0; x < 8; ++x) {
            // Right and bottom are exclusive: x runs over 2, 3, 4 and y over 1, 2, 3, so 9 of the
            // 48 pixels may change and the other 39 must keep the sentinel.
            const bool announced = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(output.IsSentinel(x, y), !announced) << x << "," << y;
            if (announced) {
                EXPECT_EQ(output.GetPixel(x, y), input.GetPixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

// An effect that asks the smart callbacks what a real effect must not.
A_long g_mode = 0;
// Answer to the second checkout of id 5, kept apart because the pre-render does not return it.
PF_Err g_second = PF_Err_NONE;
PF_Err BadCheckouts(PF_Cmd cmd, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                    void* extra) {
    if (cmd == PF_Cmd_SMART_PRE_RENDER) {
        auto* pre = static_cast<PF_PreRenderExtra*>(extra);
        PF_CheckoutResult result{};
        // Checks out parameter 0 under id 5. Both modes do this, so 5 is the one id the render may
        // redeem.
        PF_Err err = pre->cb->checkout_layer(in_data->effect_ref, 0, 5, &pre->input->output_request,
                                             0, 1, 30, &result);
        if (g_mode == 0) {  // the same id twice, and a parameter that is not a layer
            g_second = pre->cb->checkout_layer(in_data->effect_ref, 0, 5,
                                               &pre->input->output_request, 0, 1, 30, &result);
        }
        // Returns the first checkout's result only. The refused second one must not fail the
        // pre-render, or the render would not get to redeem id 5.
        return err;
    }
    if (cmd == PF_Cmd_SMART_RENDER) {
        auto* render = static_cast<PF_SmartRenderExtra*>(extra);
        PF_EffectWorld* world = nullptr;
        const A_long id = g_mode == 1 ? 6 : 5;  // 6 was never checked out
        PF_Err err = render->cb->checkout_layer_pixels(in_data->effect_ref, id, &world);
        if (err == PF_Err_NONE) {
            // Checked in only after a successful checkout; in mode 1 the refusal itself becomes
            // the command's result.
            err = render->cb->checkin_layer_pixels(in_data->effect_ref, id);
        }
        return err;
    }
    return PF_Err_NONE;
}

// Runs both modes on one host. A repeated id is refused and booked in the account while the frame
// still succeeds; an unknown id fails the frame as well.
TEST(HostSimSmartCheckouts, IdsThePreRenderDidNotCheckOutOrCheckedOutTwiceAreRefused) {
    const Image input(host_sim::kARGB8, 2, 2);
    Image output(host_sim::kARGB8, 2, 2);

    g_mode = 0;
    SimulatedHost host(EffectModule::FromEntry(BadCheckouts));
    FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);  // id 5 redeemed and checked in
    EXPECT_EQ(g_second, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_NE(frame.account.Describe().find("a second time"), std::string::npos);

    // The next frame does its own pre-render, which again checks out only id 5, so asking for 6 is
    // refused.
    g_mode = 1;
    frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_NE(frame.account.Describe().find("which the pre-render did not check out"),
              std::string::npos);
}

}  // namespace
