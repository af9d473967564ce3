// The about text of effect objects built here with other versions and descriptions than the
// module's, driven through the simulated host like the module's own entry point.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/chromasift_ae_host.h"
#include "host_sim/simulated_host.h"

namespace {

// What the effect object of the next call is built with.
std::string g_description;
std::int32_t g_bug_fix = 0;

PF_Err TestEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                 PF_LayerDef* output, void* extra) {
    try {
        Chromasift_Ae_Host effect("VT Chromasift", "Ventaro", g_description, 1, 0, g_bug_fix);
        return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

std::string AboutText(const std::string& description, std::int32_t bug_fix) {
    g_description = description;
    g_bug_fix = bug_fix;
    host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(TestEntry));
    const host_sim::CallResult call = host.About();
    EXPECT_EQ(call.result, PF_Err_NONE);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    return call.return_msg;
}

TEST(AboutInProcess, ABugFixNumberOfZeroShowsOnlyMajorAndMinor) {
    EXPECT_EQ(AboutText("Some effect.", 0), "VT Chromasift  v1.0\rSome effect.");
    EXPECT_EQ(AboutText("Some effect.", 3), "VT Chromasift  v1.0.3\rSome effect.");
}

// return_msg holds 256 bytes: a longer text is cut to 255 characters and its terminator.
TEST(AboutInProcess, ALongDescriptionIsCutToWhatTheHostHolds) {
    const std::string description(400, 'x');
    const std::string text = AboutText(description, 1);
    const std::string full = "VT Chromasift  v1.0.1\r" + description;
    EXPECT_EQ(text, full.substr(0, 255));
}

}  // namespace
