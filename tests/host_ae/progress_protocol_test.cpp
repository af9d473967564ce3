// The progress protocol of parallel runs: only the host's thread asks the host, a cancel or an
// error stops the run, the workers stop after their current row, and runs do not see each
// other's outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "host_ae_test_support.h"
#include "host_sim/image.h"

namespace host_ae_test {
namespace {

// Lets threads wait until another one opens it; it stays open.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> hold(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(mutex_);
        opened_.wait(hold, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// One entry per job of a run: how often it ran, on which thread, and what ReportProgress said.
struct RowLog {
    explicit RowLog(std::uint32_t rows) : runs(rows), worker(rows), report(rows) {
        for (auto& r : report) {
            r = -1;
        }
    }
    std::vector<std::atomic<int>> runs;
    std::vector<std::atomic<std::uint32_t>> worker;
    std::vector<std::atomic<std::int32_t>> report;

    void Note(std::uint32_t row, std::uint32_t thread, std::int32_t result) {
        ++runs[row];
        worker[row] = thread;
        report[row] = result;
    }
    // Rows run by the given thread, with their reports, in row order.
    std::vector<std::int32_t> ReportsOf(std::uint32_t thread) const {
        std::vector<std::int32_t> reports;
        for (std::size_t row = 0; row < runs.size(); ++row) {
            if (runs[row] > 0 && worker[row] == thread) {
                reports.push_back(report[row]);
            }
        }
        return reports;
    }
    int TotalRuns() const {
        int total = 0;
        for (const auto& r : runs) {
            total += r;
        }
        return total;
    }
    bool NoRowTwice() const {
        return std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r <= 1; });
    }
};

constexpr std::uint32_t kRows = 256;
constexpr A_long kHostThreads = 4;

// A run in which the host's thread reports after each of its rows and the workers hold their
// first row until the host's thread has made `reports` reports, so that each worker is busy with
// exactly one row when the host's answer changes. Returns the run's result.
std::uint32_t RunHeldRows(TestEffect& effect, RowLog& log, int reports) {
    Gate gate;
    std::atomic<int> host_thread_rows{0};
    return effect.RunParallel(
        kRows, [&](std::uint32_t row, std::uint32_t count, std::uint32_t worker) -> std::uint32_t {
            if (worker != 0) {
                gate.Wait();
            }
            const std::int32_t result = effect.ReportProgress(static_cast<std::int32_t>(row),
                                                              static_cast<std::int32_t>(count));
            log.Note(row, worker, result);
            if (worker == 0 && ++host_thread_rows >= reports) {
                gate.Open();
            }
            return static_cast<std::uint32_t>(result);
        });
}

// A run in which only workers report: the host's thread holds its first row until a worker has
// finished one. Returns the run's result.
std::uint32_t RunWorkerReports(TestEffect& effect, RowLog& log) {
    Gate worker_done;
    return effect.RunParallel(
        kRows, [&](std::uint32_t row, std::uint32_t count, std::uint32_t worker) -> std::uint32_t {
            if (worker == 0) {
                worker_done.Wait();
                log.Note(row, worker, 0);
                return 0;
            }
            const std::int32_t result = effect.ReportProgress(static_cast<std::int32_t>(row),
                                                              static_cast<std::int32_t>(count));
            log.Note(row, worker, result);
            worker_done.Open();
            return static_cast<std::uint32_t>(result);
        });
}

struct ProgressOutcome {
    std::uint32_t first_run = 0;
    std::int32_t report_between = 0;
    std::uint32_t second_run = 0;
    std::int32_t thread_count = 0;
};

TEST(ProgressProtocol, AHostThatCancelsStopsTheRunAndTheNextRunStartsClean) {
    host_sim::HostConfig config;
    config.host_threads = kHostThreads;
    host_sim::SimulatedHost host = MakeSetUpHost(config);
    constexpr int kCancellingCall = 3;
    host.Faults().progress_fault_from_call = kCancellingCall;
    host.Faults().progress_error = PF_Interrupt_CANCEL;

    RowLog first(kRows);
    RowLog second(kRows);
    ProgressOutcome outcome;
    TheBench().action_on = "RenderARGB8";
    TheBench().action = [&](TestEffect& effect) -> PF_Err {
        outcome.thread_count = effect.GetThreadCount(-1);
        if (outcome.thread_count > 1) {
            outcome.first_run = RunHeldRows(effect, first, kCancellingCall);
            // A report outside any run: the host, still cancelling, is answered once more.
            outcome.report_between = effect.ReportProgress(0, 1);
            outcome.second_run = RunWorkerReports(effect, second);
        }
        return static_cast<PF_Err>(outcome.first_run);
    };
    host_sim::Image input(host_sim::kARGB8, 2, 2);
    host_sim::Image output(host_sim::kARGB8, 2, 2);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});

    ASSERT_EQ(outcome.thread_count, kHostThreads);
    EXPECT_EQ(outcome.first_run, std::uint32_t(PF_Interrupt_CANCEL));
    EXPECT_EQ(frame.result, PF_Interrupt_CANCEL);
    // The host's thread stops at the cancelling answer.
    EXPECT_EQ(first.ReportsOf(0), (std::vector<std::int32_t>{0, 0, PF_Interrupt_CANCEL}));
    // Each worker finishes the row it holds, learns of the cancel and takes no further row.
    for (std::uint32_t worker = 1; worker < kHostThreads; ++worker) {
        EXPECT_EQ(first.ReportsOf(worker), std::vector<std::int32_t>{PF_Interrupt_CANCEL})
            << "worker " << worker;
    }
    EXPECT_EQ(first.TotalRuns(), kCancellingCall + kHostThreads - 1);
    EXPECT_TRUE(first.NoRowTwice());

    // The next run: the workers' reports succeed although the host still cancels, because they
    // never ask the host and the run began with a clean last answer.
    EXPECT_EQ(outcome.report_between, PF_Interrupt_CANCEL);
    EXPECT_EQ(outcome.second_run, 0u);
    EXPECT_EQ(second.TotalRuns(), int(kRows));
    EXPECT_TRUE(second.NoRowTwice());
    for (std::uint32_t worker = 1; worker < kHostThreads; ++worker) {
        for (std::int32_t report : second.ReportsOf(worker)) {
            EXPECT_EQ(report, 0) << "worker " << worker;
        }
    }

    // Only the host's thread called the host: for its own rows and the report between the runs.
    EXPECT_EQ(frame.progress_calls, kCancellingCall + 1);
    EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

