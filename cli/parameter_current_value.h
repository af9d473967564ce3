#pragma once
// What a parameter is set to, read back from the values the host keeps, for pictures that say
// which settings made them: as a number, and in the form its option takes.

#include <optional>
#include <string>

#include "host_ae/ae_interface.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

// The current value of a float slider, slider, angle (degrees), popup (entry number) or
// checkbox (0 or 1); nothing for other kinds and for a name that was not registered.
std::optional<double> CurrentNumber(const host_sim::ParameterValues& values,
                                    const std::string& name);

// Whether parameter `index` (a kind CurrentNumber reads) differs from its registered default.
bool DiffersFromDefault(const host_sim::ParameterValues& values, PF_ParamIndex index);

// The current value as its option takes it back: "30", "345.5", "selection-only", "on". Empty
// for kinds without a typed value.
std::string CurrentOptionValue(const host_sim::ParameterValues& values, PF_ParamIndex index);

}  // namespace chromasift_cli
