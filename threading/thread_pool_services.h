#pragma once
// What the thread pool takes from the system: starting a thread, learning its id, waiting for it
// and letting it go, creating an event and writing a log line. The defaults are the platform's
// calls and the process log; KeptThreads hands out services whose threads outlive the pool, and
// tests put in their own to make a thread or an event fail and to read the pool's log lines.

#include <cstdint>
#include <functional>
#include <sstream>

#include "platform/events.h"
#include "platform/threads.h"

struct ThreadPoolServices {
    // A started thread as the starter hands it out; only the same services' reader, waiter and
    // closer look inside. With the platform's calls it is a platform::ThreadHandle.
    using Thread = void*;
    // Same contract as platform::StartThread: null on failure, LastErrorCode() then says why.
    using ThreadStarter = std::function<Thread(platform::ThreadRoutine routine, void* argument,
                                               platform::ThreadId* id)>;
    // Same contract as platform::ThreadIdOf, for a thread the starter returned.
    using ThreadIdReader = std::function<platform::ThreadId(Thread thread)>;
    // Same contract as platform::WaitForThread: signalled once the routine has returned and
    // nothing of the pool's code runs on the thread any more.
    using ThreadWaiter =
        std::function<platform::WaitResult(Thread thread, std::uint32_t timeout_ms)>;
    // Same contract as platform::CloseThread: the pool is done with the thread.
    using ThreadCloser = std::function<void(Thread thread)>;
    // Same contract as platform::CreateManualResetEvent; the pool closes the handle with
    // platform::CloseEvent.
    using EventCreator = std::function<platform::EventHandle(bool initially_set)>;
    // Called from the pool's lock and from worker threads: must be safe to call concurrently.
    using LogSink = std::function<void(const std::ostringstream& message, int level)>;

    // The platform's threads and events and the process log.
    ThreadPoolServices();

    ThreadStarter start_thread;
    ThreadIdReader thread_id;
    ThreadWaiter wait_thread;
    ThreadCloser close_thread;
    EventCreator create_event;
    LogSink log;
};
