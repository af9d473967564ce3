#pragma once
// A failure the user can fix: a file that cannot be read, an option with a value of the wrong
// kind, a module that does not load. The message names the file or the option; the tool prints it
// and exits with a non-zero status, before anything is written where possible.

#include <stdexcept>

namespace chromasift_cli {

class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace chromasift_cli
