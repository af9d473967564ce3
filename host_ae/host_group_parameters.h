#pragma once
// The host-bound group start and group end: no value, only the enabled state.

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xGroup final : public xGroupBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
};

class xGroupEnd final : public xGroupEndBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
};
