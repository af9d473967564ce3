/*
 * Reads and writes the calling thread's Win32 last-error value, which later system calls may
 * overwrite.
 */
#include <windows.h>

#include "platform/last_error.h"

namespace platform {

std::uint32_t LastErrorCode() {
    return GetLastError();
}

void SetLastErrorCode(std::uint32_t code) {
    SetLastError(code);
}

static_assert(kInvalidHandleError == ERROR_INVALID_HANDLE);

}  // namespace platform
