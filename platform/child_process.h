#pragma once
// Running another program and waiting for it to end. The arguments reach the program one by one,
// exactly as given: no shell sees them.

#include <string>
#include <vector>

namespace platform {

struct ChildProcessOutcome {
    // False when the program could not be started; error then says why.
    bool started = false;
    // The program's exit status; 128 + the signal number when a signal ended it (POSIX).
    int exit_code = -1;
    std::string error;
};

// Runs program (a path, not looked up in PATH) with arguments as its argv[1...]. Its standard
// output and standard error are written to the files at the two paths (created or truncated),
// its standard input is empty. Returns once the program has ended.
ChildProcessOutcome RunChildProcess(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& stdout_path, const std::string& stderr_path);

}  // namespace platform
