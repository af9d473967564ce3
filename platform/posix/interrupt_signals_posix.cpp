#include <signal.h>

#include <atomic>

#include "platform/interrupt_signals.h"

namespace platform {

namespace {

// A handler may touch nothing but lock-free atomics.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RecordSignal(int signal_number) {
    int none = 0;
    g_signal.compare_exchange_strong(none, signal_number);
}

}  // namespace

void CatchInterruptSignals() {
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes resume: the program stops where it polls for the request.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int InterruptExitStatus() {
    const int signal_number = g_signal.load();
    return signal_number == 0 ? 0 : 128 + signal_number;
}

const char* InterruptSignalName() {
    switch (g_signal.load()) {
        case 0:
            return "";
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace platform
