/*
 * Builds static tables of function pointers that an effect calls as it would a real host's: the
 * basic suite, the pixel format suite and the parameter utilities suite. The effect starts from
 * BasicSuite(), asks AcquireSuite for a table by name and version, calls through it and gives it
 * back with ReleaseSuite. The callbacks tie themselves to a running call through its context, take
 * an error to return from NoteCallback if there is one, and leave their traces in the session's
 * records or in ledgers. Frames may run concurrently, so the shared records are appended to under
 * records_lock.
 */
#include "host_sim/host_suites.h"

#include <cstring>
#include <optional>
#include <string>

#include "host_sim/call_context.h"
#include "host_sim/channel_suite.h"
#include "host_sim/forbidden_slot.h"
#include "host_sim/host_session.h"

namespace host_sim {

namespace {

// ---- "PF Pixel Format Suite" 1 --------------------------------------------------------------

void RecordPixelFormatCall(CallContext& context, PixelFormatCall call) {
    // The lock lasts until the function returns, so two frames cannot grow the vector at once.
    // Entries end up in the order in which the lock was taken, and SupportedPixelFormats() replays
    // them in that order.
    platform::CriticalSectionLock hold(context.session.records_lock);
    context.session.records.pixel_format_calls.push_back(call);
}

PF_Err ClearSupportedPixelFormats(PF_ProgPtr effect_ref) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "ClearSupportedPixelFormats");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // An error from NoteCallback is returned before anything is recorded, so a clear that
        // fails this way leaves the formats added earlier standing in SupportedPixelFormats().
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kClearSupportedPixelFormats)) {
            return *failing;
        }
        RecordPixelFormatCall(*context, PixelFormatCall{PixelFormatCall::Kind::kClear, {}});
        return PF_Err_NONE;
    });
}

PF_Err AddSupportedPixelFormat(PF_ProgPtr effect_ref, PrPixelFormat format) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "AddSupportedPixelFormat");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kAddSupportedPixelFormat)) {
            return *failing;
        }
        // Adds are logged as they come, duplicates included: clear, add A, add B, add A is
        // replayed as A, B, A.
        RecordPixelFormatCall(*context, PixelFormatCall{PixelFormatCall::Kind::kAdd, format});
        return PF_Err_NONE;
    });
}

// With no effect_ref to go by, this relies on CurrentContext() and copes with there being none:
// the configured answer is then skipped and the world's own format is given. On failure *format
// keeps its old value.
PF_Err GetPixelFormat(PF_EffectWorld* world, PrPixelFormat* format) {
    return GuardCallback([&]() -> PF_Err {
        if (const std::optional<PF_Err> failing =
                NoteCallback(CurrentContext(), HostCallback::kGetPixelFormat)) {
            return *failing;
        }
        if (world == nullptr || format == nullptr) {
            RecordViolation(CurrentTargets(), "GetPixelFormat with a null world or result");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        PixelFormat pixel_format{};
        // The tag is checked before the configured answer is considered, so a world whose tag is
        // not recognised is refused even when reported_pixel_format is set.
        if (!PixelFormatFromTag(world->reserved0, &pixel_format)) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        CallContext* context = CurrentContext();
        if (context != nullptr && context->session.config.reported_pixel_format.has_value()) {
            *format = *context->session.config.reported_pixel_format;
            return PF_Err_NONE;
        }
        const PrPixelFormat code = PremierePixelFormatCode(pixel_format);
        // A value-initialised code means the format has no Premiere Pro counterpart. It becomes an
        // error so that the effect does not take it for a real format.
        if (code == PrPixelFormat{}) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        *format = code;
        return PF_Err_NONE;
    });
}

PF_PixelFormatSuite1 MakePixelFormatSuite() {
    // Value-initialising starts the slots at null. A slot that gets no assignment below would stay
    // null and crash an effect that calls it, so a member added to the suite needs a line here.
    PF_PixelFormatSuite1 suite{};
    suite.AddSupportedPixelFormat = AddSupportedPixelFormat;
    suite.ClearSupportedPixelFormats = ClearSupportedPixelFormats;
    // The slot is passed in as well as assigned, and the result has to convert to that slot's
    // function type, so a mismatch fails to compile.
    suite.NewWorldOfPixelFormat =
        ForbiddenSlot<"NewWorldOfPixelFormat">(suite.NewWorldOfPixelFormat);
    suite.DisposeWorld = ForbiddenSlot<"DisposeWorld">(suite.DisposeWorld);
    suite.GetPixelFormat = GetPixelFormat;
    suite.GetBlackForPixelFormat =
        ForbiddenSlot<"GetBlackForPixelFormat">(suite.GetBlackForPixelFormat);
    suite.GetWhiteForPixelFormat =
        ForbiddenSlot<"GetWhiteForPixelFormat">(suite.GetWhiteForPixelFormat);
    suite.ConvertColorToPixelFormattedData =
        ForbiddenSlot<"ConvertColorToPixelFormattedData">(suite.ConvertColorToPixelFormattedData);
    return suite;
}

const PF_PixelFormatSuite1 kPixelFormatSuite = MakePixelFormatSuite();

// ---- "PF Param Utils Suite" 2 ---------------------------------------------------------------

PF_Err UpdateParamUI(PF_ProgPtr effect_ref, PF_ParamIndex index, const PF_ParamDef* param) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "PF_UpdateParamUI");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kUpdateParamUI)) {
            return *failing;
        }
        // Valid indexes run from 1 to Count() inclusive; index 0 is refused. With a Count() of 5,
        // indexes 1 and 5 pass while 0 and 6 are booked as violations and leave no update record.
        if (param == nullptr || index < 1 || index > context->values.Store().Count()) {
            context->ledger->AddViolation(
                "PF_UpdateParamUI with a null record or an unknown index");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        platform::CriticalSectionLock hold(context->session.records_lock);
        // The record is copied by value, so tests can read it after the effect has reused or
        // dropped its own. The copy is shallow: pointers inside it still refer to the effect's
        // data.
        context->session.records.param_ui_updates.push_back(ParamUiUpdate{index, *param});
        return PF_Err_NONE;
    });
}

