#pragma once
// What the thread pool takes from the system: starting a thread and learning its id, creating an
// event and writing a log line. The defaults are the platform's calls and the process log; tests
// put in their own to make a thread or an event fail and to read the pool's log lines.

#include <functional>
#include <sstream>

#include "platform/events.h"
#include "platform/threads.h"

struct ThreadPoolServices {
    // Same contract as platform::StartThread: null on failure, LastErrorCode() then says why.
    using ThreadStarter = std::function<platform::ThreadHandle(
        platform::ThreadRoutine routine, void* argument, platform::ThreadId* id)>;
    // Same contract as platform::ThreadIdOf, for a handle the starter returned.
    using ThreadIdReader = std::function<platform::ThreadId(platform::ThreadHandle thread)>;
    // Same contract as platform::CreateManualResetEvent; the pool closes the handle with
    // platform::CloseEvent.
    using EventCreator = std::function<platform::EventHandle(bool initially_set)>;
    // Called from the pool's lock and from worker threads: must be safe to call concurrently.
    using LogSink = std::function<void(const std::ostringstream& message, int level)>;

    // The platform's threads and events and the process log.
    ThreadPoolServices();

    ThreadStarter start_thread;
    ThreadIdReader thread_id;
    EventCreator create_event;
    LogSink log;
};
