#include <windows.h>

#include "platform/terminal.h"

namespace platform {

bool StandardErrorIsTerminal() {
    // GetConsoleMode succeeds only for a console handle: a redirected stream is a file or a pipe.
    DWORD mode = 0;
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace platform
