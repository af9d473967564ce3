// An effect with more layer parameters than a render keeps records for: the render paths stop
// at the limit instead of writing or reading past their records, and check everything back in.

#include <gtest/gtest.h>

#include <string>

#include "framework/parameter_list.h"
#include "host_ae/after_effects_host.h"
#include "host_ae/host_layer_parameter.h"
#include "host_sim/image.h"
#include "host_sim/simulated_host.h"

namespace {

// Five past the limit, so a count equal to the limit shows that the render stopped there and did
// not simply run out of layers.
constexpr int kLayerParameters = kMaxLayerCheckoutRecords + 5;

// How many layer images the last render operation was handed.
std::size_t g_rendered_layers = 0;

// Draws nothing: each depth ends in RenderARGB8, which notes how many layer images it was handed
// and reports success.
class ManyLayersEffect : public AfterEffectsHost {
public:
    ManyLayersEffect() : AfterEffectsHost("many layers", "tests", "", 1, 0, 0) {
        for (int i = 0; i < kLayerParameters; ++i) {
            // The names run from "layer 0" and the last argument from 1. The test builds the same
            // names to attach its images, so the two spellings must stay in step.
            layers_[i].Definition() = xLayerDef("layer " + std::to_string(i), "", i + 1);
            list_.Append(&layers_[i]);
        }
    }

    xParameterList& GetParameterList() override { return list_; }

    PF_Err RenderARGB8(const ImageBuffer&, const ImageBuffer&, const LayerImageMap& map) override {
        g_rendered_layers = map.Count();
        return PF_Err_NONE;
    }
    PF_Err RenderARGB16(const ImageBuffer& in, const ImageBuffer& out,
                        const LayerImageMap& map) override {
        return RenderARGB8(in, out, map);
    }
    PF_Err RenderARGBFloat(const ImageBuffer& in, const ImageBuffer& out,
                           const LayerImageMap& map) override {
        return RenderARGB8(in, out, map);
    }

private:
    // Declared before list_, which is given the addresses of these elements: members are destroyed
    // in reverse order, so the array outlives the list.
    xLayer layers_[kLayerParameters];
    xParameterList list_;
};

PF_Err ManyLayersEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra) {
    try {
        // A new effect is built for each host call, so a member could not carry the layer count
        // out to the test; that is why it sits in a global.
        ManyLayersEffect effect;
        return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        // Turns an exception into an error code, so none leaves the entry point into the calling
        // host.
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

TEST(ManyLayersInProcess, RendersWithTheFirstFiftyLayersOnEveryPath) {
    for (host_sim::HostDialect dialect :
         {host_sim::HostDialect::kAfterEffects, host_sim::HostDialect::kNoSmartRender}) {
        host_sim::HostConfig config;
        config.dialect = dialect;
        host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(ManyLayersEntry), config);
        ASSERT_EQ(host.SetUp().result, PF_Err_NONE);
        // All parameters must have reached the host, or a low count at render time would prove
        // nothing about the limit.
        ASSERT_EQ(host.Parameters().LayerParameters().size(),
                  static_cast<std::size_t>(kLayerParameters));

        const host_sim::Image input(host_sim::kARGB8, 4, 4);
        const host_sim::Image layer(host_sim::kARGB8, 2, 2);
        host_sim::Image output(host_sim::kARGB8, 4, 4);
        host_sim::FrameRequest request{&input, &output};
        for (int i = 0; i < kLayerParameters; ++i) {
            request.layers["layer " + std::to_string(i)] = &layer;
        }
        // Cleared for each dialect, so the count from the first cannot satisfy the check for the
        // second if no render operation runs.
        g_rendered_layers = 0;
        const host_sim::FrameResult frame = host.RenderFrame(request);
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_EQ(g_rendered_layers, static_cast<std::size_t>(kMaxLayerCheckoutRecords));
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
        const host_sim::Account session = host.SessionAccount();
        EXPECT_TRUE(session.IsClean()) << session.Describe();
    }
}

}  // namespace
