#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>

#include "platform/child_process.h"

extern char** environ;

namespace platform {

namespace {

// Owns a file-actions object for the scope.
class FileActions {
public:
    FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        if (ok_) {
            posix_spawn_file_actions_destroy(&actions_);
        }
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    bool Redirect(int fd, const std::string& path, int flags) {
        return ok_ &&
               posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644) == 0;
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

}  // namespace

ChildProcessOutcome RunChildProcess(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& stdout_path,
                                    const std::string& stderr_path) {
    ChildProcessOutcome outcome;
    FileActions actions;
    if (!actions.Redirect(0, "/dev/null", O_RDONLY) ||
        !actions.Redirect(1, stdout_path, O_WRONLY | O_CREAT | O_TRUNC) ||
        !actions.Redirect(2, stderr_path, O_WRONLY | O_CREAT | O_TRUNC)) {
        outcome.error = "cannot prepare the redirections of standard streams";
        return outcome;
    }

    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawn_error =
        posix_spawn(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    if (spawn_error != 0) {
        outcome.error = strerror(spawn_error);
        return outcome;
    }
    outcome.started = true;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            outcome.error = strerror(errno);
            return outcome;
        }
    }
    if (WIFEXITED(status)) {
        outcome.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.exit_code = 128 + WTERMSIG(status);
    }
    return outcome;
}

}  // namespace platform
