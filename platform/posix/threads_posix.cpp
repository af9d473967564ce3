#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "platform/last_error.h"
#include "platform/threads.h"

namespace platform {

// Shared by the handle and the running thread, so that either may go first.
struct ThreadState {
    ThreadRoutine routine = nullptr;
    void* argument = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    bool id_known = false;
    ThreadId id = 0;
    bool ended = false;
};

struct ThreadObject {
    pthread_t thread{};
    std::shared_ptr<ThreadState> state;
    bool joined = false;
};

namespace {

constexpr std::size_t kStackBytes = std::size_t{1} << 20;

// This thread's id, asked of the system once: progress reports and the pool's checks want it for
// every row, and each ask is a system call. Static TLS, as the last error code (see there); a
// forked child's thread has an id of its own and asks anew.
__attribute__((tls_model("initial-exec"))) thread_local ThreadId own_id = 0;

std::atomic<void (*)()> unload_hook{nullptr};
// A forked child has none of its parent's threads: the hook is its parent's business.
std::atomic<pid_t> unload_hook_process{0};

// Destroyed when the module is unloaded and at the end of the process, before the code goes.
struct UnloadHookCaller {
    UnloadHookCaller() = default;
    UnloadHookCaller(const UnloadHookCaller&) = delete;
    UnloadHookCaller& operator=(const UnloadHookCaller&) = delete;
    ~UnloadHookCaller() {
        void (*hook)() = unload_hook.exchange(nullptr);
        if (hook != nullptr && unload_hook_process.load() == getpid()) {
            hook();
        }
    }
};

const UnloadHookCaller unload_hook_caller;

void ForgetOwnIdInChild() {
    own_id = 0;
}

void* ThreadMain(void* parameter) {
    // The thread holds its own reference until it is done with the state.
    std::shared_ptr<ThreadState> state(
        std::move(*static_cast<std::shared_ptr<ThreadState>*>(parameter)));
    delete static_cast<std::shared_ptr<ThreadState>*>(parameter);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->id = CurrentThreadId();
        state->id_known = true;
        state->changed.notify_all();
    }
    state->routine(state->argument);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->ended = true;
        state->changed.notify_all();
    }
    return nullptr;
}

}  // namespace

ThreadHandle StartThread(ThreadRoutine routine, void* argument, ThreadId* id) {
    auto* object = new (std::nothrow) ThreadObject;
    std::shared_ptr<ThreadState>* for_thread = nullptr;
    try {
        if (object == nullptr) {
            throw std::bad_alloc();
        }
        object->state = std::make_shared<ThreadState>();
        object->state->routine = routine;
        object->state->argument = argument;
        for_thread = new std::shared_ptr<ThreadState>(object->state);
    } catch (const std::bad_alloc&) {
        delete object;
        SetLastErrorCode(ENOMEM);
        return nullptr;
    }
    // The Windows default of 1 MiB, given explicitly: the C library's default of 8 MiB makes a
    // pool of a dozen threads overflow its cache of stacks, so every start maps a new one.
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        error = pthread_attr_setstacksize(&attributes, kStackBytes);
        if (error == 0) {
            error = pthread_create(&object->thread, &attributes, ThreadMain, for_thread);
        }
        pthread_attr_destroy(&attributes);
    }
    if (error != 0) {
        delete for_thread;
        delete object;
        SetLastErrorCode(static_cast<std::uint32_t>(error));
        return nullptr;
    }
    if (id != nullptr) {
        // Asked for, the id is reported before the creator goes on, as the Windows call does.
        *id = ThreadIdOf(object);
    }
    SetLastErrorCode(0);
    return object;
}

ThreadHandle StartModuleThread(ThreadRoutine routine, void* argument, ThreadId* id) {
    return StartThread(routine, argument, id);
}

void RunBeforeUnload(void (*hook)()) {
    unload_hook_process.store(getpid());
    unload_hook.store(hook);
}

ThreadId ThreadIdOf(ThreadHandle thread) {
    // Only the thread can learn its own id: wait until it has stored it.
    ThreadState& state = *thread->state;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.changed.wait(lock, [&] { return state.id_known; });
    return state.id;
}

WaitResult WaitForThread(ThreadHandle thread, std::uint32_t timeout_ms) {
    if (thread == nullptr) {
        SetLastErrorCode(kInvalidHandleError);
        return WaitResult::kFailed;
    }
    if (thread->joined) {
        return WaitResult::kSignaled;
    }
    ThreadState& state = *thread->state;
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        if (timeout_ms == kInfinite) {
            state.changed.wait(lock, [&] { return state.ended; });
        } else if (!state.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                           [&] { return state.ended; })) {
            return WaitResult::kTimeout;
        }
    }
    // The routine has returned; joining waits for the last instructions of the thread, so that
    // nothing of it still runs once the wait reports it ended (its code may be unloaded next).
    pthread_join(thread->thread, nullptr);
    thread->joined = true;
    return WaitResult::kSignaled;
}

void CloseThread(ThreadHandle thread) {
    if (thread == nullptr) {
        return;
    }
    if (!thread->joined) {
        pthread_detach(thread->thread);
    }
    delete thread;
}

ThreadId CurrentThreadId() {
    static const int forget_in_child = pthread_atfork(nullptr, nullptr, ForgetOwnIdInChild);
    static_cast<void>(forget_in_child);
    if (own_id == 0) {
        own_id = static_cast<ThreadId>(syscall(SYS_gettid));
    }
    return own_id;
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
