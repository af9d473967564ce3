/*
 * Reads the entry number through a temporary checkout; a failed one gives 0, which is below the
 * first entry.
 */
#include "host_ae/host_choice_parameter.h"

#include "host_ae/parameter_checkout.h"

std::int32_t xChoice::GetValue() const {
    return ParameterCheckout(*this, std::nullopt).Record().u.pd.value;
}

std::int32_t xChoice::GetValueAt(double frame) const {
    return ParameterCheckout(*this, frame).Record().u.pd.value;
}
