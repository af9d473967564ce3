#pragma once
// A failure the user can fix: a file that cannot be read, an option with a value of the wrong
// kind, a module that does not load. The message names the file or the option; the tool prints it
// and exits with a non-zero status, before anything is written where possible.

#include <stdexcept>
#include <string>

namespace chromasift_cli {

class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line the tool cannot take (an option's value, options that contradict each other):
// the tool exits with status 2, as for an unknown option.
class UsageError : public CliError {
public:
    using CliError::CliError;
};

// The run stopped because the user asked it to (an interrupt or termination signal), with the
// files it finished kept; the tool exits with the status a shell reports for the signal.
class Interrupted : public std::runtime_error {
public:
    Interrupted(const std::string& message, int exit_status)
        : std::runtime_error(message), exit_status_(exit_status) {}
    int ExitStatus() const { return exit_status_; }

private:
    int exit_status_;
};

}  // namespace chromasift_cli
