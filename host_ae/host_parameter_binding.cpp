/*
 * Guards the way from a parameter to its host call, so a parameter not yet numbered can be used
 * without effect.
 */
#include "host_ae/host_parameter_binding.h"

#include "host_ae/after_effects_host.h"

void xParameterBaseAE::SetEnabledInHost(bool enabled) const {
    if (host_ != nullptr) {
        host_->SetParameterEnabled(host_index_, enabled);
    }
}

PF_ParamDef* xParameterBaseAE::CallRecord() const {
    // The host is tested first because the later tests go through it; with a count of 3, indices 0
    // to 2 pass.
    if (host_ == nullptr || host_->Params() == nullptr || host_index_ < 0 ||
        host_index_ >= host_->GetHostParameterCount()) {
        return nullptr;
    }
    return host_->Params()[host_index_];
}
