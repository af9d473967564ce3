/*
 * Exercises manual-reset events from a single thread: create, set, reset, wait and close, then the
 * same operations on a null handle. No other thread signals, so every wait result follows from the
 * state the event was left in.
 */
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/last_error.h"

namespace {

TEST(PlatformEvents, ManualResetStaysSetUntilReset) {
    platform::EventHandle event = platform::CreateManualResetEvent(false);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(platform::LastErrorCode(), 0u);
    EXPECT_EQ(platform::WaitForEvent(event, 0), platform::WaitResult::kTimeout);
    EXPECT_TRUE(platform::SetEvent(event));
    EXPECT_EQ(platform::WaitForEvent(event, 0), platform::WaitResult::kSignaled);
    // A wait must not use up the signal. If the one above had done so, this wait without a time
    // limit would hang the test.
    EXPECT_EQ(platform::WaitForEvent(event, platform::kInfinite), platform::WaitResult::kSignaled);
    EXPECT_TRUE(platform::ResetEvent(event));
    EXPECT_EQ(platform::WaitForEvent(event, 1), platform::WaitResult::kTimeout);
    platform::CloseEvent(event);
}

TEST(PlatformEvents, CanStartSet) {
    platform::EventHandle event = platform::CreateManualResetEvent(true);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(platform::WaitForEvent(event, 0), platform::WaitResult::kSignaled);
    platform::CloseEvent(event);
}

TEST(PlatformEvents, NullHandleFailsWithTheSystemCode) {
    // Cleared before each failing call, so that the code read afterwards must come from that call
    // and not from an earlier one.
    platform::SetLastErrorCode(0);
    EXPECT_FALSE(platform::SetEvent(nullptr));
    EXPECT_EQ(platform::LastErrorCode(), platform::kInvalidHandleError);
    platform::SetLastErrorCode(0);
    EXPECT_FALSE(platform::ResetEvent(nullptr));
    EXPECT_EQ(platform::LastErrorCode(), platform::kInvalidHandleError);
    EXPECT_EQ(platform::WaitForEvent(nullptr, 0), platform::WaitResult::kFailed);
    // Has no result to check; the test passes if the call returns.
    platform::CloseEvent(nullptr);
}

}  // namespace
