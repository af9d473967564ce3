#pragma once
// Manual-reset events: once set, an event stays set, releasing every waiter, until reset.

#include <cstdint>

#include "platform/threads.h"

namespace platform {

struct EventObject;
using EventHandle = EventObject*;

// Creates an unnamed manual-reset event. Returns null on failure. LastErrorCode() afterwards is 0
// when the event was created, else the system's reason.
EventHandle CreateManualResetEvent(bool initially_set);

// Set and Reset return false on failure (a null handle among them), LastErrorCode() says why.
bool SetEvent(EventHandle event);
bool ResetEvent(EventHandle event);

// Waits until the event is set or timeout_ms milliseconds have passed. A null handle fails.
WaitResult WaitForEvent(EventHandle event, std::uint32_t timeout_ms);

// Null is allowed.
void CloseEvent(EventHandle event);

}  // namespace platform
