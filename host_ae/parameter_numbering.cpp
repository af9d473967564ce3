// The numbering of the parameter list with host indices, a step of every host call.

#include "host_ae/after_effects_host.h"
#include "host_ae/host_parameters.h"

std::int32_t AfterEffectsHost::NumberParameters() {
    // Host index 0 is the effect's input layer, which no list entry stands for.
    std::int32_t next = 1;
    for (xParameterBase* parameter : GetParameterList()) {
        auto* binding = dynamic_cast<xParameterBaseAE*>(parameter);
        if (binding == nullptr) {
            continue;
        }
        binding->SetHost(this);
        if (parameter->GetDefinition().internal) {
            continue;
        }
        binding->SetHostIndex(next++);
        if (auto* color = dynamic_cast<xRGBA*>(parameter);
            color != nullptr && color->Definition().alpha_id > 0) {
            color->SetAlphaHostIndex(next++);
        }
    }
    return next;
}
