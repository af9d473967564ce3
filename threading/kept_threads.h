#pragma once
// Threads kept from one thread pool to the next. A host builds a new effect object, and so a new
// pool, for every call; starting and joining a dozen threads each time costs about as much as a
// small frame's rows. The store instead lends a parked thread to a pool for as long as the pool
// wants it (one routine, then the pool gives it back) and parks it again afterwards, so that
// later pools find their workers already running. Pools reach the store through the services it
// hands out, which keep the platform's contract for threads: a pool cannot tell the difference.
//
// The module's threads end at global setdown (JoinAll) and before the module's code is unloaded
// (platform::RunBeforeUnload; on Windows each thread keeps the module loaded instead, see
// platform::StartModuleThread).
//
// Thread-safe: any number of pools may borrow and give back at the same time.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/threads.h"
#include "threading/thread_pool_services.h"

class KeptThreads {
public:
    // Same contract as platform::StartThread; the store starts its threads through it.
    using SystemStarter = std::function<platform::ThreadHandle(
        platform::ThreadRoutine routine, void* argument, platform::ThreadId* id)>;

    // Parked threads beyond this many end instead of parking: the peak of several concurrent
    // calls is not kept for ever.
    static constexpr std::size_t kDefaultMaxParked = 128;

    // The module's store: made at first use and never destroyed (it must outlive every pool, also
    // those of calls still running while the process ends); its threads are joined by JoinAll,
    // called at global setdown and before the module is unloaded.
    static KeptThreads& Module();

    // A store of its own, for tests: threads from starter (platform::StartModuleThread by
    // default), at most max_parked of them parked. Joins its threads when it goes.
    explicit KeptThreads(SystemStarter starter = platform::StartModuleThread,
                         std::size_t max_parked = kDefaultMaxParked);
    ~KeptThreads();
    KeptThreads(const KeptThreads&) = delete;
    KeptThreads& operator=(const KeptThreads&) = delete;

    // Services whose threads come from this store; the log and the events are the platform's.
    ThreadPoolServices Services();

    // The four thread services. Borrow runs routine(argument) once on a parked thread, or on a
    // newly started one when none is parked; null when no thread can be started, LastErrorCode()
    // then says why (also when memory runs out). Wait is signalled once that routine has
    // returned. GiveBack ends the loan: the thread parks once its routine has returned. Null is
    // allowed for Wait (it fails) and GiveBack.
    ThreadPoolServices::Thread Borrow(platform::ThreadRoutine routine, void* argument,
                                      platform::ThreadId* id);
    platform::ThreadId IdOf(ThreadPoolServices::Thread thread);
    platform::WaitResult Wait(ThreadPoolServices::Thread thread, std::uint32_t timeout_ms);
    void GiveBack(ThreadPoolServices::Thread thread);

    // Waits until every borrowed thread is given back and its routine has returned, then ends and
    // joins every thread; nothing of the store runs on any thread afterwards. Later borrowing
    // starts threads anew. Not from one of the store's own threads.
    void JoinAll();

    // Threads the store has started over its life, threads started and not yet joined, and
    // threads parked now.
    std::size_t StartedCount() const;
    std::size_t LiveCount() const;
    std::size_t ParkedCount() const;

private:
    struct Kept;

    static std::uint32_t KeptMain(void* kept);
    // Under the lock, for a thread neither borrowed nor running: parks it, or ends it when the
    // parking is full.
    void ParkOrEnd(Kept& kept);
    // Under the lock: moves the threads that are ending out, for joining outside it.
    void TakeEnding(std::vector<std::unique_ptr<Kept>>& ending);
    static void Join(std::vector<std::unique_ptr<Kept>>& ending);

    SystemStarter starter_;
    const std::size_t max_parked_;
    mutable std::mutex mutex_;
    std::condition_variable all_idle_;            // busy_ fell to 0
    std::vector<std::unique_ptr<Kept>> threads_;  // every thread not yet joined
    std::vector<Kept*>
        parked_;              // capacity max_parked_ while a thread is out: parking never allocates
    std::size_t busy_ = 0;    // borrowed, or still running a routine
    std::size_t ending_ = 0;  // told to end, not yet taken for joining
    std::size_t started_ = 0;
};
