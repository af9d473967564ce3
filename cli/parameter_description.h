#pragma once
// Registered parameters in words, for `params` and for the help of their options: the kind, the
// default, the slider range and the valid range, as the module registered them.

#include <string>

#include "host_ae/ae_interface.h"

namespace chromasift_cli {

// "float slider", "angle", "popup", ...
std::string KindText(const PF_ParamDef& def);
// "0", "selected footage (1)", "none", "off"; empty for groups.
std::string DefaultText(const PF_ParamDef& def);
// "0 to 255"; empty where the kind has none.
std::string SliderRangeText(const PF_ParamDef& def);
// "-1 to 1", "any", "0 and up", "1 to 2 (entry number)"; empty where the kind has none.
std::string ValidRangeText(const PF_ParamDef& def);

}  // namespace chromasift_cli
