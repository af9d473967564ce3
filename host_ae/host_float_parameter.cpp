/*
 * Values are read through a short checkout, while the slider limits and all changes use the
 * parameter record of the current host call. Without that record the limits read as 0 and the
 * setters do nothing.
 */
#include "host_ae/host_float_parameter.h"

#include "host_ae/after_effects_host.h"
#include "host_ae/basic_suite.h"
#include "host_ae/parameter_checkout.h"
#include "host_ae/registration_values.h"
#include "host_ae/suite_cache.h"

double xFloat::GetValue() const {
    return ParameterCheckout(*this, std::nullopt).Record().u.fs_d.value;
}

double xFloat::GetValueAt(double frame) const {
    return ParameterCheckout(*this, frame).Record().u.fs_d.value;
}

double xFloat::GetSliderMin() const {
    const PF_ParamDef* record = CallRecord();
    return record != nullptr ? static_cast<double>(record->u.fs_d.slider_min) : 0.0;
}

double xFloat::GetSliderMax() const {
    const PF_ParamDef* record = CallRecord();
    return record != nullptr ? static_cast<double>(record->u.fs_d.slider_max) : 0.0;
}

void xFloat::SetValue(double value) {
    PF_ParamDef* record = CallRecord();
    if (record == nullptr) {
        return;
    }
    record->u.fs_d.value = value;
    // The flag tells the host that the value was changed; it is added with OR so that flags
    // already set survive.
    record->uu.change_flags |= PF_ChangeFlag_CHANGED_VALUE;
}

void xFloat::SetSliderRange(double minimum, double maximum) {
    PF_ParamDef* record = CallRecord();
    if (record == nullptr) {
        return;
    }
    record->u.fs_d.slider_min = registration_values::ToSinglePrecision(minimum);
    record->u.fs_d.slider_max = registration_values::ToSinglePrecision(maximum);
    // The definition keeps the doubles as given, while the record holds them rounded to single
    // precision.
    Definition().slider_min = minimum;
    Definition().slider_max = maximum;
    // Comes last so that the redraw shows the new limits. Host() cannot be null here, because
    // CallRecord gives no record without a host.
    SuiteCache suites(LoadBasicSuite());
    suites.ParamUtilsSuite()->PF_UpdateParamUI(Host()->InData()->effect_ref, HostIndex(), record);
}
