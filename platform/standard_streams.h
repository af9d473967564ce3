#pragma once
// Raw bytes through standard input and output, for frames piped between programs: binary (no
// line-end translation), and a transfer that waits for the other program can be given up when
// the caller wants to stop.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct StreamTransfer {
    // Bytes moved.
    std::size_t bytes = 0;
    // The transfer was given up because stop() said so.
    bool stopped = false;
    // Why it failed; empty when it did not. A read that ends early without an error met the end
    // of the input.
    std::string error;
};

// Reads up to size bytes: returns once they are read, at the end of the input, on an error, or
// when stop() returns true (asked about every 50 ms while nothing arrives; POSIX only).
StreamTransfer ReadStandardInput(void* data, std::size_t size, const std::function<bool()>& stop);

// Writes the bytes: returns once all are written, on an error (the reading program has gone, for
// one), or when stop() returns true (asked about every 50 ms while the reader takes nothing;
// POSIX only).
StreamTransfer WriteStandardOutput(const void* data, std::size_t size,
                                   const std::function<bool()>& stop);

// Whether the streams lead to a terminal (a console on Windows), where raw bytes do not belong.
bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

}  // namespace platform
