#pragma once
// A value typed for a registered parameter, checked against what the parameter registered and
// stored the way the host stores it: a float slider takes a finite number in its valid range, an
// integer slider a whole number, an angle degrees, a popup an entry name (in option form,
// "selection-only", or as registered) or its entry number, a checkbox on/off.

#include <string>

#include "host_ae/ae_interface.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

// Throws CliError naming the option when the text is not a value of the parameter's kind or
// lies outside its valid range. Layer parameters take files and are not set here.
void ApplyParameterText(host_sim::ParameterValues& values, PF_ParamIndex index,
                        const std::string& option, const std::string& text);

// The entry number of a popup's entry, matched as ApplyParameterText matches it; 0 for none.
A_long PopupEntryNumber(const host_sim::ParameterStore& store, PF_ParamIndex index,
                        const std::string& text);

}  // namespace chromasift_cli
