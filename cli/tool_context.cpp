/*
 * Holds the pieces that commands share: access to the effect session, the common host options and
 * the thread count derived from them. The Add functions run while the command line is being set up
 * and bind options to the caller's HostOptions or string, which must therefore outlive the parse.
 * A session that failed to load does not stop this setup; the stored reason is thrown when a
 * command calls RequireSession.
 */
#include "cli/tool_context.h"

#include <algorithm>

#include "cli/cli_error.h"
#include "cli/host_choice.h"
#include "platform/system_info.h"

namespace chromasift_cli {

EffectSession& ToolContext::RequireSession() {
    if (session == nullptr) {
        throw CliError(load_error);
    }
    return *session;
}

void AddModuleOption(CLI::App& command, HostOptions& options) {
    command
        .add_option("--module", options.module,
                    "the effect module to load (default: the one beside this tool)")
        ->type_name("PATH");
}

void AddHostOption(CLI::App& command, HostOptions& options) {
    command
        .add_option("--host", options.host,
                    "the host to play: after-effects (smart render, ARGB), premiere (legacy "
                    "render, BGRA) or legacy (no smart render, ARGB)")
        ->capture_default_str()
        ->check(CLI::IsMember({kHostChoices[0], kHostChoices[1], kHostChoices[2]}));
}

void AddThreadsOption(CLI::App& command, HostOptions& options) {
    command
        .add_option("--threads", options.threads,
                    "threads the host reports to the effect (default: the cores, shared among "
                    "the frames in flight)")
        ->check(CLI::Range(1, 1024));
}

void AddQuietOption(CLI::App& command, HostOptions& options) {
    command.add_flag("--quiet,-q", options.quiet, "print nothing but errors");
}

void AddDepthOption(CLI::App& command, std::string& text, const std::string& help) {
    command.add_option("--depth", text, help)->check(CLI::IsMember({"8", "16", "32"}));
}

A_long ThreadCount(const HostOptions& options, std::size_t frames_at_once) {
    // An explicit count is reported unchanged and is not divided among the frames.
    if (options.threads > 0) {
        return options.threads;
    }
    const std::uint32_t processors = platform::ProcessorCount();
    // A processor count of 0 or above 1024 falls back to 1. The division rounds down and the
    // result is at least 1: 16 processors and 3 frames give 5 threads, 2 processors and 4 frames
    // give 1.
    const A_long all = processors > 0 && processors <= 1024 ? A_long(processors) : 1;
    return std::max<A_long>(1, all / A_long(std::max<std::size_t>(frames_at_once, 1)));
}

void AddRenderingHostOptions(CLI::App& command, HostOptions& options) {
    AddHostOption(command, options);
    AddThreadsOption(command, options);
    AddModuleOption(command, options);
    AddQuietOption(command, options);
}

std::unique_ptr<ParameterOptions> AddEffectOptions(CLI::App& command, const ToolContext& context,
                                                   const std::set<std::string>& reserved,
                                                   bool include_layers) {
    if (context.session == nullptr) {
        // Effect options are unknown words without a session, so the parser has to tolerate them.
        // The null result tells the caller that there are no parameter options to read.
        command.allow_extras();
        command.footer("The effect's options are not shown: " + context.load_error);
        return nullptr;
    }
    auto options =
        std::make_unique<ParameterOptions>(context.session->Parameters(), reserved, include_layers);
    options->AddTo(command);
    return options;
}

}  // namespace chromasift_cli
