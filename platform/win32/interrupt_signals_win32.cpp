#include <windows.h>

#include <atomic>

#include "platform/interrupt_signals.h"

namespace platform {

namespace {

// The exit status of the first request; the console calls the handler on a thread of its own.
std::atomic<int> g_status{0};

BOOL WINAPI RecordControlEvent(DWORD event) {
    int none = 0;
    switch (event) {
        case CTRL_C_EVENT:
            g_status.compare_exchange_strong(none, 130);
            return TRUE;
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            g_status.compare_exchange_strong(none, 143);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void CatchInterruptSignals() {
    SetConsoleCtrlHandler(RecordControlEvent, TRUE);
}

int InterruptExitStatus() {
    return g_status.load();
}

const char* InterruptSignalName() {
    switch (g_status.load()) {
        case 0:
            return "";
        case 130:
            return "Ctrl-C";
        default:
            return "Ctrl-Break";
    }
}

}  // namespace platform
