/*
 * Drives a stopwatch through Start, Stop and LogRenderTime against a log in a temporary home,
 * first without a log file and then with an empty one. A file present before the log is built gets
 * the time; without one nothing is logged and no file appears.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "diagnostics/debug_log.h"
#include "diagnostics/render_stopwatch.h"
#include "diagnostics_test_support.h"

namespace {

using diagnostics_test::ConsoleCapture;
using diagnostics_test::InFile;
using diagnostics_test::kConsoleReadable;
using diagnostics_test::TemporaryHome;

TEST(RenderStopwatch, TimesAndLogsNothingWhileTheLogIsInactive) {
    TemporaryHome home;
    DebugLog log;
    RenderStopwatch stopwatch;
    stopwatch.Start();
    stopwatch.Stop();
    EXPECT_GE(stopwatch.ElapsedSeconds(), 0.0);
    stopwatch.LogRenderTime(log);
    EXPECT_FALSE(log.IsActive());
    EXPECT_FALSE(home.LogFileExists());
}

TEST(RenderStopwatch, LogsAnEmptyLineThenTheRenderTimeInTheDefaultFormat) {
    TemporaryHome home;
    home.CreateLogFile("");
    ConsoleCapture console;
    RenderStopwatch stopwatch;
    {
        // The log goes out of scope before its file is read back, while the stopwatch outlives it
        // to supply the expected seconds.
        DebugLog log;
        stopwatch.Start();
        stopwatch.Stop();
        stopwatch.LogRenderTime(log);
    }
    // The seconds as the stream writes a double by default: up to six significant digits.
    std::ostringstream seconds;
    seconds << stopwatch.ElapsedSeconds();
    const std::string lines = "\noverall render time: " + seconds.str() + " seconds\n";
    EXPECT_EQ(home.ReadLogFile(), InFile(lines));
    const std::string shown = console.Take();
    if (kConsoleReadable) {
        EXPECT_EQ(shown, lines);
    }
}

}  // namespace
