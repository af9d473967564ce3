/*
 * Redraws one line of progress on a stream and ends it with a newline when the work is over.
 * Update measures the time since construction and has Line build the text; Line uses no object
 * state, so it can be called without a stream or a clock.
 */
#include "cli/progress_bar.h"

#include <cstdio>

namespace chromasift_cli {

// A null stream disables the bar, so Update never writes to it.
ProgressBar::ProgressBar(std::FILE* stream, long total, bool enabled)
    : stream_(stream),
      total_(total),
      enabled_(enabled && stream != nullptr),
      start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(long done) {
    if (!enabled_) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string line = Line(done, total_, seconds, 30);
    std::fprintf(stream_, "\r%s", line.c_str());
    // Without a newline the text could wait in the stream's buffer.
    std::fflush(stream_);
    drawn_ = true;
}

void ProgressBar::Finish() {
    if (drawn_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
        drawn_ = false;
    }
}

std::string ProgressBar::Line(long done, long total, double seconds, int bar_width) {
    done = done < 0 ? 0 : done;
    if (total < 1) {
        char numbers[96];
        if (seconds > 0.0 && done > 0) {
            std::snprintf(numbers, sizeof numbers, "%ld frames  %.1f fps", done,
                          double(done) / seconds);
        } else {
            std::snprintf(numbers, sizeof numbers, "%ld frames", done);
        }
        return numbers;
    }
    // Keeps `filled` within the bar, so the count of blanks below cannot go negative.
    done = done > total ? total : done;
    // Rounded down: 7 of 20 on a bar of 30 gives 210 / 20 = 10 marks, and the bar is full only at
    // the last frame.
    const int filled = int(done * bar_width / total);
    std::string line = "[";
    line.append(std::size_t(filled), '#');
    line.append(std::size_t(bar_width - filled), ' ');
    line += "] ";
    char numbers[96];
    if (seconds > 0.0 && done > 0) {
        std::snprintf(numbers, sizeof numbers, "%ld/%ld frames  %.1f fps", done, total,
                      double(done) / seconds);
    } else {
        std::snprintf(numbers, sizeof numbers, "%ld/%ld frames", done, total);
    }
    return line + numbers;
}

}  // namespace chromasift_cli
