// The command dispatch: which operation each command reaches, commands without one, the log
// lines of the render commands, and every kind of failure turned into a host result code.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ventaro_abort.h"
#include "framework/ventaro_exception.h"
#include "host_ae/suite_failure.h"
#include "host_ae_test_support.h"
#include "host_sim/image.h"

namespace host_ae_test {
namespace {

// Sends one command per case and reads back what the test effect recorded on the bench. One host
// serves the whole table, so ResetBench at the top of the loop keeps an earlier command's records
// out of the exact comparisons below.
TEST(CommandDispatch, EveryCommandOfTheTableReachesItsOperation) {
    struct Case {
        PF_Cmd command;
        const char* operation;
        // Whether the operation must see the caller's extra pointer. Where this is false, the
        // operation must have recorded null, even though host.Command was given a pointer.
        bool takes_extra;
    };
    const Case cases[] = {
        {PF_Cmd_ABOUT, "About", false},
        {PF_Cmd_GLOBAL_SETUP, "GlobalSetup", false},
        {PF_Cmd_GLOBAL_SETDOWN, "GlobalSetdown", false},
        {PF_Cmd_PARAMS_SETUP, "ParamsSetup", false},
        {PF_Cmd_SEQUENCE_SETUP, "SequenceSetup", false},
        {PF_Cmd_SEQUENCE_RESETUP, "SequenceResetup", false},
        {PF_Cmd_SEQUENCE_FLATTEN, "SequenceFlatten", false},
        {PF_Cmd_SEQUENCE_SETDOWN, "SequenceSetdown", false},
        {PF_Cmd_FRAME_SETUP, "FrameSetup", false},
        {PF_Cmd_FRAME_SETDOWN, "FrameSetdown", false},
        {PF_Cmd_USER_CHANGED_PARAM, "UserChangedParam", true},
        {PF_Cmd_UPDATE_PARAMS_UI, "UpdateParamsUI", true},
        {PF_Cmd_EVENT, "HandleEvent", true},
        {PF_Cmd_COMPLETELY_GENERAL, "CompletelyGeneral", true},
        {PF_Cmd_QUERY_DYNAMIC_FLAGS, "QueryDynamicFlags", false},
        {PF_Cmd_ARBITRARY_CALLBACK, "ArbitraryCallback", true},
    };
    host_sim::SimulatedHost host = MakeSetUpHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        ResetBench();
        // Only the address matters: the same object is passed whatever type the command would
        // normally carry, and the check compares pointers, not contents.
        PF_UserChangedParamExtra extra{1};
        // Parameter setup goes through the host's own method, so the test passes no extra pointer
        // on that path.
        const host_sim::CallResult call =
            c.command == PF_Cmd_PARAMS_SETUP ? host.ParamsSetup() : host.Command(c.command, &extra);
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
        EXPECT_EQ(TheBench().operations, std::vector<std::string>{c.operation});
        // Has to stop the test on failure, because the next line indexes the first element.
        ASSERT_EQ(TheBench().extras.size(), 1u);
        EXPECT_EQ(TheBench().extras[0], c.takes_extra ? &extra : nullptr);
    }
}

// Renders one 4 x 3 frame per host dialect. The smart render path must reach the render operation
// alone, while on the other two hosts frame setup and setdown surround it.
TEST(CommandDispatch, RenderCommandsAreLoggedAndReachTheRenderOperationOfTheirHost) {
    struct Case {
        host_sim::HostDialect dialect;
        host_sim::PixelFormat format;
        // The complete list in order: a missing, additional or reordered operation fails the
        // comparison.
        std::vector<std::string> operations;
        // Lines that must appear exactly once; other log output is tolerated. PF_Cmd_RENDER is not
        // a substring of PF_Cmd_SMART_RENDER, so the two paths cannot be mistaken for each other.
        std::vector<std::string> log_lines;
    };
    const Case cases[] = {
        {host_sim::HostDialect::kAfterEffects,
         host_sim::kARGB16,
         {"RenderARGB16"},
         {"PF_Cmd_SMART_PRE_RENDER\n", "PF_Cmd_SMART_RENDER\n"}},
        {host_sim::HostDialect::kNoSmartRender,
         host_sim::kARGB8,
         {"FrameSetup", "RenderARGB8", "FrameSetdown"},
         {"PF_Cmd_RENDER\n"}},
        {host_sim::HostDialect::kPremierePro,
         host_sim::kBGRAFloat,
         {"FrameSetup", "RenderBGRAFloat", "FrameSetdown"},
         {"PF_Cmd_RENDER\n"}},
    };
    for (const Case& c : cases) {
        // Names the case by its render operation, which is second when frame setup comes first and
        // otherwise the only entry.
        SCOPED_TRACE(c.operations.size() > 1 ? c.operations[1] : c.operations[0]);
        host_sim::HostConfig config;
        config.dialect = c.dialect;
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        host_sim::Image input(c.format, 4, 3);
        host_sim::Image output(c.format, 4, 3);
        // Created after the host's setup, because it remembers the log's length at construction
        // and counts only what is added later.
        LogWatch log;
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
        EXPECT_EQ(TheBench().operations, c.operations);
        for (const std::string& line : c.log_lines) {
            EXPECT_EQ(CountOccurrences(log.Added(), line), 1) << log.Added();
        }
    }
}

TEST(CommandDispatch, ALegacyRenderThatFailsIsLoggedAndItsCodePassesThrough) {
    host_sim::HostConfig config;
    config.dialect = host_sim::HostDialect::kNoSmartRender;
    host_sim::SimulatedHost host = MakeSetUpHost(config);
    // Must follow MakeSetUpHost, which resets the bench as its last step.
    TheBench().action_on = "RenderARGB8";
    // The same number is expected as the frame's result, so mapping an operation's error to some
    // other code would fail the test.
    TheBench().action = [](TestEffect&) { return PF_Err(9); };
    host_sim::Image input(host_sim::kARGB8, 2, 2);
    host_sim::Image output(host_sim::kARGB8, 2, 2);
    LogWatch log;
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, 9);
    EXPECT_EQ(CountOccurrences(log.Added(), "PF_Cmd_RENDER\n"), 1) << log.Added();
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

// An unknown command must be invisible as well as successful: no operation, no log text and no
// message returned to the host.
TEST(CommandDispatch, CommandsOutsideTheTableSucceedAndDoNothing) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    // The values include a negative one and one far above the table's commands, so the dispatch
    // has to cope with arbitrary integers and not just gaps between known commands.
    for (A_long command : {2, 9, 16, 19, 20, 21, 25, 26, 99, 100000, -1}) {
        SCOPED_TRACE("command " + std::to_string(command));
        ResetBench();
        LogWatch log;
        const host_sim::CallResult call = host.Command(static_cast<PF_Cmd>(command));
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_TRUE(TheBench().operations.empty());
        EXPECT_EQ(log.Added(), "");
        EXPECT_EQ(call.return_msg, "");
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

TEST(CommandDispatch, NoExceptionReachesTheHost) {
    struct Case {
        const char* what;
        // Throws the case's exception from inside a running operation, so it has to cross the
        // dispatch on its way out.
        std::function<void()> raise;
        PF_Err expected;
        std::string log_line;  // empty: nothing is logged
    };
    // bad_alloc and logic_error both derive from std::exception but expect different codes, so the
    // out-of-memory case holds only if it is told apart before any general handling. The framework
    // failure is the one case that ends in PF_Err_NONE, with a warning as its only trace.
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, PF_Err_OUT_OF_MEMORY, ""},
        {"abort", [] { throw VentaroAbort(); }, PF_Interrupt_CANCEL, ""},
        {"framework failure", [] { throw VentaroException("pixel rows went missing"); },
         PF_Err_NONE,
         "-**### WARNING ###**-: caught unexpected exception: pixel rows went missing\n"},
        {"missing suite", [] { throw SuiteFailure(kPFParamUtilsSuite); }, PF_Err_BAD_CALLBACK_PARAM,
         ""},
        {"other standard exception", [] { throw std::logic_error("broken invariant"); },
         PF_Err_INTERNAL_STRUCT_DAMAGED,
         "-**###  ERROR  ###**-: caught unexpected exception: broken invariant\n"},
        {"anything else", [] { throw 42; }, PF_Err_INTERNAL_STRUCT_DAMAGED,
         "-**###  ERROR  ###**-: caught unexpected exception: of unknown type\n"},
    };
    host_sim::SimulatedHost host = MakeSetUpHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogWatch log;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect&) -> PF_Err {
            c.raise();
            // Reached only if raise returns without throwing. No case expects 1234, so that would
            // show up even in the case that expects success.
            return PF_Err(1234);
        });
        EXPECT_EQ(call.result, c.expected);
        // Compares the whole added text, so the cases with an empty line also prove that nothing
        // was logged.
        EXPECT_EQ(log.Added(), c.log_line);
        // An exception that left the entry point would be a violation in the account.
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

// Takes the warning-and-success rule through a real frame: the exception starts in the render
// operation, and the host must still get PF_Err_NONE and a clean account.
TEST(CommandDispatch, AFrameworkFailureDuringASmartRenderIsAWarningAndSuccess) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    TheBench().action_on = "RenderARGB8";
    // The return type is spelled out because a body that only throws would deduce void, which does
    // not convert to the PF_Err an action returns.
    TheBench().action = [](TestEffect&) -> PF_Err { throw VentaroException("row job lost"); };
    host_sim::Image input(host_sim::kARGB8, 3, 3);
    host_sim::Image output(host_sim::kARGB8, 3, 3);
    LogWatch log;
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
    EXPECT_EQ(frame.result, PF_Err_NONE);
    // Counted rather than compared whole, since a smart render also logs its command lines.
    EXPECT_EQ(CountOccurrences(log.Added(), "-**### WARNING ###**-: "), 1) << log.Added();
    EXPECT_EQ(CountOccurrences(log.Added(), "caught unexpected exception: row job lost\n"), 1);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

}  // namespace
}  // namespace host_ae_test
