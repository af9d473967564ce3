/*
 * Builds the table of function pointers through which an effect checks parameters out and in,
 * registers them and reports progress. The four working callbacks first resolve effect_ref to a
 * CallContext and give up with PF_Err_BAD_CALLBACK_PARAM when there is none. They then report
 * themselves to NoteCallback, which may hand back an error to return in place of success. A
 * checkout is booked in the ledger of the call and in that of the session, and the matching
 * check-in removes it from both.
 */
#include "host_sim/interact_callbacks.h"

#include <optional>
#include <string>

#include "host_sim/call_context.h"
#include "host_sim/forbidden_slot.h"
#include "host_sim/host_session.h"

namespace host_sim {

namespace {

// Without an input image the union stays zeroed, so the effect receives a layer record whose data
// pointer is null.
PF_ParamDef InputLayer(const CallContext& context) {
    PF_ParamDef def{};
    def.param_type = PF_Param_LAYER;
    if (context.input != nullptr) {
        def.u.ld = context.input->Layer();
    }
    return def;
}

PF_Err CheckoutParam(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_ParamDef* param) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkout_param");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // The outcome is collected in result instead of returned early, so that failed checkouts
        // also reach the report at the end.
        PF_Err result = PF_Err_NONE;
        // Filled locally and copied out on success, so a failed checkout leaves the effect's
        // record untouched.
        PF_ParamDef filled{};
        const ParameterStore& store = context->values.Store();
        auto fault = context->session.faults.param_checkout.find(index);
        const std::optional<PF_Err> failing = context->NoteCallback(HostCallback::kCheckoutParam);
        // The order of these tests decides which error wins: a null record first, then the error
        // from NoteCallback, then the session's fault for this index, and last the index range. A
        // fault can therefore be set even for an index that was not registered.
        if (param == nullptr) {
            context->ledger->AddViolation("checkout_param with a null record");
            result = PF_Err_BAD_CALLBACK_PARAM;
        } else if (failing.has_value()) {
            result = *failing;
        } else if (fault != context->session.faults.param_checkout.end()) {
            result = fault->second;
        } else if (index == 0) {
            filled = InputLayer(*context);
        } else if (index > 0 && index <= store.Count()) {
            filled = context->values.Current(index);
            if (filled.param_type == PF_Param_LAYER) {
                const Image* image = context->LayerImage(index);
                // Assigning the image's world overwrites the whole layer, including dephault, so
                // the registered default is saved and put back.
                const A_long default_layer = filled.u.ld.dephault;
                filled.u.ld = image != nullptr ? image->Layer() : WorldWithoutPixels();
                filled.u.ld.dephault = default_layer;
            }
        } else {
            result = PF_Err_BAD_CALLBACK_PARAM;
        }
        // The copy into *param must come before the booking, because AddParamCheckout reads the
        // kind, id and name out of that record.
        if (result == PF_Err_NONE) {
            *param = filled;
            context->ledger->AddParamCheckout(param, index);
            context->session.ledger->AddParamCheckout(param, index);
        }
        // Guards the report's list against callbacks running on other threads. The ledgers have
        // finished with their own locks by now, so the locks are not nested.
        platform::CriticalSectionLock hold(context->lock);
        context->report.param_checkouts.push_back(
            ParamCheckoutCall{index, what_time, time_step, time_scale, result});
        return result;
    });
}

PF_Err CheckinParam(PF_ProgPtr effect_ref, PF_ParamDef* param) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkin_param");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        const std::optional<PF_Err> failing = context->NoteCallback(HostCallback::kCheckinParam);
        if (param == nullptr) {
            context->ledger->AddViolation("checkin_param with a null record");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // The ledger of the call decides whether the check-in is valid. When it holds no match,
        // the session's ledger is left as it was.
        if (!context->ledger->RemoveParamCheckout(param)) {
            RecordViolation(context->Targets(),
                            "checkin_param of a parameter that is not checked out");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        context->session.ledger->RemoveParamCheckout(param);
        // A requested failure is returned after the checkout has been removed, so a check-in that
        // reports an error still ends the checkout.
        return failing.value_or(PF_Err_NONE);
    });
}

PF_Err AddParam(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDef* def) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "add_param");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing = context->NoteCallback(HostCallback::kAddParam)) {
            return *failing;
        }
        // registering points to the store being filled; null means that the current call may not
        // add parameters.
        if (context->registering == nullptr) {
            RecordViolation(context->Targets(), "add_param outside parameter setup");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (def == nullptr || index != -1) {
            RecordViolation(context->Targets(),
                            "add_param with a null record or an index other than -1");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // Counted after the checks above, so rejected calls do not shift the numbering. With
        // fail_add_param = 3, the first two calls register, the third returns the error without
        // adding anything, and a fourth registers again as index 3. Zero turns the fault off.
        const int call = ++context->add_param_calls;
        const HostFaults& faults = context->session.faults;
        if (faults.fail_add_param > 0 && call == faults.fail_add_param) {
            return faults.add_param_error;
        }
        context->registering->Add(*def);
        return PF_Err_NONE;
    });
}

PF_Err Progress(PF_ProgPtr effect_ref, A_long done, A_long total) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "progress");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // Counted before anything can fail, so calls from foreign threads and calls answered with
        // an error are included.
        const int call = ++context->progress_calls;
        // A call from the wrong thread is recorded as a violation but still handled like the
        // others; its return value does not reveal the finding.
        if (platform::CurrentThreadId() != context->calling_thread) {
            ++context->foreign_progress_calls;
            RecordViolation(context->Targets(),
                            "progress(" + std::to_string(done) + ", " + std::to_string(total) +
                                ") from a thread other than the calling thread");
        }
        if (const std::optional<PF_Err> failing = context->NoteCallback(HostCallback::kProgress)) {
            return *failing;
        }
        const HostFaults& faults = context->session.faults;
        // Unlike the add_param fault, this one persists: with progress_fault_from_call = 5, calls
        // 1 to 4 may succeed and the fifth and later ones fail.
        if (faults.progress_fault_from_call > 0 && call >= faults.progress_fault_from_call) {
            return faults.progress_error;
        }
        return PF_Err_NONE;
    });
}

}  // namespace

PF_InteractCallbacks InteractCallbacks() {
    PF_InteractCallbacks inter{};
    inter.checkout_param = CheckoutParam;
    inter.checkin_param = CheckinParam;
    inter.add_param = AddParam;
    // Slots without an implementation here take the function that ForbiddenSlot supplies under the
    // slot's own name.
    inter.abort = ForbiddenSlot<"abort">(inter.abort);
    inter.progress = Progress;
    inter.register_ui = ForbiddenSlot<"register_ui">(inter.register_ui);
    inter.checkout_layer_audio = ForbiddenSlot<"checkout_layer_audio">(inter.checkout_layer_audio);
    inter.checkin_layer_audio = ForbiddenSlot<"checkin_layer_audio">(inter.checkin_layer_audio);
    inter.get_audio_data = ForbiddenSlot<"get_audio_data">(inter.get_audio_data);
    return inter;
}

}  // namespace host_sim
