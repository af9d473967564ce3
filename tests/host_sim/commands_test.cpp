/*
 * Checks what the host sends to an effect and what it keeps of the answers: set-up records,
 * registered parameters, messages and the order of commands. Some tests use the tiny effect,
 * others an entry function that misbehaves or copies what it was given into a global for the test
 * to read afterwards. Those globals outlive a host, so a test that compares whole recordings has
 * to clear them first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::CallResult;
using host_sim::EffectModule;
using host_sim::HostConfig;
using host_sim::HostDialect;
using host_sim::SimulatedHost;

TEST_F(TinyHostTest, GlobalSetupRecordsWhatTheEffectAnnouncesForEachApiVersion) {
    struct Case {
        PF_SpecVersion version;
        A_long out_flags2;
    };
    // Smart rendering is announced from 12.5 on, so 12.4 and 12.5 sit on either side of the limit.
    // 13.0 has a minor number below 5 and would expose a check that compared the minor number
    // alone.
    const Case cases[] = {{{12, 4}, 0},
                          {{12, 5}, PF_OutFlag2_SUPPORTS_SMART_RENDER},
                          {{13, 0}, PF_OutFlag2_SUPPORTS_SMART_RENDER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version.major) + "." + std::to_string(c.version.minor));
        HostConfig config;
        config.api_version = c.version;
        // Built directly and not with MakeHost, so that the global setup under test is the first
        // command this host sends.
        SimulatedHost host(EffectModule::FromEntry(tiny::Entry), config);
        const CallResult call = host.GlobalSetup();
        EXPECT_EQ(call.result, PF_Err_NONE);
        const host_sim::GlobalSetupRecord record = host.Records().global_setup;
        EXPECT_TRUE(record.done);
        EXPECT_EQ(record.my_version, 0x00080E00u);
        EXPECT_EQ(record.out_flags, PF_OutFlag_DEEP_COLOR_AWARE);
        EXPECT_EQ(record.out_flags2, c.out_flags2);
        // After Effects: no suite is asked for.
        EXPECT_TRUE(host.Records().suite_requests.empty());
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

TEST_F(TinyHostTest, PremiereGlobalSetupRecordsTheDeclaredPixelFormats) {
    SimulatedHost host(EffectModule::FromEntry(tiny::Entry), Dialect(HostDialect::kPremierePro));
    const CallResult call = host.GlobalSetup();
    EXPECT_EQ(call.result, PF_Err_NONE);
    const host_sim::HostRecords records = host.Records();
    // One clear followed by two added formats makes three calls. SupportedPixelFormats gives only
    // the two formats, in the order they were added.
    ASSERT_EQ(records.pixel_format_calls.size(), 3u);
    EXPECT_EQ(records.pixel_format_calls[0].kind, host_sim::PixelFormatCall::Kind::kClear);
    EXPECT_EQ(
        records.SupportedPixelFormats(),
        (std::vector<PrPixelFormat>{PrPixelFormat_BGRA_4444_8u, PrPixelFormat_BGRA_4444_16u}));
    ASSERT_EQ(records.suite_requests.size(), 1u);
    EXPECT_EQ(records.suite_requests[0].name, kPFPixelFormatSuite);
    EXPECT_TRUE(records.suite_requests[0].granted);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

TEST_F(TinyHostTest, ParamsSetupKeepsCopiesOfEveryRegisteredParameter) {
    SimulatedHost host(EffectModule::FromEntry(tiny::Entry));
    const CallResult call = host.ParamsSetup();
    EXPECT_EQ(call.result, PF_Err_NONE);
    // The effect's count includes the input layer at index 0, which it does not register: 6
    // announced, 5 in the store, with indexes starting at 1.
    EXPECT_EQ(host.Records().num_params, 6);
    const host_sim::ParameterStore& store = host.Parameters();
    ASSERT_EQ(store.Count(), 5);
    EXPECT_EQ(store.Name(1), tiny::kShow);
    EXPECT_EQ(store.Find(tiny::kTurn), tiny::kTurnIndex);
    // Find reports an unknown name with -1, while Require, at the end of this test, throws for the
    // same name.
    EXPECT_EQ(store.Find("missing"), -1);
    // The effect overwrote its choice buffer after registering: the host kept its own copy.
    EXPECT_EQ(store.ChoiceNames(tiny::kShowIndex), (std::vector<std::string>{"copy", "fill"}));
    EXPECT_STREQ(store.Definition(tiny::kShowIndex).u.pd.u.namesptr, "copy|fill");
    EXPECT_EQ(store.Definition(tiny::kGainIndex).u.fs_d.dephault, 0.5f);
    EXPECT_EQ(store.LayerParameters(), (std::vector<PF_ParamIndex>{tiny::kLayerIndex}));
    EXPECT_THROW(store.Require("missing"), std::invalid_argument);
}

TEST_F(TinyHostTest, AboutReturnsTheMessageAndOtherCommandsPassThrough) {
    SimulatedHost host = MakeHost();
    EXPECT_EQ(host.About().return_msg, "Tiny v1.2\ra test effect");
    for (A_long number : {9, 16, 25, 99}) {
        const CallResult call = host.Command(static_cast<PF_Cmd>(number));
        EXPECT_EQ(call.result, PF_Err_NONE);
        // A single entry shows that the host sent just this command and added none of its own
        // around it.
        ASSERT_EQ(call.commands.size(), 1u);
        EXPECT_EQ(A_long(call.commands[0].command), number);
    }
}

// ---- entries of their own ---------------------------------------------------------------------

PF_Err LongSprintf(PF_Cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*,
                   void*) {
    // A marker: the caller checks that it is still 77 after the oversized print below.
    out_data->num_params = 77;  // the field right after return_msg
    const std::string long_text(400, 'z');
    in_data->utils->ansi.sprintf(out_data->return_msg, "%s", long_text.c_str());
    return PF_Err_NONE;
}

TEST(HostSimCommands, SprintfStaysWithinTheReturnMessage) {
    SimulatedHost host(EffectModule::FromEntry(LongSprintf));
    const CallResult call = host.About();
    // Of the 400 characters 255 are kept, which with the terminating zero fill the 256 bytes of
    // return_msg.
    EXPECT_EQ(call.return_msg, std::string(255, 'z'));
    EXPECT_EQ(call.out_data.num_params, 77);
}

PF_Err Throwing(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    throw std::runtime_error("escaped");
}

TEST(HostSimCommands, AnExceptionLeavingTheEntryPointIsAViolation) {
    SimulatedHost host(EffectModule::FromEntry(Throwing));
    const CallResult call = host.Command(PF_Cmd_SEQUENCE_SETUP);
    // The host catches the exception and turns it into an error code, so the caller sees a failed
    // command and not a throw.
    EXPECT_EQ(call.result, PF_Err_INTERNAL_STRUCT_DAMAGED);
    ASSERT_EQ(call.account.violations.size(), 1u);
    EXPECT_NE(call.account.violations[0].find("exception"), std::string::npos);
}

// What an entry saw in in_data, for the tests of the host's configuration.
PF_InData g_seen{};
PF_Err RememberInData(PF_Cmd, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                      void*) {
    // A shallow copy: the pointers in it may be compared with null after the call but should not
    // be followed.
    g_seen = *in_data;
    return PF_Err_NONE;
}

TEST(HostSimCommands, InDataCarriesTheConfiguredHost) {
    // The times and the scale all differ, so a value put in the wrong field would show.
    HostConfig config;
    config.dialect = HostDialect::kPremierePro;
    config.api_version = {12, 4};
    config.current_time = 50;
    config.local_time_step = 10;
    config.time_scale = 24;
    config.total_time = 300;
    config.downsample_x = {1, 2};
    config.pixel_aspect_ratio = {10, 11};
    SimulatedHost host(EffectModule::FromEntry(RememberInData), config);
    host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_EQ(g_seen.appl_id, PF_ApplId_PREMIERE);
    EXPECT_EQ(g_seen.version.major, 12);
    EXPECT_EQ(g_seen.version.minor, 4);
    EXPECT_EQ(g_seen.current_time, 50);
    EXPECT_EQ(g_seen.local_time_step, 10);
    EXPECT_EQ(g_seen.time_scale, 24u);
    EXPECT_EQ(g_seen.total_time, 300);
    EXPECT_EQ(g_seen.downsample_x.den, 2u);
    EXPECT_EQ(g_seen.pixel_aspect_ratio.num, 10);
    // No parameters have been set up on this host, so only the input layer is counted.
    EXPECT_EQ(g_seen.num_params, 1);
    EXPECT_NE(g_seen.utils, nullptr);
    EXPECT_NE(g_seen.pica_basicP, nullptr);

    // Config is changed on a living host: the next command must already carry the new dialect, not
    // one fixed at construction.
    host.Config().dialect = HostDialect::kAfterEffects;
    host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_NE(g_seen.appl_id, PF_ApplId_PREMIERE);
}

// Commands the tiny effect received, in order.
std::vector<PF_Cmd> g_commands;

PF_Err RecordCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                     PF_LayerDef* output, void* extra) {
    // Noted before the effect runs, so the list shows what was sent whatever the effect answers.
    g_commands.push_back(cmd);
    return tiny::Entry(cmd, in_data, out_data, params, output, extra);
}

// Each row ends the host's life in its own way and compares the complete list of commands, so a
// missing, doubled or misplaced setdown fails alike.
TEST_F(TinyHostTest, ModuleThatWasSetUpGetsOneGlobalSetdownBeforeItIsLetGo) {
    struct Case {
        const char* name;
        bool set_up;             // SetUp was called
        bool setdown_by_caller;  // GlobalSetdown was called before the host goes
        bool moved_over;         // the host is let go of by assigning another one
        bool skip;               // HostFaults::skip_global_setdown
        std::vector<PF_Cmd> commands;
    };
    const std::vector<PF_Cmd> setup = {PF_Cmd_GLOBAL_SETUP, PF_Cmd_PARAMS_SETUP,
                                       PF_Cmd_SEQUENCE_SETUP};
    // Returns the three set-up commands followed by the given ones; the shared list itself stays
    // unchanged.
    auto then = [&setup](std::vector<PF_Cmd> more) {
        std::vector<PF_Cmd> all = setup;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"set up, then destroyed", true, false, false, false, then({PF_Cmd_GLOBAL_SETDOWN})},
        {"set down by the caller", true, true, false, false, then({PF_Cmd_GLOBAL_SETDOWN})},
        {"set up, then assigned over", true, false, true, false, then({PF_Cmd_GLOBAL_SETDOWN})},
        {"never set up", false, false, false, false, {}},
        {"let go in a hurry", true, false, false, true, setup},
    };
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (dialect == HostDialect::kPremierePro ? " (Premiere Pro)" : ""));
            // The list is global and still holds the previous round's commands.
            g_commands.clear();
            {
                // The host lives in this inner block so that its destructor has run, and sent what
                // it sends, before the final comparison.
                SimulatedHost host(EffectModule::FromEntry(RecordCommand), Dialect(dialect));
                host.Faults().skip_global_setdown = c.skip;
                if (c.set_up) {
                    EXPECT_EQ(host.SetUp().result, PF_Err_NONE);
                }
                if (c.setdown_by_caller) {
                    EXPECT_EQ(host.GlobalSetdown().result, PF_Err_NONE);
                    EXPECT_EQ(host.Records().global_setdowns, 1);
                }
                if (c.moved_over) {
                    // The old module must get its setdown during the assignment, so the list is
                    // compared at once. The host assigned in is never set up, and the comparison
                    // after the block shows that it adds nothing when it goes.
                    host = SimulatedHost(EffectModule::FromEntry(RecordCommand), Dialect(dialect));
                    EXPECT_EQ(g_commands, c.commands);
                }
            }
            // When the caller has already sent the setdown, the list still holds just one: the
            // destructor must not repeat it.
            EXPECT_EQ(g_commands, c.commands);
        }
    }
}

}  // namespace
