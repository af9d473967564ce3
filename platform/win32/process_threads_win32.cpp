#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "platform/process_threads.h"

namespace platform {

std::vector<ThreadId> ProcessThreadIds() {
    std::vector<ThreadId> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    const DWORD process = GetCurrentProcessId();
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // The snapshot holds the threads of every process.
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process) {
            ids.push_back(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

}  // namespace platform
