/*
 * Wraps Win32 manual-reset events: once set, an event releases its waiters and stays set until
 * ResetEvent. CreateManualResetEvent makes the handle, which is null on failure, and the caller
 * ends its life with CloseEvent.
 */
#include <windows.h>

#include "platform/events.h"

namespace platform {

static HANDLE Native(EventHandle event) {
    return reinterpret_cast<HANDLE>(event);
}

EventHandle CreateManualResetEvent(bool initially_set) {
    return reinterpret_cast<EventHandle>(
        CreateEventA(nullptr, TRUE, initially_set ? TRUE : FALSE, nullptr));
}

bool SetEvent(EventHandle event) {
    return ::SetEvent(Native(event)) != FALSE;
}

bool ResetEvent(EventHandle event) {
    return ::ResetEvent(Native(event)) != FALSE;
}

WaitResult WaitForEvent(EventHandle event, std::uint32_t timeout_ms) {
    if (event == nullptr) {
        // Sets a code so that a caller reading the last error finds a reason, as after a failed
        // system wait.
        SetLastError(ERROR_INVALID_HANDLE);
        return WaitResult::kFailed;
    }
    switch (WaitForSingleObject(Native(event), timeout_ms)) {
        case WAIT_OBJECT_0:
            return WaitResult::kSignaled;
        case WAIT_TIMEOUT:
            return WaitResult::kTimeout;
        default:
            return WaitResult::kFailed;
    }
}

void CloseEvent(EventHandle event) {
    if (event != nullptr) {
        CloseHandle(Native(event));
    }
}

}  // namespace platform
