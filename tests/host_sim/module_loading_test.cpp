/*
 * Loads effect modules from disk and checks that a good one can be set up and rendered with, and
 * that an unusable one fails with an error that names the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "host_sim/simulated_host.h"

namespace {

using host_sim::EffectModule;
using host_sim::FrameResult;
using host_sim::Image;
using host_sim::ModuleLoadError;
using host_sim::SimulatedHost;

TEST(HostSimModule, LoadsAModuleByPathAndDrivesIt) {
    SimulatedHost host(EffectModule::Load(TINY_MODULE_PATH));
    EXPECT_EQ(host.SetUp().result, PF_Err_NONE);
    // The input layer is not counted, only the five parameters the effect adds.
    EXPECT_EQ(host.Parameters().Count(), 5);
    EXPECT_EQ(host.About().return_msg, "Tiny v1.2\ra test effect");
    const Image input(host_sim::kARGB8, 3, 3);
    Image output(host_sim::kARGB8, 3, 3);
    const FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

TEST(HostSimModule, AModuleThatCannotBeUsedIsReportedWithItsPath) {
    try {
        // This module exists but exports no EntryPointFunc, so the message must name the missing
        // function.
        EffectModule::Load(NO_ENTRY_MODULE_PATH);
        // Reached only if Load did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "loaded a module without EntryPointFunc";
    } catch (const ModuleLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("EntryPointFunc"), std::string::npos);
    }
    try {
        EffectModule::Load("no/such/module.bin");
        ADD_FAILURE() << "loaded a module that does not exist";
    } catch (const ModuleLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("no/such/module.bin"), std::string::npos);
    }
    // A null entry is a caller's mistake and has a different exception type from a failed load.
    EXPECT_THROW(EffectModule::FromEntry(nullptr), std::invalid_argument);
}

}  // namespace
