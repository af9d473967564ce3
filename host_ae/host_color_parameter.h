#pragma once
// The host-bound colour. A colour whose definition has an alpha id above 0 is registered with a
// separate alpha slider right after it, which takes the next host index.

#include <cstdint>

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xRGBA final : public xRGBABase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }

    std::int32_t AlphaHostIndex() const { return alpha_host_index_; }
    void SetAlphaHostIndex(std::int32_t index) { alpha_host_index_ = index; }

private:
    std::int32_t alpha_host_index_ = 0;
};
