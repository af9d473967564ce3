// The parameter commands of a host call: the enabled state of a control, the notice of a user's
// change, and the redraw of the effect's controls.

#include "host_ae/after_effects_host.h"
#include "host_ae/basic_suite.h"
#include "host_ae/host_parameter_binding.h"
#include "host_ae/suite_cache.h"
#include "params/parameter_base.h"

void AfterEffectsHost::SetParameterEnabled(std::int32_t index, bool enabled) {
    if (params_ == nullptr || index < 0 || index >= host_parameter_count_) {
        return;
    }
    PF_ParamDef* param = params_[index];
    if (param == nullptr) {
        return;
    }
    if (enabled) {
        param->ui_flags &= ~PF_PUI_DISABLED;
    } else {
        param->ui_flags |= PF_PUI_DISABLED;
    }
    // Premiere Pro redraws a changed flag by itself, except for layer parameters.
    if (IsPremiere() && param->param_type != PF_Param_LAYER) {
        return;
    }
    SuiteCache suites(LoadBasicSuite());
    suites.ParamUtilsSuite()->PF_UpdateParamUI(in_data_->effect_ref, index, param);
}

PF_Err AfterEffectsHost::UserChangedParam(PF_InData* in_data, PF_OutData*, PF_ParamDef*[],
                                          PF_LayerDef*, void* extra) {
    if (in_data->pica_basicP == nullptr || extra == nullptr) {
        return SuccessCode();
    }
    const PF_ParamIndex changed = static_cast<const PF_UserChangedParamExtra*>(extra)->param_index;
    for (xParameterBase* parameter : GetParameterList()) {
        const auto* binding = dynamic_cast<const xParameterBaseAE*>(parameter);
        if (binding != nullptr && binding->HostIndex() == changed) {
            ParameterChanged(parameter->GetDefinition().key);
            break;
        }
    }
    return SuccessCode();
}

PF_Err AfterEffectsHost::UpdateParamsUI(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                                        void*) {
    UpdateParameterUI();
    return SuccessCode();
}
