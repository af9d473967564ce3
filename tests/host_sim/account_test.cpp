/*
 * Checks that the simulated host notices what an effect leaves behind or misuses, and reports it
 * in the account of the call, the frame or the session. The first tests render with the tiny
 * effect and switch on faults in the global tiny::behaviour; the later ones wrap small entry
 * functions written here. Accounts are examined through their fields and through the text of
 * Describe, so rewording a message in the host also breaks tests here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::Account;
using host_sim::EffectModule;
using host_sim::FrameResult;
using host_sim::Image;
using host_sim::SimulatedHost;

// Gives each test its own pair of 4 by 3 images. The height matters: the progress test expects one
// call for each of the 3 rows.
class HostSimAccount : public TinyHostTest {
protected:
    FrameResult Render(SimulatedHost& host) { return host.RenderFrame({&input_, &output_}); }
    Image input_ = Gradient(host_sim::kARGB8, {4, 3});
    Image output_{host_sim::kARGB8, 4, 3};
};

TEST_F(HostSimAccount, AWellBehavedFrameLeavesNothingBehind) {
    SimulatedHost host = MakeHost();
    const FrameResult frame = Render(host);
    EXPECT_EQ(frame.result, PF_Err_NONE);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    EXPECT_EQ(frame.account.Describe(), "clean");
    // The session account also covers the calls made before this frame, so something left over
    // from setting up the host would show here and not in the frame's account.
    EXPECT_TRUE(host.SessionAccount().IsClean()) << host.SessionAccount().Describe();
}

// Each row switches on one kind of fault, checks the account field it should land in, and looks
// for a fragment of the description.
TEST_F(HostSimAccount, WhatTheEffectLeavesBehindShowsInTheFrameAndTheSession) {
    struct Case {
        const char* label;
        // Plain function pointers accept only lambdas without captures, so a row works on nothing
        // but its argument.
        void (*misbehave)(tiny::Behaviour&);
        void (*expect)(const Account&);
        const char* described;
    };
    const Case cases[] = {
        {"parameter not checked in", [](tiny::Behaviour& b) { b.check_in_params = false; },
         [](const Account& a) {
             // A failed ASSERT leaves only this lambda, not the test: it guards the [0] below, and
             // the loop goes on to its other checks.
             ASSERT_FALSE(a.params_checked_out.empty());
             EXPECT_EQ(a.params_checked_out[0].index, tiny::kShowIndex);
             EXPECT_EQ(a.params_checked_out[0].name, tiny::kShow);
         },
         "\"show\" checked out"},
        {"scratch handle kept", [](tiny::Behaviour& b) { b.dispose_scratch_handle = false; },
         [](const Account& a) {
             ASSERT_EQ(a.handles_allocated.size(), 1u);
             EXPECT_EQ(a.handles_allocated[0].size, 64u);
             EXPECT_EQ(a.HandlesLocked(), 0);
         },
         "handle of 64 bytes not disposed"},
        {"scratch handle kept locked",
         [](tiny::Behaviour& b) {
             // Both switches are needed. A handle disposed of while locked would be gone from the
             // account, leaving no lock to count.
             b.dispose_scratch_handle = false;
             b.unlock_scratch_handle = false;
         },
         [](const Account& a) { EXPECT_EQ(a.HandlesLocked(), 1); }, "locked 1 time"},
        {"no delete function", [](tiny::Behaviour& b) { b.set_delete_func = false; },
         [](const Account& a) { EXPECT_EQ(a.handles_allocated.size(), 1u); }, "not disposed"},
        {"suite not released", [](tiny::Behaviour& b) { b.release_suite = false; },
         [](const Account& a) {
             ASSERT_EQ(a.suites_acquired.size(), 1u);
             EXPECT_EQ(a.suites_acquired[0].name, kPFParamUtilsSuite);
             EXPECT_EQ(a.suites_acquired[0].count, 1);
         },
         "suite \"PF Param Utils Suite\" version 2"},
        {"release function calls the host", [](tiny::Behaviour& b) { b.release_calls_host = true; },
         [](const Account& a) { EXPECT_EQ(a.violations.size(), 1u); },
         "AcquireSuite called outside any command"},
        {"progress from another thread",
         [](tiny::Behaviour& b) { b.progress_from_other_thread = true; },
         [](const Account& a) { EXPECT_EQ(a.violations.size(), 1u); },
         "from a thread other than the calling thread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The behaviour is global and outlives a round, so it is reset first. The host is then
        // made with a well-behaved effect and the fault switched on afterwards, which confines it
        // to what the frame runs.
        tiny::behaviour = tiny::Behaviour{};
        SimulatedHost host = MakeHost();
        c.misbehave(tiny::behaviour);
        const FrameResult frame = Render(host);
        // The render itself still succeeds: these faults show in the account, not in the result
        // code.
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_FALSE(frame.account.IsClean());
        c.expect(frame.account);
        EXPECT_NE(frame.account.Describe().find(c.described), std::string::npos)
            << frame.account.Describe();
        EXPECT_FALSE(host.SessionAccount().IsClean());
        // The next frame's account starts afresh.
        tiny::behaviour = tiny::Behaviour{};
        // Same host, now with a well-behaved effect. Only the frame's account is expected to be
        // clean again; nothing is claimed here about the session's.
        const FrameResult next = Render(host);
        EXPECT_TRUE(next.account.IsClean()) << next.account.Describe();
    }
}

TEST_F(HostSimAccount, ProgressCallsAreCountedAndThoseFromOtherThreadsNoted) {
    SimulatedHost host = MakeHost();
    tiny::behaviour.progress_from_other_thread = true;
    const FrameResult frame = Render(host);
    EXPECT_EQ(frame.progress_calls, 3 + 1);  // one per output row, one from the other thread
    EXPECT_EQ(frame.foreign_thread_progress_calls, 1);
}

// Misuses of the handle, suite and check-in callbacks, one per command number.
PF_Err Misuse(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
              PF_LayerDef*, void*) {
    PF_UtilCallbacks* utils = in_data->utils;
    // The numbers from 100 up have no enumerators in PF_Cmd, so the switch works on the plain
    // integer.
    switch (A_long(cmd)) {
        case 100: {  // dispose twice
            PF_Handle handle = utils->host_new_handle(8);
            utils->host_dispose_handle(handle);
            utils->host_dispose_handle(handle);
            return PF_Err_NONE;
        }
        case 101: {  // unlock a handle that is not locked, lock one never given out
            PF_Handle handle = utils->host_new_handle(8);
            utils->host_unlock_handle(handle);
            int not_a_handle = 0;
            // The answer to the lock travels back as the result code. The table expects success
            // for 101, which it gets only if the host returned null for this pointer; the unlock
            // above is what the expected text describes.
            const bool refused =
                utils->host_lock_handle(reinterpret_cast<PF_Handle>(&not_a_handle)) == nullptr;
            utils->host_dispose_handle(handle);
            return refused ? PF_Err_NONE : PF_Err_INTERNAL_STRUCT_DAMAGED;
        }
        case 102:  // release a suite never acquired
            // The host's own error code is handed on, which is why the table marks this command as
            // refused.
            return in_data->pica_basicP->ReleaseSuite(kPFChannelSuite1, kPFChannelSuiteVersion1);
        case 103: {  // check in a record that was never checked out
            PF_ParamDef def{};
            return in_data->inter.checkin_param(in_data->effect_ref, &def);
        }
        case 104: {  // a zero-byte handle is real memory
            // Locking must give a non-null pointer even for size 0. This is correct use, so it is
            // run apart from the table, with a clean account expected.
            PF_Handle handle = utils->host_new_handle(0);
            void* p = utils->host_lock_handle(handle);
            utils->host_unlock_handle(handle);
            utils->host_dispose_handle(handle);
            return p != nullptr ? PF_Err_NONE : PF_Err_INTERNAL_STRUCT_DAMAGED;
        }
        case 105: {  // lock a handle already disposed of
            PF_Handle handle = utils->host_new_handle(8);
            utils->host_dispose_handle(handle);
            // Null is the right answer here and is turned into success, so the table does not
            // count this command as refused although the host records a violation.
            return utils->host_lock_handle(handle) == nullptr ? PF_Err_NONE
                                                              : PF_Err_INTERNAL_STRUCT_DAMAGED;
        }
        case 106: {  // dispose of a handle still locked
            PF_Handle handle = utils->host_new_handle(8);
            utils->host_lock_handle(handle);
            // The host records the violation and still lets the handle go: the test expects no
            // allocated handle to remain.
            utils->host_dispose_handle(handle);
            return PF_Err_NONE;
        }
        case 107: {  // a message longer than return_msg holds
            // 300 characters and the terminating zero make the 301 bytes named in the expected
            // text, against the 256 of return_msg.
            const std::string long_text(300, 'x');
            utils->ansi.sprintf(out_data->return_msg, "%s", long_text.c_str());
            return PF_Err_NONE;
        }
        case 108:  // a callback no effect of this kind calls
            // The call alone is the violation, so the arguments are left empty.
            utils->blend(in_data->effect_ref, nullptr, nullptr, 0, nullptr);
            return PF_Err_NONE;
        case 109:  // a field of in_data, which is the host's to write
            // The host lends this field filled with 0xA7 bytes, as Inspect checks, so writing 1
            // changes it visibly. The byte offset in the expected text depends on the layout of
            // PF_InData.
            in_data->quality = 1;
            return PF_Err_NONE;
        case 110:  // out_data's name, which the host keeps
            out_data->name[0] = 'x';
            return PF_Err_NONE;
        case 111:  // return_msg written on past its end, into the fields after it
            // The address is built from the whole struct because the run is meant to leave the
            // array: 256 bytes fill return_msg, which the effect may write, and 4 go beyond. The
            // first byte reported is therefore the one just after the array, 356, which puts the
            // array's start at 100.
            std::memset(reinterpret_cast<char*>(out_data) + offsetof(PF_OutData, return_msg), 'x',
                        sizeof out_data->return_msg + 4);
            return PF_Err_NONE;
        case 112:  // the input world in the parameter records, lent for reading
            // params[0] is used unchecked, so the host has to lend this record even for a bare
            // command without images.
            params[0]->u.ld.rowbytes = 1;
            return PF_Err_NONE;
        default:
            return PF_Err_NONE;
    }
}

// What a host lends: the fields an effect has no business reading hold a pattern that is no
// pointer and no count, a handle moves when unlocked, the basic suite's other slots refuse.
PF_Err Inspect(PF_Cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*,
               void*) {
    // Compares byte by byte, so handles, rectangles and numbers can all be checked without using
    // their contents as values.
    const auto unread = [](const void* field, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(field);
        return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0xA7; });
    };
    // The results 1, 2 and 3 tell which stage failed. The first two leave before a handle is
    // allocated, so they add no leftover handle to the account.
    if (!unread(&in_data->quality, sizeof in_data->quality) ||
        !unread(&in_data->global_data, sizeof in_data->global_data) ||
        !unread(&in_data->extent_hint, sizeof in_data->extent_hint) ||
        !unread(&in_data->inter.reserved, sizeof in_data->inter.reserved) ||
        !unread(&out_data->name, sizeof out_data->name) ||
        !unread(&out_data->sequence_data, sizeof out_data->sequence_data)) {
        return 1;
    }
    // These fields are not patterned: an effect that sets no flags and writes no message must come
    // across as having none.
    if (out_data->out_flags != 0 || out_data->return_msg[0] != '\0' || in_data->utils == nullptr) {
        return 2;
    }
    PF_UtilCallbacks* utils = in_data->utils;
    PF_Handle handle = utils->host_new_handle(16);
    auto* first = static_cast<unsigned char*>(utils->host_lock_handle(handle));
    first[0] = 42;
    utils->host_unlock_handle(handle);
    auto* second = static_cast<unsigned char*>(utils->host_lock_handle(handle));
    // The new address shows that a pointer kept past the unlock goes stale, and the 42 shows that
    // the contents moved along. The old pointer is only compared, not read through.
    const bool moved = second != first && second[0] == 42;
    utils->host_unlock_handle(handle);
    utils->host_dispose_handle(handle);
    return moved ? PF_Err_NONE : 3;
}

TEST(HostSimAccountViolations, MisusedCallbacksAreRefusedAndRecorded) {
    struct Case {
        A_long command;
        // Whether the entry returns an error. It does so for 102 and 103, which pass on what the
        // callback returned; elsewhere the violation is recorded while the command succeeds.
        bool refused;
        const char* described;
    };
    const Case cases[] = {
        {100, false, "dispose_handle of an unknown or disposed handle"},
        {101, false, "handle that is not locked"},
        {102, true, "ReleaseSuite of \"PF AE Channel Suite\" version 1, which is not acquired"},
        {103, true, "checkin_param of a parameter that is not checked out"},
        {105, false, "host_lock_handle of an unknown or disposed handle"},
        {106, false, "host_dispose_handle of a handle that is locked"},
        {107, false, "ansi.sprintf of 301 bytes, past the 256 of its buffer"},
        {108, false, "the effect called blend, which it must not call"},
        {109, false, "byte 192 of PF_InData, which it must not write"},
        {110, false, "byte 4 of PF_OutData, which it must not write"},
        {111, false, "byte 356 of PF_OutData, which it must not write"},
        {112, false, "byte 88 of params[0], which it must not write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new host for each row keeps one misuse out of the next row's account.
        SimulatedHost host(EffectModule::FromEntry(Misuse));
        const host_sim::CallResult call = host.Command(static_cast<PF_Cmd>(c.command));
        EXPECT_EQ(call.result != PF_Err_NONE, c.refused);
        ASSERT_FALSE(call.account.violations.empty());
        EXPECT_NE(call.account.Describe().find(c.described), std::string::npos)
            << call.account.Describe();
        // Holds for the misused handles too: a double dispose or a dispose under lock must not
        // leave one listed as allocated.
        EXPECT_TRUE(call.account.handles_allocated.empty());
    }
    SimulatedHost host(EffectModule::FromEntry(Misuse));
    const host_sim::CallResult zero = host.Command(static_cast<PF_Cmd>(104));
    EXPECT_EQ(zero.result, PF_Err_NONE);
    EXPECT_TRUE(zero.account.IsClean()) << zero.account.Describe();
}

TEST(HostSimAccountViolations, TheHostLendsPatternsAndMovesHandles) {
    SimulatedHost host(EffectModule::FromEntry(Inspect));
    // Inspect ignores the command, so which one is sent does not matter.
    const host_sim::CallResult call = host.Command(PF_Cmd_SEQUENCE_SETUP);
    EXPECT_EQ(call.result, PF_Err_NONE);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// Keeps a handle from one call to the next, as an effect may keep sequence data.
PF_Handle g_kept = nullptr;
PF_Err KeepAcrossCalls(PF_Cmd cmd, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                       void*) {
    if (cmd == PF_Cmd_SEQUENCE_SETUP) {
        g_kept = in_data->utils->host_new_handle(32);
    } else if (cmd == PF_Cmd_SEQUENCE_SETDOWN) {
        // Relies on an earlier sequence setup having filled g_kept.
        in_data->utils->host_dispose_handle(g_kept);
    }
    return PF_Err_NONE;
}

// The 32-byte handle shows in the account of the call that allocated it and in the session's.
// Disposing of it in a later call is no violation, and clears it from the session's account.
TEST(HostSimAccountSession, TheSessionAccountSpansCalls) {
    SimulatedHost host(EffectModule::FromEntry(KeepAcrossCalls));
    const host_sim::CallResult setup = host.SequenceSetup();
    EXPECT_EQ(setup.account.handles_allocated.size(), 1u);
    EXPECT_EQ(host.SessionAccount().handles_allocated.size(), 1u);
    const host_sim::CallResult setdown = host.Command(PF_Cmd_SEQUENCE_SETDOWN);
    EXPECT_TRUE(setdown.account.IsClean()) << setdown.account.Describe();
    EXPECT_TRUE(host.SessionAccount().IsClean()) << host.SessionAccount().Describe();
}

}  // namespace
