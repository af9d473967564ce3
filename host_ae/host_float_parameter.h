#pragma once
// The host-bound float slider: values are read by checkout, the slider range and value are
// changed in the call's parameter record.

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xFloat final : public xFloatBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
    double GetValue() const override;
    double GetValueAt(double frame) const override;
    // From the call's record, widened from single precision; 0 without a record.
    double GetSliderMin() const override;
    double GetSliderMax() const override;
    // Into the call's record, marked as changed.
    void SetValue(double value) override;
    // Into the call's record (single precision) and the definition, then has the host redraw
    // the control; SuiteFailure when "PF Param Utils Suite" cannot be had.
    void SetSliderRange(double minimum, double maximum) override;
};
