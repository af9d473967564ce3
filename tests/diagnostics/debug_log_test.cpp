/*
 * Checks that the log file's existence is the switch for logging, and that what gets through
 * reaches the file and the console unchanged. The tests first set up a temporary home, then start
 * capturing standard error, and only then create the log, so output from its constructor is caught
 * too. The log lives in an inner scope and is destroyed before the file and the capture are read.
 * Console text is compared only where the platform lets it be read back, while the file is checked
 * everywhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/debug_log.h"
#include "diagnostics_test_support.h"
#include "platform/threads.h"

namespace {

using diagnostics_test::ConsoleCapture;
using diagnostics_test::InFile;
using diagnostics_test::kConsoleReadable;
using diagnostics_test::Message;
using diagnostics_test::TemporaryHome;

void LogOneOfEachLevel(DebugLog& log) {
    log.Log(Message("first line\n"), 1);
    log.Log(Message(std::string(kLogWarningPrefix) + "careful\n"), 2);
    log.Log(Message(std::string(kLogErrorPrefix) + "broken\n"), 3);
}

// Spelt out instead of built from the prefix constants, so a change to either constant fails the
// append test.
const std::string kOneOfEachLevel =
    "first line\n-**### WARNING ###**-: careful\n-**###  ERROR  ###**-: broken\n";

TEST(DebugLog, WithoutTheFileNothingIsCreatedNoConsoleOpensAndMessagesAreDropped) {
    // A missing folder and a folder without the file must both leave logging off.
    for (bool folder_exists : {false, true}) {
        TemporaryHome home;
        if (folder_exists) {
            home.CreateLogFolder();
        }
        ConsoleCapture console;
        {
            DebugLog log;
            LogOneOfEachLevel(log);
            EXPECT_FALSE(log.IsActive());
            // The path is known even while the log is inactive.
            EXPECT_EQ(log.Path(), home.LogPath());
        }
        EXPECT_FALSE(home.LogFileExists()) << "folder exists: " << folder_exists;
        const std::string shown = console.Take();
        if (kConsoleReadable) {
            EXPECT_EQ(shown, "");
        }
    }
}

TEST(DebugLog, AppendsAfterEarlierContentsExactlyWhatTheCallerWrote) {
    TemporaryHome home;
    // These bytes are written in binary, so the expected text keeps their bare "\n" and passes
    // only the log's own lines through InFile.
    home.CreateLogFile("earlier contents\n");
    ConsoleCapture console;
    {
        DebugLog log;
        EXPECT_TRUE(log.IsActive());
        LogOneOfEachLevel(log);
    }
    // Nothing goes before a prefix and nothing is added after a line.
    EXPECT_EQ(home.ReadLogFile(), "earlier contents\n" + InFile(kOneOfEachLevel));
    const std::string shown = console.Take();
    if (kConsoleReadable) {
        EXPECT_EQ(shown, kOneOfEachLevel);
    }
}

TEST(DebugLog, MessagesBelowLevelOneAreDropped) {
    TemporaryHome home;
    // The empty file turns logging on, so a missing line can only be due to its level.
    home.CreateLogFile("");
    ConsoleCapture console;
    {
        DebugLog log;
        log.Log(Message("level 0\n"), 0);
        log.Log(Message("level -1\n"), -1);
        log.Log(Message("level 1\n"), 1);
        log.Log(Message("level 2\n"), 2);
        log.Log(Message("level 3\n"), 3);
    }
    EXPECT_EQ(home.ReadLogFile(), InFile("level 1\nlevel 2\nlevel 3\n"));
    const std::string shown = console.Take();
    if (kConsoleReadable) {
        EXPECT_EQ(shown, "level 1\nlevel 2\nlevel 3\n");
    }
}

TEST(DebugLog, FileCreatedWhileRunningTurnsLoggingOnAtTheNextMessage) {
    TemporaryHome home;
    ConsoleCapture console;
    {
        DebugLog log;
        // This message is lost for good: it is not held back and written once the file appears.
        log.Log(Message("before\n"), 1);
        EXPECT_FALSE(log.IsActive());
        home.CreateLogFile("");
        log.Log(Message("after\n"), 1);
        EXPECT_TRUE(log.IsActive());
        log.Log(Message("later\n"), 2);
    }
    EXPECT_EQ(home.ReadLogFile(), InFile("after\nlater\n"));
    const std::string shown = console.Take();
    if (kConsoleReadable) {
        EXPECT_EQ(shown, "after\nlater\n");
    }
}

// Borrows the log, so the log and the Writer must both outlive the thread that uses them.
struct Writer {
    DebugLog* log = nullptr;
    char letter = 'a';
};

constexpr int kMessagesPerThread = 400;
constexpr std::size_t kMessageLength = 150;

std::uint32_t WriteLines(void* argument) {
    const auto& writer = *static_cast<Writer*>(argument);
    const std::string line = std::string(kMessageLength, writer.letter) + "\n";
    for (int i = 0; i < kMessagesPerThread; ++i) {
        // A new stream for each message leaves the log as the only object the threads share for
        // writing.
        writer.log->Log(Message(line), 1);
    }
    return 0;
}

// Every line must be one message, whole: the letter of one thread, kMessageLength times.
void ExpectWholeLines(const std::string& text, const std::string& where) {
    int a_lines = 0;
    int b_lines = 0;
    int broken = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without its newline is still judged, and start then moves past the end and
        // stops the loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // On Windows the file's lines end in "\r\n", and the "\r" is not part of the message.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == std::string(kMessageLength, 'a')) {
            a_lines++;
        } else if (line == std::string(kMessageLength, 'b')) {
            b_lines++;
        } else {
            // Covers mixed letters, a wrong length and an empty line: 149 times 'a' and one 'b'
            // counts as broken.
            broken++;
        }
        start = end + 1;
    }
    // Exact counts also catch messages lost or written twice, which leave no broken line.
    EXPECT_EQ(a_lines, kMessagesPerThread) << where;
    EXPECT_EQ(b_lines, kMessagesPerThread) << where;
    EXPECT_EQ(broken, 0) << where;
}

TEST(DebugLog, MessagesOfTwoThreadsNeverInterleave) {
    TemporaryHome home;
    home.CreateLogFile("");
    ConsoleCapture console;
    {
        DebugLog log;
        Writer writers[2] = {{&log, 'a'}, {&log, 'b'}};
        platform::ThreadHandle threads[2] = {};
        for (int i = 0; i < 2; ++i) {
            threads[i] = platform::StartThread(WriteLines, &writers[i], nullptr);
            ASSERT_NE(threads[i], nullptr);
        }
        // Both threads must end inside this scope, because they use log and writers until they
        // return.
        for (platform::ThreadHandle thread : threads) {
            EXPECT_EQ(platform::WaitForThread(thread, platform::kInfinite),
                      platform::WaitResult::kSignaled);
            platform::CloseThread(thread);
        }
    }
    ExpectWholeLines(home.ReadLogFile(), "file");
    const std::string shown = console.Take();
    if (kConsoleReadable) {
        ExpectWholeLines(shown, "console");
    }
}

}  // namespace
