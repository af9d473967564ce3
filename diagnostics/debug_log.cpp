/*
 * Writes messages to a log file and a console, both opened lazily by EnsureOpen. The constructor
 * and each Log call run it under lock_, so a file created while the process is running is picked
 * up by the next message. The public methods take the same lock, which keeps messages from
 * different threads whole.
 */
#include "diagnostics/debug_log.h"

#include <cstring>

#include "diagnostics/home_directory.h"

DebugLog& DebugLog::Instance() {
    // A function-local static is created exactly once even when two threads log first together.
    static DebugLog instance;
    return instance;
}

DebugLog::DebugLog() {
    platform::CriticalSectionLock lock(lock_);
    EnsureOpen();
}

DebugLog::~DebugLog() {
    if (console_ != nullptr) {
        platform::FreeConsole();
    }
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// Callers must hold lock_. Each step is skipped once its result exists, so repeated calls are
// cheap and a failed step is tried again next time.
void DebugLog::EnsureOpen() {
    if (path_.empty()) {
        path_ = HomeDirectory() + kLogFileName;
    }
    if (file_ == nullptr && !path_.empty()) {
        // Probe for the file first: opening for appending would create it.
        if (std::FILE* probe = std::fopen(path_.c_str(), "r")) {
            std::fclose(probe);
            file_ = std::fopen(path_.c_str(), "a+");
        }
    }
    if (file_ != nullptr) {
        // Nothing sets active_ back to false, so logging stays on for the life of the object.
        active_ = true;
    }
    if (active_ && console_ == nullptr) {
        platform::AllocateConsole();
        platform::SetConsoleWindowTitle(kConsoleTitle);
        console_ = platform::ConsoleOutput();
        if (console_ != nullptr) {
            platform::SetConsoleScreenBufferSize(console_, 120, 5000);
        }
    }
}

void DebugLog::Log(const std::ostringstream& message, int level) {
    platform::CriticalSectionLock lock(lock_);
    EnsureOpen();
    if (level < minimum_level_) {
        return;
    }
    const std::string text = message.str();
    if (file_ != nullptr) {
        std::fprintf(file_, "%s", text.c_str());
        // Flushing after each message keeps the text written so far if the process crashes later.
        std::fflush(file_);
    }
    if (console_ != nullptr) {
        platform::WriteToConsole(console_, text.c_str(),
                                 static_cast<std::uint32_t>(std::strlen(text.c_str())));
    }
}

// Reports the state left by the last EnsureOpen and does not look for the file itself.
bool DebugLog::IsActive() {
    platform::CriticalSectionLock lock(lock_);
    return active_;
}

std::string DebugLog::Path() {
    platform::CriticalSectionLock lock(lock_);
    return path_;
}
