#pragma once
// The host-bound layer parameter. Its pixels reach a render through the render path's layer
// image map, not through this object, so GetLayer gives an empty buffer without asking the host.

#include "host_ae/host_parameter_binding.h"
#include "params/typed_parameter_bases.h"

class xLayer final : public xLayerBase, public xParameterBaseAE {
public:
    void SetEnabled(bool enabled) override { SetEnabledInHost(enabled); }
    ImageBuffer GetLayer() const override { return ImageBuffer{}; }
    ImageBuffer GetLayerAt(double) const override { return ImageBuffer{}; }
    // Whether a layer with pixels is chosen; hosts older than effect API 12.5 are not asked and
    // answer false.
    bool IsLayerSet() const override;
};
