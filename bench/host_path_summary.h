#pragma once
// The console report of the host-path benchmark, followed by what its figures mean side by side:
// per setting and thread count the frame time, megapixels per second, the speed-up over one
// thread and its share of the ideal N, the ratio to the parallel copy of the same frame at the
// same thread count (the frame again, from the caches, and frames in turn from main memory), and
// what the host path costs over the selection filter run in-process on a pool that is kept; then
// the overhead of a call on an HD frame and the cost of one call on a tiny frame. Times are
// milliseconds unless marked. Each benchmark's time is the median of its repetitions' real time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class HostPathSummary : public benchmark::ConsoleReporter {
public:
    struct Layout {
        std::vector<std::int32_t> thread_counts;
        std::vector<std::string> settings;
        double megapixels = 0.0;
        // Names of one benchmark from its setting and thread count.
        std::string (*host_path)(const std::string& setting, std::int32_t threads) = nullptr;
        std::string (*filter)(const std::string& setting, std::int32_t threads) = nullptr;
        std::string (*cached_copy)(std::int32_t threads) = nullptr;
        std::string (*memory_copy)(std::int32_t threads) = nullptr;
        // An HD frame with the defaults: the host path, and the filter on a kept pool.
        std::string (*hd_host_path)(std::int32_t threads) = nullptr;
        std::string (*hd_filter)(std::int32_t threads) = nullptr;
        std::string (*per_call)(std::int32_t threads) = nullptr;
    };

    explicit HostPathSummary(Layout layout) : layout_(std::move(layout)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                seconds_[run.run_name.function_name].push_back(seconds);
            } else if (run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = seconds;
            }
        }
    }

    void Finalize() override {
        benchmark::ConsoleReporter::Finalize();
        if (seconds_.empty() && medians_.empty()) {
            return;
        }
        std::string text;
        for (const std::string& setting : layout_.settings) {
            AppendSetting(text, setting);
        }
        AppendHdOverhead(text);
        AppendPerCall(text);
        GetOutputStream() << text << std::flush;
    }

private:
    // Median seconds per frame, or a negative value when the benchmark did not run.
    double Seconds(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) {
            return median->second;
        }
        const auto found = seconds_.find(name);
        if (found == seconds_.end() || found->second.empty()) {
            return -1.0;
        }
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const std::size_t half = values.size() / 2;
        return values.size() % 2 == 1 ? values[half] : 0.5 * (values[half - 1] + values[half]);
    }

    static void Cell(std::string& text, const char* format, double value, bool known) {
        char cell[32];
        if (known) {
            std::snprintf(cell, sizeof cell, format, value);
        } else {
            std::snprintf(cell, sizeof cell, "%10s", "-");
        }
        text += cell;
    }

    // Whether the benchmark named by name(n) ran for any of the thread counts.
    template <class Name>
    bool AnyRan(Name name) const {
        for (std::int32_t n : layout_.thread_counts) {
            if (Seconds(name(n)) > 0.0) {
                return true;
            }
        }
        return false;
    }

    static void ThreadsCell(std::string& text, std::int32_t n) {
        char threads[16];
        std::snprintf(threads, sizeof threads, "%10d", n);
        text += threads;
    }

    void AppendSetting(std::string& text, const std::string& setting) const {
        if (!AnyRan([&](std::int32_t n) { return layout_.host_path(setting, n); })) {
            return;
        }
        const double one = Seconds(layout_.host_path(setting, 1));
        text += "\nHost path, setting \"" + setting +
                "\" (median real time per frame; goals: speed-up >= 0.8 x N, host/copy <= 2)\n";
        text +=
            "   threads   host ms      MP/s  speed-up speed-up/N   copy ms host/copy"
            "  mem copy  host/mem filter ms host-filter\n";
        for (std::int32_t n : layout_.thread_counts) {
            const double host = Seconds(layout_.host_path(setting, n));
            const double cached = Seconds(layout_.cached_copy(n));
            const double memory = Seconds(layout_.memory_copy(n));
            const double filter = Seconds(layout_.filter(setting, n));
            ThreadsCell(text, n);
            Cell(text, "%10.2f", host * 1e3, host > 0.0);
            Cell(text, "%10.0f", layout_.megapixels / host, host > 0.0);
            Cell(text, "%10.2f", one / host, host > 0.0 && one > 0.0);
            Cell(text, "%11.2f", one / host / n, host > 0.0 && one > 0.0);
            Cell(text, "%10.2f", cached * 1e3, cached > 0.0);
            Cell(text, "%10.1f", host / cached, host > 0.0 && cached > 0.0);
            Cell(text, "%10.2f", memory * 1e3, memory > 0.0);
            Cell(text, "%10.1f", host / memory, host > 0.0 && memory > 0.0);
            Cell(text, "%10.2f", filter * 1e3, filter > 0.0);
            Cell(text, "%12.2f", (host - filter) * 1e3, host > 0.0 && filter > 0.0);
            text += "\n";
        }
    }

    // What a call costs beyond the rows on an HD frame: the host path (a new effect object, its
    // pool started and joined, the host's callbacks) less the filter on a pool that is kept.
    void AppendHdOverhead(std::string& text) const {
        if (!AnyRan(layout_.hd_host_path)) {
            return;
        }
        text +=
            "\nPer-call overhead on a 1920x1080 frame, setting \"defaults\" (host path less the "
            "filter on a kept pool)\n";
        text += "   threads   host ms filter ms overhead ms  overhead %\n";
        for (std::int32_t n : layout_.thread_counts) {
            const double host = Seconds(layout_.hd_host_path(n));
            const double filter = Seconds(layout_.hd_filter(n));
            const bool both = host > 0.0 && filter > 0.0;
            ThreadsCell(text, n);
            Cell(text, "%10.2f", host * 1e3, host > 0.0);
            Cell(text, "%10.2f", filter * 1e3, filter > 0.0);
            Cell(text, "%12.2f", (host - filter) * 1e3, both);
            Cell(text, "%12.1f", (host - filter) / host * 100.0, both);
            text += "\n";
        }
    }

    void AppendPerCall(std::string& text) const {
        if (!AnyRan(layout_.per_call)) {
            return;
        }
        text += "\nPer-call cost of the host path (a 16x16 frame: setup, threads, teardown)\n";
        text += "   threads   call us\n";
        for (std::int32_t n : layout_.thread_counts) {
            const double call = Seconds(layout_.per_call(n));
            ThreadsCell(text, n);
            Cell(text, "%10.1f", call * 1e6, call > 0.0);
            text += "\n";
        }
    }

    Layout layout_;
    std::map<std::string, std::vector<double>> seconds_;
    // From --benchmark_repetitions, which also reports the runs' median.
    std::map<std::string, double> medians_;
};
