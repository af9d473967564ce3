#include "diagnostics/home_directory.h"

#include "platform/environment.h"

std::string HomeDirectory() {
    std::optional<std::string> home = platform::ReadEnvironmentVariable("HOME");
    if (!home) {
        home = platform::ReadEnvironmentVariable("HOMEPATH");
    }
    if (!home) {
        return std::string();
    }
    // The drive goes in front of HOME too: on Windows HOME, when set, is usually drive-relative.
    std::string drive = platform::ReadEnvironmentVariable("HOMEDRIVE").value_or(std::string());
    return drive + *home + "/";
}
