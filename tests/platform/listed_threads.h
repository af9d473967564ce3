#pragma once
// Tests that watch threads come and go through the system's list of the process's threads.

#include <algorithm>
#include <vector>

#include "platform/process_threads.h"
#include "platform/threads.h"

namespace listed_threads {

// Listed now and not in before.
inline std::vector<platform::ThreadId> NewSince(const std::vector<platform::ThreadId>& before) {
    std::vector<platform::ThreadId> added;
    for (platform::ThreadId id : platform::ProcessThreadIds()) {
        if (std::find(before.begin(), before.end(), id) == before.end()) {
            added.push_back(id);
        }
    }
    std::sort(added.begin(), added.end());
    return added;
}

inline bool AnyListed(const std::vector<platform::ThreadId>& ids) {
    const std::vector<platform::ThreadId> listed = platform::ProcessThreadIds();
    return std::any_of(ids.begin(), ids.end(), [&listed](platform::ThreadId id) {
        return std::find(listed.begin(), listed.end(), id) != listed.end();
    });
}

// A joined thread may stay listed for a moment while the system tidies it away; a thread that
// was never ended stays for good (the answer is then false, after ten seconds).
inline bool LeaveTheList(const std::vector<platform::ThreadId>& ids) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        if (!AnyListed(ids)) {
            return true;
        }
        platform::SleepMilliseconds(1);
    }
    return false;
}

}  // namespace listed_threads
