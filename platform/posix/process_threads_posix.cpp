#include <dirent.h>

#include <cstdlib>
#include <string>

#include "platform/process_threads.h"

namespace platform {

std::vector<ThreadId> ProcessThreadIds() {
    std::vector<ThreadId> ids;
    // One entry per task, named by its id; a joined thread has left the list.
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return ids;
    }
    while (const dirent* entry = readdir(tasks)) {
        const std::string name = entry->d_name;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
            ids.push_back(static_cast<ThreadId>(std::strtoul(name.c_str(), nullptr, 10)));
        }
    }
    closedir(tasks);
    return ids;
}

}  // namespace platform
