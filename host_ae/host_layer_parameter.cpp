/*
 * Judges by the pixel pointer of a checked-out record, so a failed checkout also answers false.
 */
#include "host_ae/host_layer_parameter.h"

#include "host_ae/after_effects_host.h"
#include "host_ae/parameter_checkout.h"

bool xLayer::IsLayerSet() const {
    const PF_InData* in_data = Host() != nullptr ? Host()->InData() : nullptr;
    // The minor number counts only for major 12: 12.4 is turned away, 12.5 and 13.0 pass.
    if (in_data == nullptr || in_data->version.major < 12 ||
        (in_data->version.major == 12 && in_data->version.minor < 5)) {
        return false;
    }
    return ParameterCheckout(*this, std::nullopt).Record().u.ld.data != nullptr;
}
