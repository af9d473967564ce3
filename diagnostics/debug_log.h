#pragma once
// The process-wide diagnostic log. It writes to "ventaro/chromasift_ae.log" below the home
// directory and to a console window, but only once that file exists: users switch logging on by
// creating the file, and the log never creates it.

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/critical_section.h"

// Prefixes callers put in front of warning (level 2) and error (level 3) messages.
inline constexpr const char* kLogWarningPrefix = "-**### WARNING ###**-: ";
inline constexpr const char* kLogErrorPrefix = "-**###  ERROR  ###**-: ";

class DebugLog {
public:
    static constexpr const char* kLogFileName = "ventaro/chromasift_ae.log";
    static constexpr const char* kConsoleTitle = "Debug Window";

    // The process's log, created on first use.
    static DebugLog& Instance();

    // Writes the complete text of message (levels 1 information, 2 warning, 3 error) to the
    // file and the console when the log is active. Callers end their lines with "\n".
    void Log(const std::ostringstream& message, int level);

    bool IsActive();
    std::string Path();

    DebugLog();
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

private:
    void EnsureOpen();

    std::string path_;
    std::FILE* file_ = nullptr;
    bool active_ = false;
    int minimum_level_ = 1;
    platform::CriticalSection lock_;
    platform::ConsoleHandle console_ = nullptr;
};
