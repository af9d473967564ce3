/*
 * Builds a Win32 critical section in the object's own byte buffer, so no thread may hold it when
 * the destructor runs.
 */
#include <windows.h>

#include <new>

#include "platform/critical_section.h"

namespace platform {

static CRITICAL_SECTION* Native(unsigned char* storage) {
    // A new object was placed in these bytes, so launder is needed to get a valid pointer to it.
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(storage));
}

CriticalSection::CriticalSection() {
    static_assert(sizeof(CRITICAL_SECTION) <= sizeof(storage_));
    static_assert(alignof(CRITICAL_SECTION) <= 16);
    InitializeCriticalSection(new (storage_) CRITICAL_SECTION);
}

CriticalSection::~CriticalSection() {
    DeleteCriticalSection(Native(storage_));
}

void CriticalSection::Enter() {
    EnterCriticalSection(Native(storage_));
}

void CriticalSection::Leave() {
    LeaveCriticalSection(Native(storage_));
}

}  // namespace platform
