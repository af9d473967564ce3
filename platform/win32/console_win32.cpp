/*
 * Puts Win32 console calls behind the program's own handle type and turns their BOOL results into
 * bool. ConsoleOutput supplies the handle that the buffer-size and write functions take.
 */
#include <windows.h>

#include "platform/console.h"

namespace platform {

bool AllocateConsole() {
    return AllocConsole() != FALSE;
}

bool SetConsoleWindowTitle(const char* title) {
    return SetConsoleTitleA(title) != FALSE;
}

ConsoleHandle ConsoleOutput() {
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return reinterpret_cast<ConsoleHandle>(handle);
}

bool SetConsoleScreenBufferSize(ConsoleHandle console, std::int16_t columns, std::int16_t lines) {
    COORD size;
    size.X = columns;
    size.Y = lines;
    // The leading :: reaches the Win32 function, which this function's own name would otherwise
    // hide.
    return ::SetConsoleScreenBufferSize(reinterpret_cast<HANDLE>(console), size) != FALSE;
}

bool WriteToConsole(ConsoleHandle console, const char* text, std::uint32_t length) {
    DWORD written = 0;
    return WriteConsoleA(reinterpret_cast<HANDLE>(console), text, length, &written, nullptr) !=
           FALSE;
}

void FreeConsole() {
    ::FreeConsole();
}

}  // namespace platform
