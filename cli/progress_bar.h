#pragma once
// A one-line progress bar with frames per second for sequences, redrawn in place on standard
// error. It draws only when enabled (standard error is a terminal and the user did not ask for
// quiet): a log file or a pipe never receives it.

#include <chrono>
#include <cstdio>
#include <string>

namespace chromasift_cli {

class ProgressBar {
public:
    // total: 0 when not known (frames from a pipe).
    ProgressBar(std::FILE* stream, long total, bool enabled);

    // done frames of the total are finished.
    void Update(long done);
    // Ends the line (once), if anything was drawn.
    void Finish();

    // The line drawn for done of total after seconds, bar_width characters of bar; without a bar
    // when the total is not known (0).
    static std::string Line(long done, long total, double seconds, int bar_width);

private:
    std::FILE* stream_;
    long total_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace chromasift_cli
