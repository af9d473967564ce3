#pragma once
// Operating-system threads: start, wait with a time-out, close, and thread ids.

#include <cstdint>

namespace platform {

using ThreadId = std::uint32_t;
// A thread's start routine; its result is the thread's exit code.
using ThreadRoutine = std::uint32_t (*)(void* argument);

struct ThreadObject;
using ThreadHandle = ThreadObject*;

// Time-out value that waits without limit.
inline constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

enum class WaitResult { kSignaled, kTimeout, kFailed };

// Starts a thread that runs routine(argument) at once and writes its id to *id (when id is not
// null). Returns null when the thread cannot be created; LastErrorCode() then tells why. Every
// thread gets the stack a Windows thread gets by default (1 MiB), on every system.
ThreadHandle StartThread(ThreadRoutine routine, void* argument, ThreadId* id);

// As StartThread, for a thread that runs this module's code and may outlive the host call that
// started it. On Windows the thread holds a reference on the module holding this code and gives
// it back only as it exits (FreeLibraryAndExitThread), so a host that frees the module while the
// thread lives leaves the code mapped until the thread has ended. Elsewhere it is StartThread:
// such threads are ended through RunBeforeUnload instead.
ThreadHandle StartModuleThread(ThreadRoutine routine, void* argument, ThreadId* id);

// Has hook called once before this module's code goes away, while the rest of the process still
// runs: at dlclose and at the ordinary end of the process on POSIX systems, where a thread left
// in the module's code would crash once it is unmapped. A later call replaces the hook. On
// Windows the hook is never called: the system calls a module's unload code under its loader
// lock, where waiting for a thread deadlocks (the ending thread needs that lock to say goodbye to
// every module), and at the end of the process the other threads are already gone; threads that
// must not outlive the code are started with StartModuleThread instead.
void RunBeforeUnload(void (*hook)());

// The id of a started thread (ended or not). Where only the new thread itself can learn its id,
// this waits until the thread has reported it: starting several threads with a null id and
// asking for their ids afterwards lets them come up side by side instead of one after another.
ThreadId ThreadIdOf(ThreadHandle thread);

// Waits until the thread has ended or timeout_ms milliseconds have passed. A null handle fails.
WaitResult WaitForThread(ThreadHandle thread, std::uint32_t timeout_ms);

// Releases the handle; a thread still running goes on without it. Null is allowed.
void CloseThread(ThreadHandle thread);

ThreadId CurrentThreadId();

void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace platform
