/*
 * Reads, sets and removes variables of this process's environment.
 */
#include <stdlib.h>

#include "platform/environment.h"

namespace platform {

std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
    const char* value = getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool WriteEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
    // No value removes the variable, whereas an empty string keeps it set but empty; the 1
    // overwrites an existing value.
    if (value) {
        return setenv(name.c_str(), value->c_str(), 1) == 0;
    }
    return unsetenv(name.c_str()) == 0;
}

}  // namespace platform
