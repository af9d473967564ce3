/*
 * Reads and writes variables of this process's environment, with an empty optional standing for a
 * variable that does not exist.
 */
#include <windows.h>

#include "platform/environment.h"

namespace platform {

std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
    DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            return std::nullopt;
        }
        return std::string();
    }
    std::string value(size, '\0');
    DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), size);
    // The first call counts the terminator, the second does not: "abc" gives size 4, then length
    // 3.
    if (length >= size) {
        return std::nullopt;  // changed under us; treat as absent
    }
    value.resize(length);
    return value;
}

bool WriteEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
    // A null value makes the system call delete the variable.
    return SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr) != FALSE;
}

}  // namespace platform