TEST(ProgressProtocol, AHostErrorIsTheRunsResultWhileTheWorkersSeeACancel) {
    host_sim::HostConfig config;
    config.host_threads = kHostThreads;
    host_sim::SimulatedHost host = MakeSetUpHost(config);
    host.Faults().progress_fault_from_call = 2;
    host.Faults().progress_error = PF_Err_OUT_OF_MEMORY;

    RowLog rows(kRows);
    std::uint32_t run = 0;
    TheBench().action_on = "RenderARGB8";
    TheBench().action = [&](TestEffect& effect) -> PF_Err {
        EXPECT_EQ(effect.GetThreadCount(-1), kHostThreads);
        run = RunHeldRows(effect, rows, 2);
        return static_cast<PF_Err>(run);
    };
    host_sim::Image input(host_sim::kARGB8, 2, 2);
    host_sim::Image output(host_sim::kARGB8, 2, 2);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &output});

    EXPECT_EQ(run, std::uint32_t(PF_Err_OUT_OF_MEMORY));
    EXPECT_EQ(frame.result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(rows.ReportsOf(0), (std::vector<std::int32_t>{0, PF_Err_OUT_OF_MEMORY}));
    for (std::uint32_t worker = 1; worker < kHostThreads; ++worker) {
        EXPECT_EQ(rows.ReportsOf(worker), std::vector<std::int32_t>{PF_Interrupt_CANCEL})
            << "worker " << worker;
    }
    EXPECT_EQ(frame.progress_calls, 2);
    EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
}

}  // namespace
}  // namespace host_ae_test
