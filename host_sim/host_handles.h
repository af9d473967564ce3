#pragma once
// Host memory handles (host_new_handle, host_lock_handle, host_unlock_handle,
// host_dispose_handle). These callbacks get no effect_ref: a handle is booked with the call of
// the calling thread (see CurrentTargets) and remembers where it was booked, so disposing of it
// from any thread settles the right accounts. A process-wide registry of live handles lets the
// host refuse handles it never gave out or has already disposed of (a violation, not a crash).
// A handle's memory starts filled with 0xCD, not zero; in a strict host (HostConfig::strict) it
// moves whenever its last lock is undone, the old bytes overwritten with 0xDD and freed. Locking
// a disposed handle and disposing of a locked one are violations.
// Internal to the simulated host.

#include <atomic>
#include <memory>

#include "host_ae/ae_interface.h"
#include "host_sim/ledger.h"

namespace host_sim {

// Larger requests get a null handle, like a host that is out of memory.
inline constexpr A_u_longlong kMaxHandleBytes = A_u_longlong(1) << 32;

struct HandleRecord {
    A_u_longlong size = 0;
    std::unique_ptr<unsigned char[]> bytes;  // at least one byte, so a lock is never null
    bool moves = true;                       // the memory moves at every last unlock
    std::atomic<int> locks{0};
    LedgerTargets owners;
};

PF_Handle HostNewHandle(A_u_longlong size);
void* HostLockHandle(PF_Handle handle);
void HostUnlockHandle(PF_Handle handle);
void HostDisposeHandle(PF_Handle handle);

}  // namespace host_sim
