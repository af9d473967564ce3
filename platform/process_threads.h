#pragma once
// The threads of this process as the system lists them; tests count them to see which threads a
// module keeps and which it has ended.

#include <vector>

#include "platform/threads.h"

namespace platform {

// Ids of every thread the system lists for the process, in no particular order; empty when the
// system cannot list them. A thread that has just been joined may still be listed for a moment,
// while the system tidies it away.
std::vector<ThreadId> ProcessThreadIds();

}  // namespace platform
