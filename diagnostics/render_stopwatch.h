#pragma once
// Times one render with the high-resolution counter and writes the time to the log.

#include <cstdint>

class DebugLog;

class RenderStopwatch {
public:
    void Start();
    void Stop();
    double ElapsedSeconds() const;

    // Writes an empty line, then "overall render time: <seconds> seconds", at level 1, to the
    // process log or to the given one.
    void LogRenderTime() const;
    void LogRenderTime(DebugLog& log) const;

private:
    std::int64_t frequency_ = 0;
    std::int64_t start_ = 0;
    std::int64_t stop_ = 0;
};
