#pragma once
// Where the tool finds the effect module when --module does not say: beside its own executable,
// where the build puts both.

#include <string>

namespace chromasift_cli {

// The module file's name on this system.
inline constexpr const char* kModuleFileName = "VT_Chromasift.so";

std::string DefaultModulePath();

}  // namespace chromasift_cli
