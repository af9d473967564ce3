/*
 * Converts the host's 16.16 value to degrees from a record checked out only until the return
 * expression ends.
 */
#include "host_ae/host_angle_parameter.h"

#include "host_ae/parameter_checkout.h"

namespace {

double Degrees(const PF_ParamDef& record) {
    // Dividing as double keeps the fraction: 2949120 gives 45.0 and 32768 gives 0.5.
    return static_cast<double>(record.u.ad.value) / 65536.0;
}

}  // namespace

double xAngle::GetValue() const {
    return Degrees(ParameterCheckout(*this, std::nullopt).Record());
}

double xAngle::GetValueAt(double frame) const {
    return Degrees(ParameterCheckout(*this, frame).Record());
}
