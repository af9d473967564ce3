#pragma once
// The process's console window. On Windows these are the console calls; on POSIX the "console"
// is the process's standard error.

#include <cstdint>

namespace platform {

struct ConsoleObject;
using ConsoleHandle = ConsoleObject*;

bool AllocateConsole();
bool SetConsoleWindowTitle(const char* title);
// The console's standard output; null when there is none.
ConsoleHandle ConsoleOutput();
bool SetConsoleScreenBufferSize(ConsoleHandle console, std::int16_t columns, std::int16_t lines);
bool WriteToConsole(ConsoleHandle console, const char* text, std::uint32_t length);
void FreeConsole();

}  // namespace platform
