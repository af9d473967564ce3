#pragma once
// Process environment variables.

#include <optional>
#include <string>

namespace platform {

// The variable's value, or nothing when it is not set.
std::optional<std::string> ReadEnvironmentVariable(const std::string& name);

// Sets the variable, or removes it when value is empty (std::nullopt). False on failure.
bool WriteEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

}  // namespace platform
