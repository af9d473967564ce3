/*
 * Checks processor and timer queries, environment variables and console calls against the real
 * process. The last two change state that the whole process shares, so the tests remove the
 * variable and release the console when they finish.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/system_info.h"
#include "platform/threads.h"

namespace {

TEST(PlatformSystem, ReportsProcessorsAndAMonotonicCounter) {
    EXPECT_GE(platform::ProcessorCount(), 1u);
    EXPECT_GT(platform::PerformanceFrequency(), 0);
    std::int64_t first = platform::PerformanceCounter();
    // Gives the counter time to advance, since two readings in direct succession could be equal
    // and fail the strict comparison.
    platform::SleepMilliseconds(2);
    std::int64_t second = platform::PerformanceCounter();
    EXPECT_GT(second, first);
}

TEST(PlatformSystem, EnvironmentVariablesCanBeSetReadAndRemoved) {
    const std::string name = "CHROMASIFT_PLATFORM_TEST_VARIABLE";
    ASSERT_TRUE(platform::WriteEnvironmentVariable(name, std::string("a value")));
    EXPECT_EQ(platform::ReadEnvironmentVariable(name), std::optional<std::string>("a value"));
    // An empty value is not a removal: it reads back as an empty string, while writing nullopt
    // makes the variable read back as nullopt.
    ASSERT_TRUE(platform::WriteEnvironmentVariable(name, std::string()));
    EXPECT_EQ(platform::ReadEnvironmentVariable(name), std::optional<std::string>(""));
    ASSERT_TRUE(platform::WriteEnvironmentVariable(name, std::nullopt));
    EXPECT_EQ(platform::ReadEnvironmentVariable(name), std::nullopt);
}

TEST(PlatformSystem, ConsoleCallsCanBeMadeInAnyOrder) {
    // Which of these succeed depends on whether the process already has a console; none may
    // crash, and writing through a null handle fails.
    platform::AllocateConsole();
    platform::SetConsoleWindowTitle("Debug Window");
    platform::ConsoleHandle console = platform::ConsoleOutput();
    if (console != nullptr) {
        platform::SetConsoleScreenBufferSize(console, 120, 5000);
        // The count is passed separately: 21 visible characters and spaces plus the newline make
        // 22, without the terminating zero.
        platform::WriteToConsole(console, "platform console test\n", 22);
    }
    EXPECT_FALSE(platform::WriteToConsole(nullptr, "x", 1));
    platform::FreeConsole();
}

}  // namespace
