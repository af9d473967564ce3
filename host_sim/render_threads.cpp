#include "host_sim/render_threads.h"

#include <exception>
#include <system_error>

namespace host_sim {

// The shares of one call still running on lent threads.
struct RenderThreads::Batch {
    std::mutex mutex;
    std::condition_variable done;
    std::size_t running = 0;
};

struct RenderThreads::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    const Work* work = nullptr;  // set while lent
    std::size_t share = 0;
    Batch* batch = nullptr;
    bool quit = false;
    std::thread thread;
};

RenderThreads& RenderThreads::Kept() {
    static RenderThreads threads;
    return threads;
}

RenderThreads::RenderThreads() = default;

RenderThreads::~RenderThreads() {
    for (const std::unique_ptr<Worker>& worker : workers_) {
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            worker->quit = true;
        }
        worker->wake.notify_one();
    }
    for (const std::unique_ptr<Worker>& worker : workers_) {
        worker->thread.join();
    }
}

std::size_t RenderThreads::Started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return workers_.size();
}

RenderThreads::Worker* RenderThreads::Borrow() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
        Worker* worker = idle_.back();
        idle_.pop_back();
        return worker;
    }
    try {
        auto worker = std::make_unique<Worker>();
        // Room first, so that a started thread is always kept (and joined) and a thread going
        // idle never has to allocate.
        workers_.reserve(workers_.size() + 1);
        idle_.reserve(workers_.size() + 1);
        Worker* lent = worker.get();
        lent->thread = std::thread([this, lent] { Main(*lent); });
        workers_.push_back(std::move(worker));
        return lent;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::system_error&) {
        return nullptr;
    }
}

void RenderThreads::Run(std::size_t shares, const Work& work) {
    Batch batch;
    // Reserved before any share starts: once one runs, nothing here may throw until all are done.
    std::vector<std::size_t> left_over;
    left_over.reserve(shares);
    // All threads are borrowed before any starts: one that finished its share early would
    // otherwise be idle again and take a second share of the same call.
    std::vector<Worker*> lent(shares > 1 ? shares - 1 : 0, nullptr);
    for (Worker*& worker : lent) {
        worker = Borrow();
    }
    for (std::size_t share = 1; share < shares; ++share) {
        Worker* worker = lent[share - 1];
        if (worker == nullptr) {
            left_over.push_back(share);
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(batch.mutex);
            ++batch.running;
        }
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            worker->work = &work;
            worker->share = share;
            worker->batch = &batch;
        }
        worker->wake.notify_one();
    }
    if (shares > 0) {
        work(0);
    }
    for (std::size_t share : left_over) {
        work(share);
    }
    std::unique_lock<std::mutex> lock(batch.mutex);
    batch.done.wait(lock, [&] { return batch.running == 0; });
}

void RenderThreads::Main(Worker& worker) {
    for (;;) {
        const Work* work = nullptr;
        std::size_t share = 0;
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(worker.mutex);
            worker.wake.wait(lock, [&] { return worker.quit || worker.work != nullptr; });
            if (worker.work == nullptr) {
                return;
            }
            work = worker.work;
            share = worker.share;
            batch = worker.batch;
        }
        (*work)(share);
        {
            std::lock_guard<std::mutex> lock(worker.mutex);
            worker.work = nullptr;
            worker.batch = nullptr;
        }
        {
            // Idle again before the call hears of it, so that its next call finds this thread.
            std::lock_guard<std::mutex> lock(mutex_);
            idle_.push_back(&worker);
        }
        // The call may return, and its batch go, as soon as the count reaches 0.
        std::lock_guard<std::mutex> lock(batch->mutex);
        if (--batch->running == 0) {
            batch->done.notify_all();
        }
    }
}

}  // namespace host_sim
