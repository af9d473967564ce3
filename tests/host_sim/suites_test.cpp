/*
 * Checks the channel and parameter suites that a simulated host offers an effect. UseSuites wraps
 * the tiny effect and adds two commands, 300 and 301, that call a suite and leave what they saw in
 * g_channel. A test sends one of them with Command and then compares g_channel, the call's account
 * and the host's records. The fixture resets g_channel and sets up the host first, since the
 * commands rely on the tiny effect's parameters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::CallResult;
using host_sim::EffectModule;
using host_sim::SimulatedHost;

// What the suite calls answered. The error fields start at -1, which is not PF_Err_NONE, so a call
// that was not made cannot pass for a success. The field check_in is the exception: the test sets
// it to steer the command.
struct ChannelSeen {
    A_long count = -1;
    PF_Boolean found = 0;
    PF_ChannelDesc desc{};
    PF_Err checkout = -1;
    PF_ChannelChunk chunk{};
    float first = 0.0f;
    bool check_in = true;
    PF_Err update_known = -1;
    PF_Err update_unknown = -1;
};
// A global, because the effect entry is a plain function and gets no pointer to the test.
ChannelSeen g_channel;

PF_Err UseSuites(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                 PF_LayerDef* output, void* extra) {
    const SPBasicSuite* basic = in_data->pica_basicP;
    if (A_long(cmd) == 300) {
        const void* suite = nullptr;
        if (basic->AcquireSuite(kPFChannelSuite1, kPFChannelSuiteVersion1, &suite) != 0) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        auto* channels = static_cast<const PF_ChannelSuite1*>(suite);
        channels->PF_GetLayerChannelCount(in_data->effect_ref, tiny::kLayerIndex, &g_channel.count);
        // With no channels the remaining fields keep their starting values.
        if (g_channel.count > 0) {
            PF_ChannelRef ref{};
            channels->PF_GetLayerChannelIndexedRefAndDesc(in_data->effect_ref, tiny::kLayerIndex, 0,
                                                          &g_channel.found, &ref, &g_channel.desc);
            // The reference filled in by the call above names the channel here and again at the
            // check-in.
            g_channel.checkout = channels->PF_CheckoutLayerChannel(
                in_data->effect_ref, &ref, 0, 1, 30, PF_DataType_FLOAT, &g_channel.chunk);
            if (g_channel.checkout == PF_Err_NONE) {
                // Read while the chunk is still checked out; it is given back just below.
                std::memcpy(&g_channel.first, g_channel.chunk.dataPV, sizeof g_channel.first);
                if (g_channel.check_in) {
                    channels->PF_CheckinLayerChannel(in_data->effect_ref, &ref, &g_channel.chunk);
                }
            }
        }
        // Reached whether or not the channel was checked in, so a channel left out is the only
        // thing the account can show.
        basic->ReleaseSuite(kPFChannelSuite1, kPFChannelSuiteVersion1);
        return PF_Err_NONE;
    }
    if (A_long(cmd) == 301) {
        const void* suite = nullptr;
        if (basic->AcquireSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, &suite) != 0) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        auto* utils = static_cast<const PF_ParamUtilsSuite1*>(suite);
        // A copy, so changing the flags leaves the parameter passed to the command as it was.
        PF_ParamDef def = *params[tiny::kGainIndex];
        def.ui_flags = PF_PUI_DISABLED;
        g_channel.update_known =
            utils->PF_UpdateParamUI(in_data->effect_ref, tiny::kGainIndex, &def);
        // The effect registers far fewer parameters than 99, so this index has to be refused.
        g_channel.update_unknown = utils->PF_UpdateParamUI(in_data->effect_ref, 99, &def);
        basic->ReleaseSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1);
        return PF_Err_NONE;
    }
    // Everything else, setup included, is the tiny effect's work.
    return tiny::Entry(cmd, in_data, out_data, params, output, extra);
}

class HostSimSuites : public TinyHostTest {
protected:
    // The results are cleared before setup, so nothing carries over from an earlier test. EXPECT
    // is used because a gtest ASSERT returns from its function and cannot stand in a constructor.
    HostSimSuites() : host_(EffectModule::FromEntry(UseSuites)) {
        g_channel = ChannelSeen{};
        EXPECT_EQ(host_.SetUp().result, PF_Err_NONE);
    }
    SimulatedHost host_;
};

TEST_F(HostSimSuites, ALayerHasNoChannelsUnlessConfigured) {
    const CallResult call = host_.Command(static_cast<PF_Cmd>(300));
    EXPECT_EQ(call.result, PF_Err_NONE);
    // Zero rather than the starting -1 shows that the host did answer.
    EXPECT_EQ(g_channel.count, 0);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

TEST_F(HostSimSuites, AConfiguredChannelIsFoundCheckedOutAndAccountedFor) {
    host_sim::LayerChannel depth;
    depth.width = 2;
    depth.height = 1;
    const float values[2] = {0.75f, 2.0f};
    depth.data.resize(sizeof values);
    std::memcpy(depth.data.data(), values, sizeof values);
    // Added after setup; the next command already sees it.
    host_.Config().layer_channels[tiny::kLayerIndex].push_back(depth);

    CallResult call = host_.Command(static_cast<PF_Cmd>(300));
    EXPECT_EQ(g_channel.count, 1);
    EXPECT_EQ(g_channel.found, 1);
    EXPECT_EQ(g_channel.desc.channel_type, PF_ChannelType_DEPTH);
    EXPECT_EQ(g_channel.desc.data_type, PF_DataType_FLOAT);
    EXPECT_EQ(g_channel.checkout, PF_Err_NONE);
    EXPECT_EQ(g_channel.chunk.widthL, 2);
    // Two floats of 4 bytes each make a row of 8.
    EXPECT_EQ(g_channel.chunk.row_bytesL, 8);
    EXPECT_EQ(g_channel.first, 0.75f);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();

    // The same command without the check-in: the account must count the one channel still out.
    g_channel.check_in = false;
    call = host_.Command(static_cast<PF_Cmd>(300));
    EXPECT_EQ(call.account.channels_checked_out, 1);
}

TEST_F(HostSimSuites, ParameterInterfaceUpdatesAreRecorded) {
    const CallResult call = host_.Command(static_cast<PF_Cmd>(301));
    EXPECT_EQ(g_channel.update_known, PF_Err_NONE);
    EXPECT_EQ(g_channel.update_unknown, PF_Err_BAD_CALLBACK_PARAM);
    const host_sim::HostRecords records = host_.Records();
    // Two updates were asked for, but the refused one leaves no record.
    ASSERT_EQ(records.param_ui_updates.size(), 1u);
    EXPECT_EQ(records.param_ui_updates[0].index, tiny::kGainIndex);
    EXPECT_EQ(records.param_ui_updates[0].param.ui_flags, PF_PUI_DISABLED);
    EXPECT_STREQ(records.param_ui_updates[0].param.name, tiny::kGain);
    // The command did acquire a suite, so an empty list means that suites given back are taken off
    // it.
    EXPECT_TRUE(call.account.suites_acquired.empty());
}

}  // namespace
