#pragma once
// Fixtures of the diagnostics tests: the home variables put back after each test, and a home
// directory of the test's own below the system's temporary folder.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/environment.h"

namespace diagnostics_test {

// The log writes its file in text mode: on Windows every "\n" reaches the file as "\r\n".
#ifdef _WIN32
inline constexpr const char* kFileLineEnd = "\r\n";
// The Windows console cannot be read back from here; on POSIX the log's console is stderr.
inline constexpr bool kConsoleReadable = false;
#else
inline constexpr const char* kFileLineEnd = "\n";
inline constexpr bool kConsoleReadable = true;
#endif

// text as the log file holds it.
inline std::string InFile(const std::string& text) {
    std::string file;
    for (char c : text) {
        if (c == '\n') {
            file += kFileLineEnd;
        } else {
            file += c;
        }
    }
    return file;
}

inline std::ostringstream Message(const std::string& text) {
    std::ostringstream message;
    message << text;
    return message;
}

// Saves HOME, HOMEPATH and HOMEDRIVE and restores them, set or unset, when it goes.
class HomeVariablesGuard {
public:
    static constexpr std::array<const char*, 3> kNames = {"HOME", "HOMEPATH", "HOMEDRIVE"};

    HomeVariablesGuard() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            saved_[i] = platform::ReadEnvironmentVariable(kNames[i]);
        }
    }
    ~HomeVariablesGuard() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            platform::WriteEnvironmentVariable(kNames[i], saved_[i]);
        }
    }
    HomeVariablesGuard(const HomeVariablesGuard&) = delete;
    HomeVariablesGuard& operator=(const HomeVariablesGuard&) = delete;

    // Sets the three variables; nullopt removes one.
    static void Set(const std::optional<std::string>& home, const std::optional<std::string>& path,
                    const std::optional<std::string>& drive) {
        EXPECT_TRUE(platform::WriteEnvironmentVariable("HOME", home));
        EXPECT_TRUE(platform::WriteEnvironmentVariable("HOMEPATH", path));
        EXPECT_TRUE(platform::WriteEnvironmentVariable("HOMEDRIVE", drive));
    }

private:
    std::array<std::optional<std::string>, 3> saved_;
};

// A new, empty folder that HOME points at (HOMEPATH and HOMEDRIVE removed) for one test; the
// variables are restored and the folder removed afterwards.
class TemporaryHome {
public:
    TemporaryHome() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device random;
        do {
            root_ = base / ("vt_chromasift_home_" + std::to_string(random()));
        } while (!std::filesystem::create_directory(root_));
        HomeVariablesGuard::Set(root_.string(), std::nullopt, std::nullopt);
    }
    ~TemporaryHome() {
        // An open log file cannot be removed on Windows: leave the folder then.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    // The path the log builds: HOME, "/", then the log's own part.
    std::string LogPath() const { return root_.string() + "/ventaro/chromasift_ae.log"; }

    void CreateLogFolder() const { std::filesystem::create_directories(root_ / "ventaro"); }

    void CreateLogFile(const std::string& contents) const {
        CreateLogFolder();
        std::ofstream file(LogPath(), std::ios::binary);
        file << contents;
    }

    bool LogFileExists() const { return std::filesystem::exists(LogPath()); }

    std::string ReadLogFile() const {
        std::ifstream file(LogPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    HomeVariablesGuard variables_;
    std::filesystem::path root_;
};

// Collects what the log writes to its console where that can be read back.
class ConsoleCapture {
public:
    ConsoleCapture() { testing::internal::CaptureStderr(); }
    ~ConsoleCapture() {
        if (!taken_) {
            testing::internal::GetCapturedStderr();
        }
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Take() {
        taken_ = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};

}  // namespace diagnostics_test
