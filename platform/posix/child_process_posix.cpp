/*
 * Runs a list of commands as one pipeline, each program's standard output piped into the next
 * one's standard input. The constructor starts them in order and keeps their process ids in
 * Programs, which the other methods share. A failure to start is stored as text instead of being
 * thrown, and the programs already running are killed and reaped. Wait collects the exit statuses
 * once and keeps them for later calls; the destructor calls it too and so blocks until the
 * programs have ended.
 */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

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

    void Open(int fd, const std::string& path, int flags) {
        // Once a step has failed, ok_ stays false and later steps are skipped, so one look at Ok()
        // before the start covers them all.
        ok_ =
            ok_ && posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644) == 0;
    }
    // The duplicate loses close-on-exec: the program keeps it, and nothing else of ours.
    void Duplicate(int from, int to) {
        ok_ = ok_ && posix_spawn_file_actions_adddup2(&actions_, from, to) == 0;
    }
    bool Ok() const { return ok_; }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

void CloseIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

// After Wait, pids and statuses have the same length and order, so one index means the same
// program in both.
struct ChildPipeline::Programs {
    std::vector<pid_t> pids;
    std::vector<int> statuses;
    bool waited = false;
    std::string error;
};

ChildPipeline::ChildPipeline(const std::vector<ChildCommand>& commands,
                             const std::string& input_path, const std::string& output_path)
    : programs_(std::make_unique<Programs>()) {
    int feed = -1;  // the read end of the pipe into the next program
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ChildCommand& command = commands[i];
        const bool last = i + 1 == commands.size();
        int pipe_ends[2] = {-1, -1};
        // Close-on-exec keeps these ends out of the other programs: a stray copy of the write end
        // would keep the reader from seeing the end of its input. Three commands need two pipes,
        // so the last one makes none.
        if (!last && pipe2(pipe_ends, O_CLOEXEC) != 0) {
            programs_->error = std::string("cannot make a pipe: ") + strerror(errno);
            break;
        }
        FileActions actions;
        if (i == 0) {
            actions.Open(0, input_path.empty() ? "/dev/null" : input_path, O_RDONLY);
        } else {
            actions.Duplicate(feed, 0);
        }
        if (last) {
            actions.Open(1, output_path, O_WRONLY | O_CREAT | O_TRUNC);
        } else {
            actions.Duplicate(pipe_ends[1], 1);
        }
        actions.Open(2, command.stderr_path, O_WRONLY | O_CREAT | O_TRUNC);

        std::vector<std::string> storage;
        storage.reserve(command.arguments.size() + 1);
        storage.push_back(command.program);
        storage.insert(storage.end(), command.arguments.begin(), command.arguments.end());
        // The pointers are taken only once storage is complete, because adding a string could move
        // the others and leave them dangling.
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        pid_t pid = 0;
        // posix_spawn returns its error number instead of setting errno. EINVAL only leads into
        // the failure branch, which words that case itself.
        const int spawn_error = actions.Ok()
                                    ? posix_spawn(&pid, command.program.c_str(), actions.Get(),
                                                  nullptr, argv.data(), environ)
                                    : EINVAL;
        // The child has its own copies by now. Ours must go, or the next program would wait for
        // more input even after this one has exited.
        CloseIfOpen(feed);
        CloseIfOpen(pipe_ends[1]);
        feed = pipe_ends[0];
        if (spawn_error != 0) {
            programs_->error = actions.Ok() ? command.program + ": " + strerror(spawn_error)
                                            : "cannot prepare the redirections of standard "
                                              "streams";
            break;
        }
        programs_->pids.push_back(pid);
    }
    CloseIfOpen(feed);
    if (!programs_->error.empty()) {
        for (pid_t pid : programs_->pids) {
            kill(pid, SIGKILL);
        }
        Wait();
    }
}

ChildPipeline::~ChildPipeline() {
    Wait();
}

bool ChildPipeline::Started() const {
    return programs_->error.empty();
}

const std::string& ChildPipeline::Error() const {
    return programs_->error;
}

void ChildPipeline::Interrupt(std::size_t which) {
    // Once reaped, a process id may be given to an unrelated process, so nothing is signalled
    // after Wait.
    if (which < programs_->pids.size() && !programs_->waited) {
        kill(programs_->pids[which], SIGINT);
    }
}

void ChildPipeline::Terminate(std::size_t which) {
    if (which < programs_->pids.size() && !programs_->waited) {
        kill(programs_->pids[which], SIGTERM);
    }
}

std::vector<int> ChildPipeline::Wait() {
    if (programs_->waited) {
        return programs_->statuses;
    }
    for (pid_t pid : programs_->pids) {
        int status = 0;
        int outcome = -1;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
        // An exit with code 3 gives 3, and a death by SIGKILL (9) gives 128 + 9 = 137, as a shell
        // reports it; -1 means that waitpid failed.
        if (status != -1 && WIFEXITED(status)) {
            outcome = WEXITSTATUS(status);
        } else if (status != -1 && WIFSIGNALED(status)) {
            outcome = 128 + WTERMSIG(status);
        }
        programs_->statuses.push_back(outcome);
    }
    programs_->waited = true;
    return programs_->statuses;
}

}  // namespace platform
