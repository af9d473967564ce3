// The smart pre-render with an effect whose region hook widens what it reads and writes: the
// input's bounds are asked first, the input is checked out as widened, and the output announces
// the extra pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/chromasift_ae_host.h"
#include "host_sim/image.h"
#include "host_sim/simulated_host.h"

namespace {

// Reads and writes two pixels more on every side of the input and the output, within bounds.
class WideningEffect : public Chromasift_Ae_Host {
public:
    WideningEffect() : Chromasift_Ae_Host("widening", "tests", "", 1, 0, 0) {}

    void AdjustRegion(const std::string& layer_name, VentaroRect& needed, const VentaroRect& bounds,
                      const VentaroScale&, const VentaroScale&, const VentaroScale&) override {
        if (layer_name != GetSourceName() && layer_name != GetOutputName()) {
            return;
        }
        needed.left = std::max(needed.left - 2, bounds.left);
        needed.top = std::max(needed.top - 2, bounds.top);
        needed.right = std::min(needed.right + 2, bounds.right);
        needed.bottom = std::min(needed.bottom + 2, bounds.bottom);
    }
};

PF_Err WideningEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                     PF_LayerDef* output, void* extra) {
    try {
        WideningEffect effect;
        return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

void ExpectRect(const PF_LRect& r, A_long left, A_long top, A_long right, A_long bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(RegionHookInProcess, AWideningHookAsksTheBoundsAndAnnouncesExtraPixels) {
    host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(WideningEntry));
    ASSERT_EQ(host.SetUp().result, PF_Err_NONE);
    const host_sim::Image input(host_sim::kARGB8, 8, 6);
    host_sim::Image output(host_sim::kARGB8, host_sim::ImageLayout{3, 2, 2, 2});
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    ASSERT_EQ(frame.result, PF_Err_NONE);
    ASSERT_GE(frame.layer_checkouts.size(), 2u);
    // The bounds query takes the host's request as it came; the pixels are asked for widened.
    EXPECT_EQ(frame.layer_checkouts[0].checkout_id, 9999);
    ExpectRect(frame.layer_checkouts[0].request.rect, 2, 2, 5, 4);
    EXPECT_EQ(frame.layer_checkouts[1].checkout_id, 0);
    ExpectRect(frame.layer_checkouts[1].request.rect, 0, 0, 7, 6);
    const PF_PreRenderOutput& result = frame.pre_render_output;
    ExpectRect(result.result_rect, 0, 0, 7, 6);
    ExpectRect(result.max_result_rect, 0, 0, 8, 6);
    EXPECT_EQ(result.flags, PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

}  // namespace
