#include "threading/thread_pool_services.h"

#include "diagnostics/debug_log.h"

ThreadPoolServices::ThreadPoolServices()
    : start_thread(platform::StartThread),
      thread_id(platform::ThreadIdOf),
      create_event(platform::CreateManualResetEvent),
      log([](const std::ostringstream& message, int level) {
          DebugLog::Instance().Log(message, level);
      }) {}
