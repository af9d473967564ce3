#pragma once
// The host's own render threads. A host keeps its threads for as long as it runs and lends them
// to an effect's iterate_generic call, rather than starting and joining threads for every call;
// these are kept for the life of the process, started when a call needs more than are idle.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host_sim {

class RenderThreads {
public:
    // Work for one share of a call; it must not throw.
    using Work = std::function<void(std::size_t share)>;

    // The threads of this process.
    static RenderThreads& Kept();

    // Runs work(0) on the calling thread and work(1) .. work(shares - 1) each on a kept thread of
    // its own, all at once; a share for which no thread can be had runs on the calling thread
    // after share 0. Returns once every share has returned. Calls from several threads at once
    // get distinct threads.
    void Run(std::size_t shares, const Work& work);

    RenderThreads();
    RenderThreads(const RenderThreads&) = delete;
    RenderThreads& operator=(const RenderThreads&) = delete;
    ~RenderThreads();

    // Threads started so far (idle or lent).
    std::size_t Started();

private:
    struct Batch;
    struct Worker;

    Worker* Borrow();
    void Main(Worker& worker);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Worker*> idle_;
};

}  // namespace host_sim
