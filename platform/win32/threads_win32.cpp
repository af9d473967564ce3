#include <windows.h>

#include <new>

#include "platform/threads.h"

namespace platform {
namespace {

struct StartRecord {
    ThreadRoutine routine;
    void* argument;
};

DWORD WINAPI ThreadTrampoline(LPVOID parameter) {
    StartRecord record = *static_cast<StartRecord*>(parameter);
    delete static_cast<StartRecord*>(parameter);
    return record.routine(record.argument);
}

}  // namespace

ThreadHandle StartThread(ThreadRoutine routine, void* argument, ThreadId* id) {
    auto* record = new (std::nothrow) StartRecord{routine, argument};
    if (record == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    DWORD thread_id = 0;
    HANDLE handle = CreateThread(nullptr, 0, ThreadTrampoline, record, 0, &thread_id);
    if (handle == nullptr) {
        DWORD error = GetLastError();
        delete record;
        SetLastError(error);
        return nullptr;
    }
    if (id != nullptr) {
        *id = thread_id;
    }
    return reinterpret_cast<ThreadHandle>(handle);
}

WaitResult WaitForThread(ThreadHandle thread, std::uint32_t timeout_ms) {
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WaitResult::kFailed;
    }
    switch (WaitForSingleObject(reinterpret_cast<HANDLE>(thread), timeout_ms)) {
        case WAIT_OBJECT_0:
            return WaitResult::kSignaled;
        case WAIT_TIMEOUT:
            return WaitResult::kTimeout;
        default:
            return WaitResult::kFailed;
    }
}

void CloseThread(ThreadHandle thread) {
    if (thread != nullptr) {
        CloseHandle(reinterpret_cast<HANDLE>(thread));
    }
}

ThreadId ThreadIdOf(ThreadHandle thread) {
    return GetThreadId(reinterpret_cast<HANDLE>(thread));
}

ThreadId CurrentThreadId() {
    return GetCurrentThreadId();
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

}  // namespace platform
