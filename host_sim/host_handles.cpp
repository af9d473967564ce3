#include "host_sim/host_handles.h"

#include <cstring>
#include <new>
#include <set>

#include "host_sim/call_context.h"
#include "host_sim/host_session.h"
#include "platform/critical_section.h"

namespace host_sim {

namespace {

// The registry outlives every static destructor: an effect's thread may still dispose of a
// handle while the process ends, and handles it never disposed of stay reachable.
platform::CriticalSection& HandlesLock() {
    static auto* lock = new platform::CriticalSection;
    return *lock;
}

// Live handles; read and written under HandlesLock().
std::set<HandleRecord*>& LiveHandles() {
    static auto* handles = new std::set<HandleRecord*>;
    return *handles;
}

// The record of a live handle, or null. Only compares the pointer until the registry vouches.
HandleRecord* Live(PF_Handle handle) {
    HandleRecord* candidate = reinterpret_cast<HandleRecord*>(handle);
    return LiveHandles().count(candidate) != 0 ? candidate : nullptr;
}

void BookHandle(const LedgerTargets& targets, const HandleRecord* record) {
    if (targets.call == nullptr && targets.session == nullptr) {
        UnattributedLedger()->AddHandle(record);
    }
    if (targets.call != nullptr) {
        targets.call->AddHandle(record);
    }
    if (targets.session != nullptr) {
        targets.session->AddHandle(record);
    }
}

void UnbookHandle(const LedgerTargets& targets, const HandleRecord* record) {
    if (targets.call == nullptr && targets.session == nullptr) {
        UnattributedLedger()->RemoveHandle(record);
    }
    if (targets.call != nullptr) {
        targets.call->RemoveHandle(record);
    }
    if (targets.session != nullptr) {
        targets.session->RemoveHandle(record);
    }
}

std::size_t StorageBytes(A_u_longlong size) {
    return std::size_t(size > 0 ? size : 1);
}

// Where a host puts a handle's bytes once nobody holds them: somewhere else. The old place is
// overwritten and freed, so a pointer kept past the unlock shows.
void Move(HandleRecord& record) {
    const std::size_t bytes = StorageBytes(record.size);
    std::unique_ptr<unsigned char[]> moved(new (std::nothrow) unsigned char[bytes]);
    if (moved == nullptr) {
        return;  // the bytes stay where they are: allowed, if not strict
    }
    std::memcpy(moved.get(), record.bytes.get(), bytes);
    std::memset(record.bytes.get(), 0xDD, bytes);
    record.bytes = std::move(moved);
}

}  // namespace

PF_Handle HostNewHandle(A_u_longlong size) {
    try {
        CallContext* context = CurrentContext();
        if (NoteCallback(context, HostCallback::kNewHandle).has_value()) {
            return nullptr;
        }
        if (context != nullptr) {
            const int allocation = ++context->handle_allocations;
            const int failing = context->session.faults.fail_handle_allocation;
            if (failing > 0 && allocation == failing) {
                return nullptr;
            }
        }
        if (size > kMaxHandleBytes) {
            return nullptr;
        }
        auto record = std::make_unique<HandleRecord>();
        record->size = size;
        record->moves = context == nullptr || context->session.config.strict;
        // A zero-byte handle still locks to a valid address.
        record->bytes.reset(new (std::nothrow) unsigned char[StorageBytes(size)]);
        if (record->bytes == nullptr) {
            return nullptr;
        }
        std::memset(record->bytes.get(), 0xCD, StorageBytes(size));
        record->owners = CurrentTargets();
        HandleRecord* raw = record.get();
        {
            platform::CriticalSectionLock hold(HandlesLock());
            LiveHandles().insert(raw);
        }
        BookHandle(raw->owners, raw);
        record.release();
        return reinterpret_cast<PF_Handle>(raw);
    } catch (...) {
        return nullptr;
    }
}

void* HostLockHandle(PF_Handle handle) {
    try {
        if (NoteCallback(CurrentContext(), HostCallback::kLockHandle).has_value()) {
            return nullptr;
        }
        {
            platform::CriticalSectionLock hold(HandlesLock());
            if (HandleRecord* record = Live(handle)) {
                ++record->locks;
                return record->bytes.get();
            }
        }
        RecordViolation(CurrentTargets(), "host_lock_handle of an unknown or disposed handle");
    } catch (...) {
    }
    return nullptr;
}

void HostUnlockHandle(PF_Handle handle) {
    try {
        NoteCallback(CurrentContext(), HostCallback::kUnlockHandle);
        const char* problem = nullptr;
        {
            platform::CriticalSectionLock hold(HandlesLock());
            HandleRecord* record = Live(handle);
            if (record == nullptr) {
                problem = "host_unlock_handle of an unknown or disposed handle";
            } else if (record->locks.load() == 0) {
                problem = "host_unlock_handle of a handle that is not locked";
            } else if (--record->locks == 0 && record->moves) {
                Move(*record);
            }
        }
        if (problem != nullptr) {
            RecordViolation(CurrentTargets(), problem);
        }
    } catch (...) {
    }
}

void HostDisposeHandle(PF_Handle handle) {
    try {
        NoteCallback(CurrentContext(), HostCallback::kDisposeHandle);
        HandleRecord* record = nullptr;
        {
            platform::CriticalSectionLock hold(HandlesLock());
            record = Live(handle);
            if (record != nullptr) {
                LiveHandles().erase(record);
            }
        }
        if (record == nullptr) {
            if (handle != nullptr) {
                RecordViolation(CurrentTargets(),
                                "host_dispose_handle of an unknown or disposed handle");
            }
            return;
        }
        if (record->locks.load() != 0) {
            RecordViolation(CurrentTargets(), "host_dispose_handle of a handle that is locked");
        }
        // Out of every ledger before it is destroyed: snapshots read it under their lock.
        UnbookHandle(record->owners, record);
        delete record;
    } catch (...) {
    }
}

}  // namespace host_sim
