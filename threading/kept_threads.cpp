#include "threading/kept_threads.h"

#include <chrono>
#include <new>
#include <utility>

#include "platform/last_error.h"

namespace {

// Reported when a thread cannot be kept for lack of memory: the system's code for it on Windows
// (ERROR_NOT_ENOUGH_MEMORY), which the pool's warning shows as it shows any other.
constexpr std::uint32_t kNotEnoughMemory = 8;

}  // namespace

// One kept thread. Everything but system is guarded by the store's lock.
struct KeptThreads::Kept {
    explicit Kept(KeptThreads& owner) : store(owner) {}

    KeptThreads& store;
    platform::ThreadHandle system = nullptr;    // written before the thread can look at it
    platform::ThreadId id = 0;                  // 0 until asked for
    std::condition_variable changed;            // a routine to run, the end, or a routine returned
    platform::ThreadRoutine routine = nullptr;  // the routine to run next, taken by the thread
    void* argument = nullptr;
    bool borrowed = false;
    bool running = false;  // the current loan's routine has not returned yet
    bool end = false;
};

KeptThreads& KeptThreads::Module() {
    // In static storage, constructed once and never destroyed: after JoinAll nothing of it is
    // left on the heap, so unloading the module loses no memory either.
    alignas(KeptThreads) static unsigned char storage[sizeof(KeptThreads)];
    static KeptThreads* const store = [] {
        auto* made = new (storage) KeptThreads();
        platform::RunBeforeUnload([] { Module().JoinAll(); });
        return made;
    }();
    return *store;
}

KeptThreads::KeptThreads(SystemStarter starter, std::size_t max_parked)
    : starter_(std::move(starter)), max_parked_(max_parked) {}

KeptThreads::~KeptThreads() {
    JoinAll();
}

ThreadPoolServices KeptThreads::Services() {
    ThreadPoolServices services;
    services.start_thread = [this](platform::ThreadRoutine routine, void* argument,
                                   platform::ThreadId* id) {
        return Borrow(routine, argument, id);
    };
    services.thread_id = [this](ThreadPoolServices::Thread thread) { return IdOf(thread); };
    services.wait_thread = [this](ThreadPoolServices::Thread thread, std::uint32_t timeout_ms) {
        return Wait(thread, timeout_ms);
    };
    services.close_thread = [this](ThreadPoolServices::Thread thread) { GiveBack(thread); };
    return services;
}

ThreadPoolServices::Thread KeptThreads::Borrow(platform::ThreadRoutine routine, void* argument,
                                               platform::ThreadId* id) {
    std::vector<std::unique_ptr<Kept>> ending;
    Kept* kept = nullptr;
    std::uint32_t failure = 0;
    try {
        std::lock_guard<std::mutex> lock(mutex_);
        TakeEnding(ending);
        // Before a thread is out on loan, so that parking it again never allocates.
        parked_.reserve(max_parked_);
        if (!parked_.empty()) {
            kept = parked_.back();  // the most recently parked: its stack is likely still cached
            parked_.pop_back();
        } else {
            // Room first, so that nothing can fail once the thread runs.
            threads_.reserve(threads_.size() + 1);
            auto fresh = std::make_unique<Kept>(*this);
            fresh->system = starter_(&KeptThreads::KeptMain, fresh.get(), nullptr);
            if (fresh->system == nullptr) {
                failure = platform::LastErrorCode();
            } else {
                kept = fresh.get();
                threads_.push_back(std::move(fresh));
                ++started_;
            }
        }
        if (kept != nullptr) {
            kept->routine = routine;
            kept->argument = argument;
            kept->borrowed = true;
            kept->running = true;
            ++busy_;
            kept->changed.notify_all();
        }
    } catch (const std::bad_alloc&) {
        failure = kNotEnoughMemory;
    }
    Join(ending);
    if (kept == nullptr) {
        // Set last: unlocking and joining may have changed the thread's last error.
        platform::SetLastErrorCode(failure);
        return nullptr;
    }
    if (id != nullptr) {
        *id = IdOf(kept);
    }
    return kept;
}

