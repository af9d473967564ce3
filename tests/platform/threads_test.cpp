#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "platform/critical_section.h"
#include "platform/events.h"
#include "platform/last_error.h"
#include "platform/process_threads.h"
#include "platform/threads.h"

namespace {

struct Shared {
    platform::EventHandle release = nullptr;
    std::atomic<platform::ThreadId> seen_id{0};
    std::atomic<int> runs{0};
};

std::uint32_t WaitThenRecord(void* argument) {
    auto* shared = static_cast<Shared*>(argument);
    platform::WaitForEvent(shared->release, platform::kInfinite);
    shared->seen_id = platform::CurrentThreadId();
    shared->runs++;
    return 7;
}

// A thread that keeps the module loaded behaves as any other thread to the code that started it.
TEST(PlatformThreads, StartsAtOnceReportsItsIdAndCanBeWaitedFor) {
    const struct {
        const char* name;
        platform::ThreadHandle (*start)(platform::ThreadRoutine, void*, platform::ThreadId*);
    } starters[] = {{"StartThread", platform::StartThread},
                    {"StartModuleThread", platform::StartModuleThread}};
    for (const auto& starter : starters) {
        SCOPED_TRACE(starter.name);
        Shared shared;
        shared.release = platform::CreateManualResetEvent(false);
        ASSERT_NE(shared.release, nullptr);
        platform::ThreadId id = 0;
        platform::ThreadHandle thread = starter.start(WaitThenRecord, &shared, &id);
        ASSERT_NE(thread, nullptr);
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, platform::CurrentThreadId());
        // Listed by the system while it runs, as the calling thread is.
        const std::vector<platform::ThreadId> listed = platform::ProcessThreadIds();
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), platform::CurrentThreadId()),
                  listed.end());

        EXPECT_EQ(platform::WaitForThread(thread, 1), platform::WaitResult::kTimeout);
        ASSERT_TRUE(platform::SetEvent(shared.release));
        EXPECT_EQ(platform::WaitForThread(thread, platform::kInfinite),
                  platform::WaitResult::kSignaled);
        // An ended thread is signalled for every later wait, also a zero-length one.
        EXPECT_EQ(platform::WaitForThread(thread, 0), platform::WaitResult::kSignaled);
        EXPECT_EQ(shared.seen_id.load(), id);
        EXPECT_EQ(shared.runs.load(), 1);
        platform::CloseThread(thread);
        platform::CloseEvent(shared.release);
    }
}

std::uint32_t RecordId(void* argument) {
    static_cast<std::atomic<platform::ThreadId>*>(argument)->store(platform::CurrentThreadId());
    return 0;
}

