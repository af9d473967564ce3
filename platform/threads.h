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