platform::ThreadId KeptThreads::IdOf(ThreadPoolServices::Thread thread) {
    Kept& kept = *static_cast<Kept*>(thread);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept.id != 0) {
            return kept.id;
        }
    }
    // Waits for a new thread to come up: not under the lock, which the thread needs to start.
    const platform::ThreadId id = platform::ThreadIdOf(kept.system);
    std::lock_guard<std::mutex> lock(mutex_);
    kept.id = id;
    return id;
}

platform::WaitResult KeptThreads::Wait(ThreadPoolServices::Thread thread,
                                       std::uint32_t timeout_ms) {
    if (thread == nullptr) {
        platform::SetLastErrorCode(platform::kInvalidHandleError);
        return platform::WaitResult::kFailed;
    }
    Kept& kept = *static_cast<Kept*>(thread);
    std::unique_lock<std::mutex> lock(mutex_);
    const auto returned = [&kept] { return !kept.running; };
    if (timeout_ms == platform::kInfinite) {
        kept.changed.wait(lock, returned);
    } else if (!kept.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), returned)) {
        return platform::WaitResult::kTimeout;
    }
    return platform::WaitResult::kSignaled;
}

void KeptThreads::GiveBack(ThreadPoolServices::Thread thread) {
    if (thread == nullptr) {
        return;
    }
    Kept& kept = *static_cast<Kept*>(thread);
    std::lock_guard<std::mutex> lock(mutex_);
    kept.borrowed = false;
    if (!kept.running) {
        ParkOrEnd(kept);
    }
}

void KeptThreads::JoinAll() {
    std::vector<std::unique_ptr<Kept>> ending;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        all_idle_.wait(lock, [this] { return busy_ == 0; });
        for (Kept* kept : parked_) {
            kept->end = true;
            kept->changed.notify_all();
        }
        // Nothing is borrowed, so nothing parks before the next Borrow reserves again.
        std::vector<Kept*>().swap(parked_);
        ending_ = 0;
        ending.swap(threads_);
    }
    Join(ending);
}

std::size_t KeptThreads::StartedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

std::size_t KeptThreads::LiveCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_.size();
}

std::size_t KeptThreads::ParkedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return parked_.size();
}

std::uint32_t KeptThreads::KeptMain(void* argument) {
    Kept& kept = *static_cast<Kept*>(argument);
    KeptThreads& store = kept.store;
    std::unique_lock<std::mutex> lock(store.mutex_);
    for (;;) {
        kept.changed.wait(lock, [&kept] { return kept.routine != nullptr || kept.end; });
        if (kept.routine == nullptr) {
            return 0;
        }
        const platform::ThreadRoutine routine = kept.routine;
        void* const routine_argument = kept.argument;
        kept.routine = nullptr;
        lock.unlock();
        try {
            routine(routine_argument);
        } catch (...) {
            // An exception must not end the process from a thread; the pool's routine lets none
            // escape anyway.
        }
        lock.lock();
        kept.running = false;
        kept.changed.notify_all();
        if (!kept.borrowed) {
            store.ParkOrEnd(kept);
        }
    }
}

void KeptThreads::ParkOrEnd(Kept& kept) {
    if (parked_.size() < max_parked_) {
        parked_.push_back(&kept);  // within the reserved capacity
    } else {
        kept.end = true;
        ++ending_;
        kept.changed.notify_all();
    }
    if (--busy_ == 0) {
        all_idle_.notify_all();
    }
}

void KeptThreads::TakeEnding(std::vector<std::unique_ptr<Kept>>& ending) {
    if (ending_ == 0) {
        return;
    }
    ending.reserve(ending_);
    for (auto it = threads_.begin(); it != threads_.end();) {
        if ((*it)->end) {
            ending.push_back(std::move(*it));
            it = threads_.erase(it);
        } else {
            ++it;
        }
    }
    ending_ = 0;
}

void KeptThreads::Join(std::vector<std::unique_ptr<Kept>>& ending) {
    for (const std::unique_ptr<Kept>& kept : ending) {
        platform::WaitForThread(kept->system, platform::kInfinite);
        platform::CloseThread(kept->system);
    }
    ending.clear();
}
