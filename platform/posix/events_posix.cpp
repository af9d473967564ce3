/*
 * Manual-reset events made of a flag, a mutex and a condition variable. SetEvent raises the flag
 * and wakes the waiters; it stays up, letting later waits through at once, until ResetEvent lowers
 * it.
 */
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "platform/events.h"
#include "platform/last_error.h"

namespace platform {

struct EventObject {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
};

EventHandle CreateManualResetEvent(bool initially_set) {
    auto* event = new (std::nothrow) EventObject;
    if (event == nullptr) {
        SetLastErrorCode(ENOMEM);
        return nullptr;
    }
    event->set = initially_set;
    SetLastErrorCode(0);
    return event;
}

bool SetEvent(EventHandle event) {
    if (event == nullptr) {
        SetLastErrorCode(kInvalidHandleError);
        return false;
    }
    // Notify under the lock: a waiter may close the event as soon as it sees it set.
    std::lock_guard<std::mutex> lock(event->mutex);
    event->set = true;
    event->changed.notify_all();
    return true;
}

bool ResetEvent(EventHandle event) {
    if (event == nullptr) {
        SetLastErrorCode(kInvalidHandleError);
        return false;
    }
    std::lock_guard<std::mutex> lock(event->mutex);
    event->set = false;
    return true;
}

WaitResult WaitForEvent(EventHandle event, std::uint32_t timeout_ms) {
    if (event == nullptr) {
        SetLastErrorCode(kInvalidHandleError);
        return WaitResult::kFailed;
    }
    std::unique_lock<std::mutex> lock(event->mutex);
    // The unlimited wait needs its own branch: taken as a number, 0xFFFFFFFF ms would run out
    // after about 49.7 days.
    if (timeout_ms == kInfinite) {
        event->changed.wait(lock, [&] { return event->set; });
        return WaitResult::kSignaled;
    }
    // The flag is tested before sleeping and after each wake-up, so a spurious wake-up does not
    // count as a signal and a time-out of 0 merely asks for the state.
    bool set = event->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                       [&] { return event->set; });
    return set ? WaitResult::kSignaled : WaitResult::kTimeout;
}

void CloseEvent(EventHandle event) {
    delete event;
}

}  // namespace platform