TEST(PlatformThreads, IdsAskedForAfterTheStartAreTheThreadsOwn) {
    // Started without an id, side by side; one is asked for only after it has ended.
    constexpr int kThreads = 6;
    std::atomic<platform::ThreadId> seen[kThreads] = {};
    platform::ThreadHandle threads[kThreads] = {};
    for (int i = 0; i < kThreads; ++i) {
        threads[i] = platform::StartThread(RecordId, &seen[i], nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    ASSERT_EQ(platform::WaitForThread(threads[0], platform::kInfinite),
              platform::WaitResult::kSignaled);
    for (int i = 0; i < kThreads; ++i) {
        const platform::ThreadId id = platform::ThreadIdOf(threads[i]);
        EXPECT_NE(id, platform::CurrentThreadId());
        ASSERT_EQ(platform::WaitForThread(threads[i], platform::kInfinite),
                  platform::WaitResult::kSignaled);
        EXPECT_EQ(id, seen[i].load());
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(id, platform::ThreadIdOf(threads[j]));
        }
    }
    for (platform::ThreadHandle thread : threads) {
        platform::CloseThread(thread);
    }
}

#if !defined(_WIN32)
TEST(PlatformThreads, AForkedChildHasAnIdOfItsOwn) {
    // The id is remembered per thread; the child's thread must not answer with the parent's.
    const platform::ThreadId parent = platform::CurrentThreadId();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const platform::ThreadId own = platform::CurrentThreadId();
        _exit(own != parent && own == static_cast<platform::ThreadId>(syscall(SYS_gettid)) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(platform::CurrentThreadId(), parent);
}

// Runs body in a forked child and returns the child's exit status.
template <typename Body>
int ExitStatusOfChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(99);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void EndWith42() {
    _exit(42);
}

pid_t hook_owner = 0;

void EndWith43UnlessInTheOwner() {
    if (getpid() != hook_owner) {
        _exit(43);
    }
}

TEST(PlatformUnloadHook, RunsAtTheOrdinaryEndOfTheProcessOnlyInTheProcessThatSetIt) {
    // exit() runs the code's unload work, as dlclose does; _exit() runs none.
    EXPECT_EQ(ExitStatusOfChild([] {
                  platform::RunBeforeUnload(EndWith42);
                  std::exit(0);
              }),
              42);
    EXPECT_EQ(ExitStatusOfChild([] {
                  platform::RunBeforeUnload(EndWith42);
                  platform::RunBeforeUnload(nullptr);
                  std::exit(0);
              }),
              0);
    // A forked child has none of the threads its parent's hook would end.
    hook_owner = getpid();
    platform::RunBeforeUnload(EndWith43UnlessInTheOwner);
    EXPECT_EQ(ExitStatusOfChild([] { std::exit(0); }), 0);
    platform::RunBeforeUnload(nullptr);
}
#endif

TEST(PlatformThreads, NullHandlesFailWithTheInvalidHandleCode) {
    EXPECT_EQ(platform::WaitForThread(nullptr, 1), platform::WaitResult::kFailed);
    EXPECT_EQ(platform::LastErrorCode(), platform::kInvalidHandleError);
    platform::CloseThread(nullptr);
}

std::uint32_t CountUnderLock(void* argument);

struct Counter {
    platform::CriticalSection section;
    long value = 0;
};

std::uint32_t CountUnderLock(void* argument) {
    auto* counter = static_cast<Counter*>(argument);
    for (int i = 0; i < 10000; ++i) {
        platform::CriticalSectionLock lock(counter->section);
        // Recursive, like a Windows critical section.
        platform::CriticalSectionLock again(counter->section);
        counter->value++;
    }
    return 0;
}

TEST(PlatformCriticalSection, SerialisesThreadsAndIsRecursive) {
    Counter counter;
    platform::ThreadHandle threads[4];
    for (auto& thread : threads) {
        thread = platform::StartThread(CountUnderLock, &counter, nullptr);
        ASSERT_NE(thread, nullptr);
    }
    for (auto& thread : threads) {
        EXPECT_EQ(platform::WaitForThread(thread, platform::kInfinite),
                  platform::WaitResult::kSignaled);
        platform::CloseThread(thread);
    }
    EXPECT_EQ(counter.value, 40000);
}

// Runs at the very end of a thread, after its routine has returned.
struct LastWordsOnExit {
    std::atomic<bool>* done = nullptr;
    ~LastWordsOnExit() {
        if (done != nullptr) {
            // Widen the window between the routine's return and the thread's end.
            platform::SleepMilliseconds(50);
            done->store(true);
        }
    }
};

std::uint32_t LeaveLastWords(void* argument) {
    thread_local LastWordsOnExit last_words;
    last_words.done = static_cast<std::atomic<bool>*>(argument);
    return 0;
}

// A wait that returns while the thread still runs code of ours would let a host unload the
// module that code lives in under the thread's feet.
TEST(PlatformThreads, WaitReturnsOnlyOnceTheThreadHasFullyEnded) {
    std::atomic<bool> done{false};
    platform::ThreadHandle thread = platform::StartThread(LeaveLastWords, &done, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(platform::WaitForThread(thread, platform::kInfinite),
              platform::WaitResult::kSignaled);
    EXPECT_TRUE(done.load());
    platform::CloseThread(thread);
}

}  // namespace