PF_ParamUtilsSuite1 MakeParamUtilsSuite() {
    PF_ParamUtilsSuite1 suite{};
    suite.PF_UpdateParamUI = UpdateParamUI;
    suite.PF_GetCurrentStateObsolete =
        ForbiddenSlot<"PF_GetCurrentStateObsolete">(suite.PF_GetCurrentStateObsolete);
    suite.PF_HasParamChangedObsolete =
        ForbiddenSlot<"PF_HasParamChangedObsolete">(suite.PF_HasParamChangedObsolete);
    suite.PF_HaveInputsChangedOverTimeSpanObsolete =
        ForbiddenSlot<"PF_HaveInputsChangedOverTimeSpanObsolete">(
            suite.PF_HaveInputsChangedOverTimeSpanObsolete);
    suite.PF_IsIdenticalCheckout =
        ForbiddenSlot<"PF_IsIdenticalCheckout">(suite.PF_IsIdenticalCheckout);
    suite.PF_FindKeyframeTime = ForbiddenSlot<"PF_FindKeyframeTime">(suite.PF_FindKeyframeTime);
    suite.PF_GetKeyframeCount = ForbiddenSlot<"PF_GetKeyframeCount">(suite.PF_GetKeyframeCount);
    suite.PF_CheckoutKeyframe = ForbiddenSlot<"PF_CheckoutKeyframe">(suite.PF_CheckoutKeyframe);
    suite.PF_CheckinKeyframe = ForbiddenSlot<"PF_CheckinKeyframe">(suite.PF_CheckinKeyframe);
    suite.PF_KeyIndexToTime = ForbiddenSlot<"PF_KeyIndexToTime">(suite.PF_KeyIndexToTime);
    return suite;
}

const PF_ParamUtilsSuite1 kParamUtilsSuite = MakeParamUtilsSuite();

// ---- the basic suite ------------------------------------------------------------------------

const void* OfferedSuite(const CallContext* context, const std::string& name, A_long version) {
    // Configured absences are looked up first and by name alone, so they hide a suite in whatever
    // version is asked for.
    if (context != nullptr && context->session.faults.missing_suites.count(name) != 0) {
        return nullptr;
    }
    if (name == kPFPixelFormatSuite && version == kPFPixelFormatSuiteVersion1) {
        // Without a context there is no dialect to consult and the suite is offered. With one, a
        // dialect other than Premiere Pro gets the same null as for an unknown name.
        const bool premiere =
            context == nullptr || context->session.config.dialect == HostDialect::kPremierePro;
        return premiere ? &kPixelFormatSuite : nullptr;
    }
    if (name == kPFParamUtilsSuite && version == kPFParamUtilsSuiteVersion1) {
        return &kParamUtilsSuite;
    }
    if (name == kPFChannelSuite1 && version == kPFChannelSuiteVersion1) {
        return ChannelSuite();
    }
    return nullptr;
}

