#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/last_error.h"
#include "platform/threads.h"

namespace platform {

// Shared by the handle and the running thread, so that either may go first.
struct ThreadState {
    std::mutex mutex;
    std::condition_variable ended_changed;
    bool ended = false;
};

struct ThreadObject {
    std::shared_ptr<ThreadState> state;
};

ThreadHandle StartThread(ThreadRoutine routine, void* argument, ThreadId* id) {
    try {
        auto object = std::make_unique<ThreadObject>();
        object->state = std::make_shared<ThreadState>();
        std::mutex id_mutex;
        std::condition_variable id_known;
        bool have_id = false;
        ThreadId new_id = 0;
        std::thread thread([routine, argument, state = object->state, &id_mutex, &id_known,
                            &have_id, &new_id] {
            {
                // Notify under the lock: the creator's wait objects die once it sees the id.
                std::lock_guard<std::mutex> lock(id_mutex);
                new_id = CurrentThreadId();
                have_id = true;
                id_known.notify_one();
            }
            routine(argument);
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->ended = true;
            }
            state->ended_changed.notify_all();
        });
        {
            // The id is reported before the creator goes on, as CreateThread does.
            std::unique_lock<std::mutex> lock(id_mutex);
            id_known.wait(lock, [&] { return have_id; });
        }
        thread.detach();
        if (id != nullptr) {
            *id = new_id;
        }
        SetLastErrorCode(0);
        return object.release();
    } catch (const std::system_error& error) {
        SetLastErrorCode(static_cast<std::uint32_t>(error.code().value()));
    } catch (const std::bad_alloc&) {
        SetLastErrorCode(ENOMEM);
    }
    return nullptr;
}

WaitResult WaitForThread(ThreadHandle thread, std::uint32_t timeout_ms) {
    if (thread == nullptr) {
        SetLastErrorCode(kInvalidHandleError);
        return WaitResult::kFailed;
    }
    ThreadState& state = *thread->state;
    std::unique_lock<std::mutex> lock(state.mutex);
    if (timeout_ms == kInfinite) {
        state.ended_changed.wait(lock, [&] { return state.ended; });
        return WaitResult::kSignaled;
    }
    bool ended = state.ended_changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                              [&] { return state.ended; });
    return ended ? WaitResult::kSignaled : WaitResult::kTimeout;
}

void CloseThread(ThreadHandle thread) { delete thread; }

ThreadId CurrentThreadId() { return static_cast<ThreadId>(syscall(SYS_gettid)); }

void SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
