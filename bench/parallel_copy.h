#pragma once
// The memory limit of a frame: every row read once and written once, split into equal bands over
// a fixed crew of threads (the calling thread is one of them). The crew is kept from one copy to
// the next, so a copy costs the bytes and two barriers, nothing else.

#include <barrier>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

class ParallelCopy {
public:
    explicit ParallelCopy(std::int32_t threads)
        : threads_(threads < 1 ? 1 : threads), start_(threads_), done_(threads_) {
        workers_.reserve(static_cast<std::size_t>(threads_ - 1));
        for (std::int32_t i = 1; i < threads_; ++i) {
            workers_.emplace_back([this, i] { Work(i); });
        }
    }

    ~ParallelCopy() {
        quit_ = true;
        start_.arrive_and_wait();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

    ParallelCopy(const ParallelCopy&) = delete;
    ParallelCopy& operator=(const ParallelCopy&) = delete;

    // Rows of row_bytes bytes, rows apart by the strides (which may differ, and be negative).
    void Run(const unsigned char* source, std::ptrdiff_t source_stride, unsigned char* target,
             std::ptrdiff_t target_stride, std::size_t row_bytes, std::int32_t rows) {
        source_ = source;
        source_stride_ = source_stride;
        target_ = target;
        target_stride_ = target_stride;
        row_bytes_ = row_bytes;
        rows_ = rows;
        // The barriers order these writes before the workers read them, and the workers' rows
        // before the return.
        start_.arrive_and_wait();
        Band(0);
        done_.arrive_and_wait();
    }

private:
    void Work(std::int32_t index) {
        for (;;) {
            start_.arrive_and_wait();
            if (quit_) {
                return;
            }
            Band(index);
            done_.arrive_and_wait();
        }
    }

    void Band(std::int32_t index) const {
        const std::int64_t first = std::int64_t{rows_} * index / threads_;
        const std::int64_t end = std::int64_t{rows_} * (index + 1) / threads_;
        for (std::int64_t y = first; y < end; ++y) {
            std::memcpy(target_ + y * target_stride_, source_ + y * source_stride_, row_bytes_);
        }
    }

    const std::int32_t threads_;
    std::barrier<> start_;
    std::barrier<> done_;
    std::vector<std::thread> workers_;
    bool quit_ = false;
    const unsigned char* source_ = nullptr;
    std::ptrdiff_t source_stride_ = 0;
    unsigned char* target_ = nullptr;
    std::ptrdiff_t target_stride_ = 0;
    std::size_t row_bytes_ = 0;
    std::int32_t rows_ = 0;
};