// The result is nulled first and filled last, so a caller that ignores the error code finds null
// after a refusal, an injected error or an exception during the booking.
SPErr AcquireSuite(const char* name, std::int32_t version, const void** suite) {
    try {
        if (suite != nullptr) {
            *suite = nullptr;
        }
        if (const std::optional<PF_Err> failing =
                NoteCallback(CurrentContext(), HostCallback::kAcquireSuite)) {
            return *failing;
        }
        // This has to come before OfferedSuite, which builds a std::string from the name; doing
        // that from null is undefined.
        if (name == nullptr || suite == nullptr) {
            RecordViolation(CurrentTargets(), "AcquireSuite with a null name or result");
            return kSuiteNotFoundError;
        }
        CallContext* context = CurrentContext();
        const LedgerTargets targets = CurrentTargets();
        const void* offered = OfferedSuite(context, name, version);
        if (context != nullptr) {
            // Refused requests are logged too, with granted false. The inner block releases the
            // lock before the ledgers are touched.
            platform::CriticalSectionLock hold(context->session.records_lock);
            context->session.records.suite_requests.push_back(
                SuiteRequest{name, version, offered != nullptr});
        }
        if (offered == nullptr) {
            return kSuiteNotFoundError;
        }
        // A granted suite is booked in the ledger of the current call, if there is one, and in the
        // session's ledger, or the unattributed one when there is no session. ReleaseSuite has to
        // undo both.
        if (targets.call != nullptr) {
            targets.call->AddSuite(name, version);
        }
        (targets.session != nullptr ? targets.session : UnattributedLedger())
            ->AddSuite(name, version);
        *suite = offered;
        return 0;
    } catch (...) {
        // The effect calls through a plain function pointer and cannot be expected to handle C++
        // exceptions, so they end here as an ordinary refusal.
        return kSuiteNotFoundError;
    }
}

SPErr ReleaseSuite(const char* name, std::int32_t version) {
    try {
        // Unlike in AcquireSuite, an error from NoteCallback does not end the call. The suite is
        // still taken off the ledgers and the error is returned last, unless the release itself is
        // invalid, which takes precedence.
        const std::optional<PF_Err> failing =
            NoteCallback(CurrentContext(), HostCallback::kReleaseSuite);
        const LedgerTargets targets = CurrentTargets();
        if (name == nullptr) {
            RecordViolation(targets, "ReleaseSuite with a null name");
            return kSuiteNotFoundError;
        }
        const std::shared_ptr<Ledger> holder =
            targets.session != nullptr ? targets.session : UnattributedLedger();
        // The longer-lived ledger decides whether a release is valid, since a suite may be
        // acquired in one call and released in a later one.
        if (!holder->RemoveSuite(name, version)) {
            RecordViolation(targets, "ReleaseSuite of \"" + std::string(name) + "\" version " +
                                         std::to_string(version) + ", which is not acquired");
            return kSuiteNotFoundError;
        }
        // Acquired in an earlier call: that call's account showed it as left behind.
        if (targets.call != nullptr) {
            // The result is ignored because the suite may be missing from this call's ledger
            // without that being a violation.
            targets.call->RemoveSuite(name, version);
        }
        return failing.value_or(0);
    } catch (...) {
        return kSuiteNotFoundError;
    }
}

SPBasicSuite MakeBasicSuite() {
    SPBasicSuite suite{};
    suite.AcquireSuite = AcquireSuite;
    suite.ReleaseSuite = ReleaseSuite;
    suite.IsEqual = ForbiddenSlot<"IsEqual">(suite.IsEqual);
    suite.AllocateBlock = ForbiddenSlot<"AllocateBlock">(suite.AllocateBlock);
    suite.FreeBlock = ForbiddenSlot<"FreeBlock">(suite.FreeBlock);
    suite.ReallocateBlock = ForbiddenSlot<"ReallocateBlock">(suite.ReallocateBlock);
    suite.Undefined = ForbiddenSlot<"Undefined">(suite.Undefined);
    return suite;
}

// The hosts hand the basic suite out as a pointer to a record the effect only reads.
SPBasicSuite kBasicSuite = MakeBasicSuite();

}  // namespace

// The same static table is returned on each call, so the pointer stays valid while the program
// runs and callers must not free it.
SPBasicSuite* BasicSuite() {
    return &kBasicSuite;
}

}  // namespace host_sim
