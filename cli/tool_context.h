#pragma once
// What every command shares: the effect session, loaded before the command line is parsed in
// full (its parameters become options), or why it could not be loaded, and the host options
// every rendering command takes.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "cli/effect_session.h"
#include "cli/parameter_options.h"

namespace chromasift_cli {

struct ToolContext {
    std::string module_path;
    host_sim::HostDialect dialect = host_sim::HostDialect::kAfterEffects;
    std::unique_ptr<EffectSession> session;
    // Why session is null.
    std::string load_error;

    // Throws CliError with load_error when there is no session.
    EffectSession& RequireSession();
};

// --module and --host: the values that decided the session (read before the full parse); here
// they are parsed again so that they show in the help and are checked.
struct HostOptions {
    std::string module;
    std::string host = "after-effects";
    int threads = 0;  // 0: from the cores
    bool quiet = false;
};

void AddModuleOption(CLI::App& command, HostOptions& options);
void AddHostOption(CLI::App& command, HostOptions& options);
void AddThreadsOption(CLI::App& command, HostOptions& options);
void AddQuietOption(CLI::App& command, HostOptions& options);
// --depth 8|16|32 into text.
void AddDepthOption(CLI::App& command, std::string& text, const std::string& help);

// The threads to report: the option, or the processors shared among the frames rendered at once
// (every processor for one frame at a time), as a host that renders several frames at once
// shares its cores.
A_long ThreadCount(const HostOptions& options, std::size_t frames_at_once = 1);

// --host, --threads, --module and --quiet, in that order: the host options of a command that
// renders.
void AddRenderingHostOptions(CLI::App& command, HostOptions& options);

// The effect's parameters as options of the command (reserved: the command's own option words).
// Without a session there are none, and the command parses without them, so that the load error,
// not an unknown option, is what the user sees.
std::unique_ptr<ParameterOptions> AddEffectOptions(CLI::App& command, const ToolContext& context,
                                                   const std::set<std::string>& reserved,
                                                   bool include_layers);

}  // namespace chromasift_cli
