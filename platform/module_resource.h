#pragma once
// Reading a resource that a loaded module carries (Windows modules only: a shared object on
// Linux has none).

#include <optional>
#include <vector>

#include "platform/module_loader.h"

namespace platform {

// The bytes of the resource of the named type, the numeric id and the language (e.g. 1033,
// US English); nothing when the module has no such resource.
std::optional<std::vector<unsigned char>> ReadModuleResource(ModuleHandle module, const char* type,
                                                             int id, int language);

}  // namespace platform
