/*
 * Answers each request with nothing, without looking at the arguments.
 */
#include "platform/module_resource.h"

namespace platform {

std::optional<std::vector<unsigned char>> ReadModuleResource(ModuleHandle, const char*, int, int) {
    return std::nullopt;
}

}  // namespace platform
