#pragma once
// Fixtures shared by the thread pool tests: a log that keeps the pool's lines, and thread starters
// and event creators that fail where a test wants them to. The suite is built twice: on the
// platform's threads, and (with THREAD_POOL_TESTS_ON_KEPT_THREADS) on threads lent by a store of
// kept threads, which must not change anything a pool does.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/last_error.h"
#include "platform/threads.h"
#include "threading/kept_threads.h"
#include "threading/thread_pool_services.h"

namespace thread_pool_test {

struct LogLine {
    int level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

inline void PrintTo(const LogLine& line, std::ostream* out) {
    *out << "{" << line.level << ", \"" << line.text << "\"}";
}

// Keeps a thread busy for a while, so that a run that does not wait for its workers shows.
inline void BusyWork() {
    volatile std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < 100000; ++i) {
        sum = sum + i;
    }
}

// Collects what the pool logs; workers log too, hence the lock.
class LogCapture {
public:
    ThreadPoolServices::LogSink Sink() {
        return [this](const std::ostringstream& message, int level) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back({level, message.str()});
        };
    }
    std::vector<LogLine> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    int Count(const LogLine& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        int count = 0;
        for (const LogLine& seen : lines_) {
            count += seen == line ? 1 : 0;
        }
        return count;
    }

private:
    std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The threads this build of the suite runs the pools on, with the platform's events and log.
inline ThreadPoolServices ThreadSource() {
#if defined(THREAD_POOL_TESTS_ON_KEPT_THREADS)
    // One store for the whole program, as a module has: each test's pools borrow what the tests
    // before them gave back.
    static KeptThreads store;
    return store.Services();
#else
    return ThreadPoolServices();
#endif
}

// The suite's threads and the platform's events, with the log going to capture.
inline ThreadPoolServices CapturedServices(LogCapture& capture) {
    ThreadPoolServices services = ThreadSource();
    services.log = capture.Sink();
    return services;
}

// Ids of workers in the order the pool started them.
class StartRecorder {
public:
    // Starts the suite's threads; the call for worker fail_at (1-based) fails with error code 8.
    ThreadPoolServices::ThreadStarter Starter(int fail_at = 0) {
        const ThreadPoolServices source = ThreadSource();
        return [this, fail_at, source](platform::ThreadRoutine routine, void* argument,
                                       platform::ThreadId* id) -> ThreadPoolServices::Thread {
            const int call = ++calls_;
            if (call == fail_at) {
                platform::SetLastErrorCode(8);
                return nullptr;
            }
            ThreadPoolServices::Thread thread = source.start_thread(routine, argument, id);
            std::lock_guard<std::mutex> lock(mutex_);
            ids_.push_back(thread != nullptr ? source.thread_id(thread) : 0);
            return thread;
        };
    }
    int Calls() const { return calls_.load(); }
    std::vector<platform::ThreadId> Ids() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ids_;
    }

private:
    std::atomic<int> calls_{0};
    std::mutex mutex_;
    std::vector<platform::ThreadId> ids_;
};

// Creates real events in the pool's order (start, done, exit for each record); the calls whose
// 0-based numbers are listed fail with error code 8.
class EventRecorder {
public:
    explicit EventRecorder(std::vector<int> failing = {}) : failing_(std::move(failing)) {}

    ThreadPoolServices::EventCreator Creator() {
        return [this](bool initially_set) -> platform::EventHandle {
            const int call = static_cast<int>(events_.size());
            for (int failing : failing_) {
                if (failing == call) {
                    events_.push_back(nullptr);
                    platform::SetLastErrorCode(8);
                    return nullptr;
                }
            }
            platform::EventHandle event = platform::CreateManualResetEvent(initially_set);
            events_.push_back(event);
            return event;
        };
    }
    // Record i's done event, as created.
    platform::EventHandle DoneEvent(int record) const {
        return events_.at(static_cast<std::size_t>(3 * record + 1));
    }

private:
    std::vector<int> failing_;
    std::vector<platform::EventHandle> events_;  // the pool creates its events on one thread
};

}  // namespace thread_pool_test
