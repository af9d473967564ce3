/*
 * Moves bytes through the process's standard input and output and tells whether each is a console.
 * Both transfers loop until the requested size is reached or a call ends them early, adding to
 * transfer.bytes, so an early return still reports the bytes that did pass. An error text is set
 * for failures but not for a normal end of input.
 */
#include <windows.h>

#include "platform/standard_streams.h"

namespace platform {

namespace {

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    HANDLE handle = GetStdHandle(which);
    // GetConsoleMode fails for a file or a pipe, so its success marks a console.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Transfers move at most this much per call, which takes a DWORD.
constexpr std::size_t kChunk = std::size_t(1) << 30;

}  // namespace

// The handles are binary already (no C runtime translation); a blocked call cannot be given up.
StreamTransfer ReadStandardInput(void* data, std::size_t size, const std::function<bool()>&) {
    StreamTransfer transfer;
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    auto* bytes = static_cast<unsigned char*>(data);
    while (transfer.bytes < size) {
        // A request of 2.5 GiB becomes calls of 1, 1 and 0.5 GiB if each is met in full.
        const std::size_t want = size - transfer.bytes < kChunk ? size - transfer.bytes : kChunk;
        DWORD got = 0;
        if (!ReadFile(handle, bytes + transfer.bytes, DWORD(want), &got, nullptr)) {
            const DWORD error = GetLastError();
            // A writer that has closed its end of the pipe is a normal end of input, so no error
            // is set.
            if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) {
                transfer.error = "ReadFile failed with error " + std::to_string(error);
            }
            return transfer;
        }
        // A successful read of no bytes is the end of a file.
        if (got == 0) {
            return transfer;
        }
        transfer.bytes += got;
    }
    return transfer;
}

StreamTransfer WriteStandardOutput(const void* data, std::size_t size,
                                   const std::function<bool()>&) {
    StreamTransfer transfer;
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (transfer.bytes < size) {
        const std::size_t want = size - transfer.bytes < kChunk ? size - transfer.bytes : kChunk;
        DWORD put = 0;
        if (!WriteFile(handle, bytes + transfer.bytes, DWORD(want), &put, nullptr)) {
            const DWORD error = GetLastError();
            transfer.error = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE
                                 ? std::string("the program reading it has closed the pipe")
                                 : "WriteFile failed with error " + std::to_string(error);
            return transfer;
        }
        transfer.bytes += put;
    }
    return transfer;
}

bool StandardInputIsTerminal() {
    return IsConsole(STD_INPUT_HANDLE);
}

bool StandardOutputIsTerminal() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

}  // namespace platform
