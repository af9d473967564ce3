#include "cli/frame_pipeline.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace chromasift_cli {

namespace {

// How often the calling thread asks whether the run is interrupted while it waits.
constexpr std::chrono::milliseconds kPollInterval{20};

enum class SlotState { kIdle, kRunning, kProduced, kFailed };

struct Slot {
    SlotState state = SlotState::kIdle;
    std::size_t index = 0;
    std::exception_ptr failure;
};

class Pipeline {
public:
    Pipeline(std::size_t in_flight, const FramePipelineSteps& steps)
        : in_flight_(std::max<std::size_t>(in_flight, 1)), steps_(steps), slots_(in_flight_) {}

    PipelineEnd Run() {
        std::vector<std::thread> workers;
        try {
            for (std::size_t i = 0; i < in_flight_; ++i) {
                workers.emplace_back([this] { Work(); });
            }
        } catch (...) {
            // Fewer threads than asked for still run every frame; none at all fails the run.
            if (workers.empty()) {
                throw;
            }
        }
        std::exception_ptr failure;
        bool interrupted = false;
        FinishInOrder(failure, interrupted);
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers) {
            worker.join();
        }
        if (interrupted) {
            FinishProduced();
        }
        for (Slot& slot : slots_) {
            if (slot.state == SlotState::kProduced) {
                steps_.discard(slot.index);
            }
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        return interrupted ? PipelineEnd::kInterrupted : PipelineEnd::kComplete;
    }

private:
    // Frames after a failed one will be dropped: they need not run on.
    bool Stop(std::size_t index) const {
        return index > first_failed_.load() || steps_.interrupted();
    }

    void Fail(std::size_t index) {
        std::size_t failed = first_failed_.load();
        while (index < failed && !first_failed_.compare_exchange_weak(failed, index)) {
        }
        end_ = std::min(end_, index + 1);
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] {
                return abandoned_ || next_ >= end_ || next_ < finished_ + in_flight_;
            });
            if (abandoned_ || next_ >= end_) {
                return;
            }
            const std::size_t index = next_++;
            Slot& slot = slots_[index % in_flight_];
            slot.state = SlotState::kRunning;
            slot.index = index;
            lock.unlock();
            const StopRequest stop = [this, index] { return Stop(index); };
            bool produced = false;
            std::exception_ptr failure;
            try {
                produced = steps_.produce(index, stop);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                slot.state = SlotState::kFailed;
                slot.failure = failure;
                Fail(index);
            } else if (produced) {
                slot.state = SlotState::kProduced;
            } else {
                slot.state = SlotState::kIdle;
                end_ = std::min(end_, index);
            }
            changed_.notify_all();
        }
    }

    // Finishes frames as they come, in order, until the last, a failure or an interrupt.
    void FinishInOrder(std::exception_ptr& failure, bool& interrupted) {
        std::unique_lock lock(mutex_);
        while (finished_ < end_) {
            Slot& slot = slots_[finished_ % in_flight_];
            const bool mine = slot.index == finished_ && slot.state != SlotState::kIdle;
            if (mine && slot.state == SlotState::kProduced) {
                lock.unlock();
                try {
                    steps_.finish(finished_);
                } catch (...) {
                    failure = std::current_exception();
                }
                lock.lock();
                slot.state = SlotState::kIdle;
                if (failure && steps_.interrupted()) {
                    // Finishing gave up (a write to a pipe, say) because of the interrupt.
                    failure = nullptr;
                    interrupted = true;
                    return;
                }
                if (failure) {
                    Fail(finished_);
                    return;
                }
                ++finished_;
                changed_.notify_all();
                continue;
            }
            if (mine && slot.state == SlotState::kFailed) {
                slot.state = SlotState::kIdle;
                // A frame that gave up because of an interrupt did not fail.
                if (steps_.interrupted()) {
                    interrupted = true;
                } else {
                    failure = slot.failure;
                }
                return;
            }
            if (steps_.interrupted()) {
                interrupted = true;
                return;
            }
            changed_.wait_for(lock, kPollInterval);
        }
    }

    // After an interrupt, with the workers gone: what is produced, from the next frame on without
    // a gap, is finished.
    void FinishProduced() {
        while (finished_ < end_) {
            Slot& slot = slots_[finished_ % in_flight_];
            if (slot.index != finished_ || slot.state != SlotState::kProduced) {
                return;
            }
            try {
                steps_.finish(finished_);
            } catch (...) {
                return;
            }
            slot.state = SlotState::kIdle;
            ++finished_;
        }
    }

    const std::size_t in_flight_;
    const FramePipelineSteps& steps_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    std::size_t end_ = std::numeric_limits<std::size_t>::max();
    // Under the lock: no more frames start.
    bool abandoned_ = false;
    // The first frame (in frame order) that failed so far; read without the lock by Stop.
    std::atomic<std::size_t> first_failed_{std::numeric_limits<std::size_t>::max()};
};

}  // namespace

PipelineEnd RunFramePipeline(std::size_t in_flight, const FramePipelineSteps& steps) {
    return Pipeline(in_flight, steps).Run();
}

}  // namespace chromasift_cli
