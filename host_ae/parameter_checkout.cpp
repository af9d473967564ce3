/*
 * Ties a host checkout to the lifetime of an object: the constructor picks the time and checks the
 * record out, the destructor checks it in. The call's in_data must outlive the object, and a
 * reference from Record() ends with it.
 */
#include "host_ae/parameter_checkout.h"

#include "host_ae/after_effects_host.h"
#include "host_ae/host_parameter_binding.h"
#include "host_ae/host_values.h"

A_long CheckoutTime(const PF_InData& in_data, double frame) {
    const A_long time = host_values::FrameTime(frame, in_data);
    // With a step of 100, frame 2.5 gives 250, while frame -1 gives -100 and falls back to the
    // current time.
    return time < 0 ? in_data.current_time : time;
}

ParameterCheckout::ParameterCheckout(const xParameterBaseAE& parameter,
                                     std::optional<double> frame) {
    const AfterEffectsHost* host = parameter.Host();
    in_data_ = host != nullptr ? host->InData() : nullptr;
    // Leaving here keeps the record zeroed and checked_out_ false, so the destructor does nothing.
    if (in_data_ == nullptr || in_data_->inter.checkout_param == nullptr) {
        return;
    }
    const A_long time =
        frame.has_value() ? CheckoutTime(*in_data_, *frame) : in_data_->current_time;
    const PF_Err error =
        in_data_->inter.checkout_param(in_data_->effect_ref, parameter.HostIndex(), time,
                                       in_data_->time_step, in_data_->time_scale, &record_);
    // Only what the host handed out is given back: a check-in of a record it refused to check
    // out is a misuse of the host.
    checked_out_ = error == PF_Err_NONE;
    if (!checked_out_) {
        // Clears whatever a refused checkout may have written, so that readers see 0.
        record_ = PF_ParamDef{};
    }
}

ParameterCheckout::~ParameterCheckout() {
    if (checked_out_ && in_data_->inter.checkin_param != nullptr) {
        in_data_->inter.checkin_param(in_data_->effect_ref, &record_);
    }
}
