/*
 * Gives every service a default that forwards to the platform's calls or the process log.
 */
#include "threading/thread_pool_services.h"

#include "diagnostics/debug_log.h"

namespace {

platform::ThreadHandle PlatformThread(ThreadPoolServices::Thread thread) {
    // The cast checks nothing, so the thread must come from platform::StartThread, not from a
    // substituted starter.
    return static_cast<platform::ThreadHandle>(thread);
}

}  // namespace

ThreadPoolServices::ThreadPoolServices()
    : start_thread(platform::StartThread),
      thread_id([](Thread thread) { return platform::ThreadIdOf(PlatformThread(thread)); }),
      wait_thread([](Thread thread, std::uint32_t timeout_ms) {
          return platform::WaitForThread(PlatformThread(thread), timeout_ms);
      }),
      close_thread([](Thread thread) { platform::CloseThread(PlatformThread(thread)); }),
      create_event(platform::CreateManualResetEvent),
      log([](const std::ostringstream& message, int level) {
          // Looked up on each call, so building the services does not itself touch the log.
          DebugLog::Instance().Log(message, level);
      }) {}
