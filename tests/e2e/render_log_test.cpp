// The module's log when the user has switched it on (the log file exists below the home
// directory): every render command and the two lines of the render time, in order.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "platform/environment.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A home directory of the test's own holding an empty "ventaro/chromasift_ae.log"; the home
// variables are put back when it goes. The module must be loaded after it exists: the log works
// its path out once, at its first use.
class LoggingHome {
public:
    LoggingHome() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            saved_[i] = platform::ReadEnvironmentVariable(kNames[i]);
        }
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        home_ = fs::temp_directory_path() / ("chromasift_e2e_home_" + std::to_string(stamp));
        fs::create_directories(home_ / "ventaro");
        std::ofstream(LogPath()).close();
        // The log puts HOMEDRIVE in front of HOME: leave it out.
        platform::WriteEnvironmentVariable("HOME", home_.string());
        platform::WriteEnvironmentVariable("HOMEPATH", std::nullopt);
        platform::WriteEnvironmentVariable("HOMEDRIVE", std::nullopt);
    }
    ~LoggingHome() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            platform::WriteEnvironmentVariable(kNames[i], saved_[i]);
        }
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    LoggingHome(const LoggingHome&) = delete;
    LoggingHome& operator=(const LoggingHome&) = delete;

    fs::path LogPath() const { return home_ / "ventaro" / "chromasift_ae.log"; }

    // The log's lines, without the carriage returns a text-mode file has on Windows.
    std::vector<std::string> Lines() const {
        std::ifstream file(LogPath(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        std::string line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        EXPECT_TRUE(line.empty()) << "the log ends in the middle of a line: " << line;
        return lines;
    }

private:
    static constexpr std::array<const char*, 3> kNames = {"HOME", "HOMEPATH", "HOMEDRIVE"};
    std::array<std::optional<std::string>, 3> saved_;
    fs::path home_;
};

bool IsRenderTime(const std::string& line) {
    const std::string head = "overall render time: ";
    const std::string tail = " seconds";
    if (line.size() <= head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    std::istringstream number(line.substr(head.size(), line.size() - head.size() - tail.size()));
    double seconds = -1.0;
    number >> seconds;
    return !number.fail() && number.eof() && seconds >= 0.0;
}

// The lines a render leaves: its command (or both smart commands), then, after whatever the
// render itself logs (the thread pool's start), an empty line and the render time.
void ExpectRenderLines(const std::vector<std::string>& lines,
                       const std::vector<std::string>& commands) {
    ASSERT_GE(lines.size(), commands.size() + 2);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(lines[i], commands[i]);
    }
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_TRUE(IsRenderTime(lines.back())) << lines.back();
}

TEST(RenderLog, ASmartFrameLogsBothCommandsAndItsTime) {
    LoggingHome home;
    {
        SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
        const Image input = KnownImage(host_sim::kARGB8, 4, 4);
        Image output = SentinelImage(host_sim::kARGB8, 4, 4);
        ASSERT_EQ(host.RenderFrame({&input, &output}).result, PF_Err_NONE);
    }
    ExpectRenderLines(home.Lines(), {"PF_Cmd_SMART_PRE_RENDER", "PF_Cmd_SMART_RENDER"});
}

TEST(RenderLog, ALegacyFrameLogsItsCommandAndItsTimeAlsoWhenCancelled) {
    LoggingHome home;
    {
        HostConfig config;
        config.host_threads = 1;
        SimulatedHost host = LoadedHost(HostDialect::kPremierePro, config);
        host.Faults().progress_fault_from_call = 1;
        const Image input = KnownImage(host_sim::kBGRA8, 4, 4);
        Image output = SentinelImage(host_sim::kBGRA8, 4, 4);
        ASSERT_EQ(host.RenderFrame({&input, &output}).result, PF_Interrupt_CANCEL);
    }
    ExpectRenderLines(home.Lines(), {"PF_Cmd_RENDER"});
}

}  // namespace
}  // namespace e2e
