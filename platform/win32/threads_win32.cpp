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

struct ModuleStartRecord {
    ThreadRoutine routine;
    void* argument;
    HMODULE module;
};

DWORD WINAPI ModuleThreadTrampoline(LPVOID parameter) {
    ModuleStartRecord record = *static_cast<ModuleStartRecord*>(parameter);
    delete static_cast<ModuleStartRecord*>(parameter);
    const DWORD code = record.routine(record.argument);
    // Gives the module back and ends the thread in one call of the system's, which never returns
    // into the module: if this was the last reference, the code below is gone.
    FreeLibraryAndExitThread(record.module, code);
}

// Any address inside this module names it.
const char module_anchor = 0;

}  // namespace

ThreadHandle StartModuleThread(ThreadRoutine routine, void* argument, ThreadId* id) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &module_anchor, &module)) {
        return nullptr;
    }
    auto* record = new (std::nothrow) ModuleStartRecord{routine, argument, module};
    if (record == nullptr) {
        FreeLibrary(module);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    DWORD thread_id = 0;
    HANDLE handle = CreateThread(nullptr, 0, ModuleThreadTrampoline, record, 0, &thread_id);
    if (handle == nullptr) {
        const DWORD error = GetLastError();
        delete record;
        FreeLibrary(module);
        SetLastError(error);
        return nullptr;
    }
    if (id != nullptr) {
        *id = thread_id;
    }
    return reinterpret_cast<ThreadHandle>(handle);
}

void RunBeforeUnload(void (*)()) {
    // Deliberately nothing: see the header. Joining from the module's unload code would deadlock
    // on the loader lock, and StartModuleThread's reference keeps the code of a thread mapped.
}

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
