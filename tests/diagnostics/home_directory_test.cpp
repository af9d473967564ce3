#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "diagnostics/debug_log.h"
#include "diagnostics/home_directory.h"
#include "diagnostics_test_support.h"

namespace {

using diagnostics_test::HomeVariablesGuard;

struct HomeCase {
    std::optional<std::string> home;
    std::optional<std::string> home_path;
    std::optional<std::string> home_drive;
    std::string directory;
};

class HomeDirectoryFromVariables : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeDirectoryFromVariables, GivesTheDirectoryAndTheLogPathBuiltOnIt) {
    const HomeCase& c = GetParam();
    HomeVariablesGuard restore;
    HomeVariablesGuard::Set(c.home, c.home_path, c.home_drive);
    EXPECT_EQ(HomeDirectory(), c.directory);
    // Without a home the log path stays relative to the current folder.
    DebugLog log;
    EXPECT_EQ(log.Path(), c.directory + "ventaro/chromasift_ae.log");
    EXPECT_FALSE(log.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    HomeVariables, HomeDirectoryFromVariables,
    ::testing::Values(
        // The Windows way: drive and path apart, separators mixed as built.
        HomeCase{std::nullopt, "\\Users\\someone", "C:", "C:\\Users\\someone/"},
        HomeCase{std::nullopt, "\\Users\\someone", std::nullopt, "\\Users\\someone/"},
        // The drive goes in front of HOME too, and HOME wins over HOMEPATH.
        HomeCase{"/home/someone", std::nullopt, "D:", "D:/home/someone/"},
        HomeCase{"/home/someone", "\\Users\\other", std::nullopt, "/home/someone/"},
        HomeCase{"/home/someone", "\\Users\\other", "E:", "E:/home/someone/"},
        // Neither HOME nor HOMEPATH: no home at all, whatever the drive.
        HomeCase{std::nullopt, std::nullopt, "C:", ""},
        HomeCase{std::nullopt, std::nullopt, std::nullopt, ""}));

}  // namespace
