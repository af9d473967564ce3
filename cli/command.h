#pragma once
// One subcommand of the tool: it adds itself and its options to the parser, and runs once the
// command line is parsed.

#include <CLI/CLI.hpp>

namespace chromasift_cli {

class Command {
public:
    virtual ~Command() = default;
    // Adds the subcommand to the tool's parser and returns it.
    virtual CLI::App* Register(CLI::App& tool) = 0;
    // Throws CliError for anything the user can fix.
    virtual void Run() = 0;
};

}  // namespace chromasift_cli
