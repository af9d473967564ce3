#pragma once
// Requests to stop from outside (Ctrl-C, `kill`): a tool that catches them stops at a tidy point
// (finished files kept, nothing half-written) instead of dying mid-write. Catching only records
// the request; the program asks for it where it can stop.

namespace platform {

// Installs the handlers: SIGINT and SIGTERM on POSIX (a write into a closed pipe then fails with
// an error instead of ending the process), Ctrl-C, Ctrl-Break and closing the console on Windows.
void CatchInterruptSignals();

// 0 while no request arrived; else the exit status a shell reports for the first one: 130 for an
// interrupt (SIGINT, Ctrl-C), 143 for a termination request (SIGTERM, Ctrl-Break, closing).
int InterruptExitStatus();

// The first request as a person knows it ("SIGINT", "SIGTERM"; "Ctrl-C", "Ctrl-Break" on
// Windows), or "" while none arrived.
const char* InterruptSignalName();

}  // namespace platform
