#pragma once
// Running other programs and waiting for them to end: one program, or several side by side with
// each one's standard output feeding the next one's standard input, as a shell pipeline does.
// The arguments reach every program one by one, exactly as given: no shell sees them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ChildCommand {
    // A path, not looked up in PATH.
    std::string program;
    // The program's argv[1...].
    std::vector<std::string> arguments;
    // Where its standard error goes (created or truncated).
    std::string stderr_path;
};

// The programs of a pipeline, started by the constructor and waited for by Wait (or the
// destructor).
class ChildPipeline {
public:
    // input_path: the first program's standard input (empty: an empty input); output_path: the
    // last program's standard output (created or truncated).
    ChildPipeline(const std::vector<ChildCommand>& commands, const std::string& input_path,
                  const std::string& output_path);
    ~ChildPipeline();
    ChildPipeline(const ChildPipeline&) = delete;
    ChildPipeline& operator=(const ChildPipeline&) = delete;

    // False when a program could not be started (those started before it are ended); Error()
    // then says why.
    bool Started() const;
    const std::string& Error() const;

    // Asks program `which` to stop as Ctrl-C does (SIGINT) or as `kill` does (SIGTERM). Windows has
    // no such request between programs: the program is ended with the exit status a shell reports
    // for the signal (130, 143).
    void Interrupt(std::size_t which);
    void Terminate(std::size_t which);

    // Waits for every program to end; their exit statuses in order (128 + the signal number when
    // a signal ended one, POSIX). Later calls return the same.
    std::vector<int> Wait();

private:
    struct Programs;
    std::unique_ptr<Programs> programs_;
};

struct ChildProcessOutcome {
    // False when the program could not be started; error then says why.
    bool started = false;
    // The program's exit status; 128 + the signal number when a signal ended it (POSIX).
    int exit_code = -1;
    std::string error;
};

// Runs program with arguments and waits for it. Its standard output and standard error are
// written to the files at the two paths (created or truncated); its standard input is the file at
// input_path, or empty.
inline ChildProcessOutcome RunChildProcess(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& stdout_path,
                                           const std::string& stderr_path,
                                           const std::string& input_path = "") {
    ChildPipeline pipeline({{program, arguments, stderr_path}}, input_path, stdout_path);
    ChildProcessOutcome outcome;
    outcome.started = pipeline.Started();
    if (!outcome.started) {
        outcome.error = pipeline.Error();
        return outcome;
    }
    outcome.exit_code = pipeline.Wait().front();
    return outcome;
}

}  // namespace platform
