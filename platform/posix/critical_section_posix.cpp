/*
 * A lock built on a recursive mutex that lives inside the object's own bytes, so a thread may
 * enter again while it holds the lock and must leave as often as it entered.
 */
#include <mutex>
#include <new>

#include "platform/critical_section.h"

namespace platform {

static std::recursive_mutex* Native(unsigned char* storage) {
    return std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}

CriticalSection::CriticalSection() {
    static_assert(sizeof(std::recursive_mutex) <= sizeof(storage_));
    static_assert(alignof(std::recursive_mutex) <= 16);
    new (storage_) std::recursive_mutex;
}

CriticalSection::~CriticalSection() {
    Native(storage_)->~recursive_mutex();
}

void CriticalSection::Enter() {
    Native(storage_)->lock();
}

void CriticalSection::Leave() {
    Native(storage_)->unlock();
}

}  // namespace platform
