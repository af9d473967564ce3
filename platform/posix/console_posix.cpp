/*
 * Sends console text to standard error; allocating, titling and freeing a console do nothing here.
 */
#include <unistd.h>

#include "platform/console.h"

namespace platform {

// The POSIX "console" is standard error; the handle only has to be distinct from null.
static ConsoleObject* StandardError() {
    // Only the address of this byte matters: it is a unique non-null handle and is never read
    // through.
    static char marker;
    return reinterpret_cast<ConsoleObject*>(&marker);
}

bool AllocateConsole() {
    return true;
}

bool SetConsoleWindowTitle(const char*) {
    return true;
}

ConsoleHandle ConsoleOutput() {
    return StandardError();
}

bool SetConsoleScreenBufferSize(ConsoleHandle console, std::int16_t, std::int16_t) {
    return console != nullptr;
}

bool WriteToConsole(ConsoleHandle console, const char* text, std::uint32_t length) {
    if (console == nullptr) {
        return false;
    }
    // write may take only part of the text, so the loop goes on from the first byte not yet
    // written.
    while (length > 0) {
        ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0) {
            return false;
        }
        text += written;
        length -= static_cast<std::uint32_t>(written);
    }
    return true;
}

void FreeConsole() {}

}  // namespace platform
