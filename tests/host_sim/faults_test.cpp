/*
 * Injects failures into the simulated host and checks how the frame or command ends: its result,
 * the commands sent, the pixels written and the resources still held. Faults are set on a host
 * before the call they should hit, and the outcome is read from the call's result or the host's
 * records. The frame tests run the tiny effect, while the last test puts LookAtInData in its
 * place, which reports through g_offered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host_sim/host_suites.h"
#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::EffectModule;
using host_sim::FrameResult;
using host_sim::HostDialect;
using host_sim::HostFaults;
using host_sim::Image;
using host_sim::SimulatedHost;

class HostSimFaults : public TinyHostTest {
protected:
    // 4 x 3 pixels, which is where the 12 in the sentinel checks comes from.
    Image input_ = Gradient(host_sim::kARGB8, {4, 3});
    Image output_{host_sim::kARGB8, 4, 3};
};

TEST_F(HostSimFaults, EachFrameFaultFiresAsConfigured) {
    struct Case {
        const char* label;
        HostDialect dialect;
        std::function<void(HostFaults&)> inject;
        PF_Err result;
        // In the smart rendering cases 1 means that pre-render failed and 2 that render was
        // reached. The legacy case counts 3, since the frame setdown still follows the failed
        // render.
        std::size_t commands;  // commands sent before the frame ended
        bool output_written;
    };
    const Case cases[] = {
        {"input checkout in pre-render", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.pre_render_checkout[0] = 1234; }, 1234, 1, false},
        {"layer checkout in pre-render", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.pre_render_checkout[tiny::kLayerIndex] = 77; }, 77, 1, false},
        {"input pixels in render", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.render_checkout[0] = 55; }, 55, 2, false},
        {"layer pixels in render", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.render_checkout[tiny::kLayerIndex] = 56; }, 56, 2, false},
        {"no input world", HostDialect::kAfterEffects, [](HostFaults& f) { f.no_world.insert(0); },
         PF_Err_NONE, 2, false},
        {"the render's scratch handle", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.fail_handle_allocation = 1; }, PF_Err_OUT_OF_MEMORY, 2, false},
        {"cancel at the second progress call", HostDialect::kAfterEffects,
         [](HostFaults& f) { f.progress_fault_from_call = 2; }, PF_Interrupt_CANCEL, 2, true},
        {"progress error", HostDialect::kAfterEffects,
         [](HostFaults& f) {
             // Failing at the first call still leaves output written, because a row is stored
             // before its progress call is made.
             f.progress_fault_from_call = 1;
             // Replaces the default outcome, which is PF_Interrupt_CANCEL as in the case above.
             f.progress_error = PF_Err_OUT_OF_MEMORY;
         },
         PF_Err_OUT_OF_MEMORY, 2, true},
        {"layer parameter checkout in a legacy render", HostDialect::kNoSmartRender,
         [](HostFaults& f) { f.param_checkout[tiny::kLayerIndex] = 99; }, 99, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh host for each case keeps the faults of one case out of the next.
        SimulatedHost host = MakeHost(Dialect(c.dialect));
        c.inject(host.Faults());
        // The output is shared by all cases, so what the previous one wrote has to be covered
        // again.
        output_.FillSentinel();
        const FrameResult frame = host.RenderFrame({&input_, &output_});
        EXPECT_EQ(frame.result, c.result);
        EXPECT_EQ(frame.commands.size(), c.commands);
        // Fewer than 12 sentinels left means that at least one pixel was written.
        EXPECT_EQ(output_.CountSentinelPixels() < 12, c.output_written);
        // However the frame ended, the tiny effect gave everything back.
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    }
}

TEST_F(HostSimFaults, ACancelStopsTheFrameAtTheConfiguredProgressCall) {
    SimulatedHost host = MakeHost();
    // Two rows of four pixels are stored by the time the second call cancels, which leaves 12 - 8
    // = 4 sentinels.
    host.Faults().progress_fault_from_call = 2;
    output_.FillSentinel();
    const FrameResult frame = host.RenderFrame({&input_, &output_});
    EXPECT_EQ(frame.result, PF_Interrupt_CANCEL);
    // The call that cancels is counted too.
    EXPECT_EQ(frame.progress_calls, 2);
    EXPECT_EQ(output_.CountSentinelPixels(), 4);  // the third row was never written
}

TEST_F(HostSimFaults, AFailingAddParamEndsTheSetupWithWhatWasRegistered) {
    // Constructed directly, so that the fault is in place before ParamsSetup runs.
    SimulatedHost host(EffectModule::FromEntry(tiny::Entry));
    host.Faults().fail_add_param = 2;
    host.Faults().add_param_error = 321;
    const host_sim::CallResult call = host.ParamsSetup();
    EXPECT_EQ(call.result, 321);
    // The first parameter was added before the second call failed, and it stays registered.
    EXPECT_EQ(host.Parameters().Count(), 1);
    EXPECT_EQ(host.Records().num_params, 0);  // the effect did not get to report it
}

TEST_F(HostSimFaults, AMissingSuiteIsRefused) {
    // The Premiere Pro dialect is used because After Effects does not offer this suite in the
    // first place.
    SimulatedHost host(EffectModule::FromEntry(tiny::Entry), Dialect(HostDialect::kPremierePro));
    host.Faults().missing_suites.insert(kPFPixelFormatSuite);
    EXPECT_EQ(host.GlobalSetup().result, PF_Err_BAD_CALLBACK_PARAM);
    const host_sim::HostRecords records = host.Records();
    // Asserted, since the next line indexes the first request.
    ASSERT_EQ(records.suite_requests.size(), 1u);
    EXPECT_FALSE(records.suite_requests[0].granted);
    // The setup ended at the refused suite, before any pixel format call could be made through it.
    EXPECT_TRUE(records.pixel_format_calls.empty());
}

// What in_data offered, for the faults that take callbacks away.
struct Offered {
    bool utils = false;
    bool iterate_generic = false;
    bool basic_suite = false;
    SPErr acquire = 0;
    const void* suite = nullptr;
};
// The entry point's parameters have no room for a pointer of the test's own, so the findings
// travel through this global. It holds the latest command only.
Offered g_offered;

// An effect entry that ignores which command it gets and only records the callbacks it was handed,
// so any command can be used to probe them.
PF_Err LookAtInData(PF_Cmd, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    g_offered = Offered{};
    g_offered.utils = in_data->utils != nullptr;
    // utils is tested first because the fault may have taken the whole table away, and then there
    // is nothing to dereference.
    g_offered.iterate_generic =
        in_data->utils != nullptr && in_data->utils->iterate_generic != nullptr;
    g_offered.basic_suite = in_data->pica_basicP != nullptr;
    if (in_data->pica_basicP != nullptr) {
        g_offered.suite = &g_offered;  // must be overwritten with null when refused
        g_offered.acquire = in_data->pica_basicP->AcquireSuite(
            kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1, &g_offered.suite);
    }
    return PF_Err_NONE;
}

// One host serves all three commands, with faults added in between. This works only if a fault set
// after construction takes effect at the next command.
TEST(HostSimMissingCallbacks, UtilsIterateGenericAndTheBasicSuiteCanBeTakenAway) {
    SimulatedHost host(EffectModule::FromEntry(LookAtInData));
    host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_TRUE(g_offered.utils);
    EXPECT_TRUE(g_offered.iterate_generic);
    // After Effects does not offer the Premiere Pro pixel format suite.
    EXPECT_EQ(g_offered.acquire, host_sim::kSuiteNotFoundError);
    EXPECT_EQ(g_offered.suite, nullptr);

    host.Faults().no_iterate_generic = true;
    host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_TRUE(g_offered.utils);
    EXPECT_FALSE(g_offered.iterate_generic);

    // no_iterate_generic is still set here, but with utils gone the probe reports iterate_generic
    // as absent either way.
    host.Faults().no_utils = true;
    host.Faults().no_basic_suite = true;
    host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_FALSE(g_offered.utils);
    EXPECT_FALSE(g_offered.basic_suite);
}

}  // namespace
