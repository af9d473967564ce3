#pragma once
// The host-bound popup: the value is the entry number, counted from 1.

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xChoice final : public xChoiceBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
    std::int32_t GetValue() const override;
    std::int32_t GetValueAt(double frame) const override;
};
