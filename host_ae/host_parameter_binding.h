#pragma once
// The host binding of one parameter object: the effect object of the current host call and the
// parameter's position in the host's parameter array, both given by the numbering at the start
// of every call. Not polymorphic: it is found from an xParameterBase by dynamic cast on the
// complete object, which works because every host-bound class derives from both.

#include <cstdint>

#include "host_ae/ae_interface.h"

class AfterEffectsHost;

class xParameterBaseAE {
public:
    xParameterBaseAE(const xParameterBaseAE&) = delete;
    xParameterBaseAE& operator=(const xParameterBaseAE&) = delete;

    AfterEffectsHost* Host() const { return host_; }
    std::int32_t HostIndex() const { return host_index_; }
    void SetHost(AfterEffectsHost* host) { host_ = host; }
    void SetHostIndex(std::int32_t index) { host_index_ = index; }

protected:
    xParameterBaseAE() = default;
    // Parameter objects are members of their owner and never destroyed through this class.
    ~xParameterBaseAE() = default;

    // SetEnabled of every host-bound class: through the host's SetParameterEnabled.
    void SetEnabledInHost(bool enabled) const;
    // The call's record of this parameter (params[host index]); null before the numbering, in a
    // call without parameter records, or for an index outside the host's slots.
    PF_ParamDef* CallRecord() const;

private:
    AfterEffectsHost* host_ = nullptr;
    std::int32_t host_index_ = 0;
};
