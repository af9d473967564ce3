#pragma once
// The host-bound angle: the host keeps degrees in 16.16 fixed point.

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xAngle final : public xAngleBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
    double GetValue() const override;
    double GetValueAt(double frame) const override;
};
