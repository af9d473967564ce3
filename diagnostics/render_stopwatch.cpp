/*
 * Differences two platform counter readings and divides by the counter frequency only when seconds
 * are asked for, so Start and then Stop must run before the elapsed time is read or logged.
 */
#include "diagnostics/render_stopwatch.h"

#include <sstream>

#include "diagnostics/debug_log.h"
#include "platform/system_info.h"

void RenderStopwatch::Start() {
    frequency_ = platform::PerformanceFrequency();
    start_ = platform::PerformanceCounter();
}

void RenderStopwatch::Stop() {
    stop_ = platform::PerformanceCounter();
}

double RenderStopwatch::ElapsedSeconds() const {
    // A difference of 25,000,000 at a frequency of 10,000,000 gives 2.5.
    return static_cast<double>(stop_ - start_) / static_cast<double>(frequency_);
}

void RenderStopwatch::LogRenderTime() const {
    LogRenderTime(DebugLog::Instance());
}

void RenderStopwatch::LogRenderTime(DebugLog& log) const {
    std::ostringstream blank;
    blank << "\n";
    log.Log(blank, 1);
    std::ostringstream line;
    line << "overall render time: " << ElapsedSeconds() << " seconds"
         << "\n";
    log.Log(line, 1);
}
