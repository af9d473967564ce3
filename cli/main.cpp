// chromasift: renders images through the VT Chromasift effect module, loaded by path and driven
// by the simulated host exactly as a host application drives it.
//
// Exit status: 0 done, 1 a failure (a file, the module, a render), 2 a command line the tool
// cannot take, 130 / 143 stopped by an interrupt or termination signal.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "cli/chart_command.h"
#include "cli/cli_error.h"
#include "cli/curves_command.h"
#include "cli/did_you_mean.h"
#include "cli/host_choice.h"
#include "cli/info_commands.h"
#include "cli/module_path.h"
#include "cli/render_command.h"
#include "cli/sample_command.h"
#include "cli/tool_context.h"

namespace {

using chromasift_cli::CliError;
using chromasift_cli::ToolContext;

constexpr int kFailure = 1;
constexpr int kUsage = 2;

// The effect's parameters become options, so the module must be loaded before the command line
// is parsed in full: this first pass reads only --module and --host and lets everything else
// through (the full parse checks it all).
void LoadEffect(int argc, char** argv, ToolContext& context) {
    CLI::App early;
    // Subcommand names and the options this pass does not know are collected instead of raising an
    // error.
    early.allow_extras();
    // Without arguments this removes the help flag, so --help is left for the full parse to
    // answer.
    early.set_help_flag();
    std::string module;
    std::string host;
    early.add_option("--module", module);
    early.add_option("--host", host);
    try {
        early.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        // Reported by the full parse.
    }
    // Both strings may still be empty here, either because the option was not given or because the
    // parse failed; an empty module means the default path.
    context.module_path = module.empty() ? chromasift_cli::DefaultModulePath() : module;
    // After Effects stands in when ParseHostDialect gives no value; this pass reports nothing
    // about it.
    context.dialect =
        chromasift_cli::ParseHostDialect(host).value_or(host_sim::HostDialect::kAfterEffects);
    try {
        context.session =
            std::make_unique<chromasift_cli::EffectSession>(context.module_path, context.dialect);
    } catch (const CliError& error) {
        // A failed load does not end the program here: the session stays null and the message is
        // kept, so --version can still answer. Exceptions other than CliError go on to main's
        // handlers.
        context.load_error = error.what();
    }
}

std::string VersionText(ToolContext& context) {
    std::string text = "chromasift " CHROMASIFT_VERSION "\neffect module: " + context.module_path;
    if (context.session == nullptr) {
        return text + " (not loaded)";
    }
    try {
        // Only the first line of the about text is shown; without a newline find returns npos and
        // substr takes the whole text. If AboutText throws a CliError, the version and path are
        // given alone.
        const std::string about = context.session->AboutText();
        return text + " (" + about.substr(0, about.find('\n')) + ")";
    } catch (const CliError&) {
        return text;
    }
}

int Fail(const char* message) {
    std::fprintf(stderr, "chromasift: error: %s\n", message);
    return kFailure;
}

int UsageFail(const std::string& message, const std::string& help_command) {
    std::fprintf(stderr, "chromasift: error: %s\nRun 'chromasift %s--help' for the usage.\n",
                 message.c_str(), help_command.c_str());
    return kUsage;
}

// Words the command line left over: an unknown command or option (with the nearest known one)
// or an argument too many.
std::string Leftover(const std::string& word, const std::vector<std::string>& known,
                     const char* kind) {
    // Among a command's leftovers, a word without a dash is a surplus argument, and looking for a
    // similar option would not help. Where a command was expected, such a word may be a misspelt
    // command, so it goes on to the search.
    if (word.rfind("-", 0) != 0 && std::string(kind) != "command") {
        return "unexpected argument '" + word + "'";
    }
    // Cuts off an attached value, so that "--name=3" is compared and reported as "--name"; a word
    // without '=' stays whole.
    const std::string name = word.substr(0, word.find('='));
    std::string message = std::string("unknown ") + kind + " '" + name + "'";
    if (const auto closest = chromasift_cli::ClosestWord(name, known)) {
        message += "; did you mean '" + *closest + "'?";
    }
    return message;
}

// CLI11 keeps the names without dashes; they are put back so that the names compare with words as
// typed. An option without long or short names, such as a positional, adds nothing.
std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Declared before the tool and the commands, which hold references to it, so that it is
        // destroyed after them.
        ToolContext context;
        LoadEffect(argc, argv, context);

        CLI::App tool(
            "chromasift renders images through the VT Chromasift effect module, played "
            "by a simulated After Effects or Premiere Pro host.",
            "chromasift");
        // Passed as a function, so the module is asked for its about text only when --version is
        // given.
        tool.set_version_flag("--version", [&context] { return VersionText(context); });
        // Unknown words are collected rather than thrown by the parser, here and for each
        // subcommand, so that Leftover can word the error and suggest a near name.
        tool.allow_extras();
        std::vector<std::unique_ptr<chromasift_cli::Command>> commands;
        commands.push_back(std::make_unique<chromasift_cli::RenderCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::ParamsCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::AboutCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::SampleCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::CurvesCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::ChartCommand>());
        // These two lists run parallel to commands: index i means the same command in all three.
        // The pointers do not own anything; the tool keeps its subcommands alive.
        std::vector<CLI::App*> subcommands;
        std::vector<std::string> command_names;
        for (const auto& command : commands) {
            subcommands.push_back(command->Register(tool));
            subcommands.back()->allow_extras();
            command_names.push_back(subcommands.back()->get_name());
        }
        try {
            // CLI::Success derives from CLI::ParseError, so its handler has to come first;
            // otherwise --help would end as a usage error.
            tool.parse(argc, argv);
        } catch (const CLI::Success& done) {
            // --help and --version.
            return tool.exit(done);
        } catch (const CLI::ParseError& error) {
            // Makes the hint fit the command in use: "params " leads to "chromasift params
            // --help", while an empty string leads to the tool's own help.
            std::string command;
            for (CLI::App* subcommand : subcommands) {
                if (subcommand->parsed()) {
                    command = subcommand->get_name() + " ";
                }
            }
            return UsageFail(error.what(), command);
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (!subcommands[i]->parsed()) {
                continue;
            }
            // Checked before Run, so a misspelt option stops the command before it does any work.
            // Only the first leftover word is reported.
            const std::vector<std::string> extras = subcommands[i]->remaining();
            if (!extras.empty()) {
                return UsageFail(Leftover(extras.front(), OptionNames(*subcommands[i]), "option"),
                                 command_names[i] + " ");
            }
            commands[i]->Run();
            return 0;
        }
        // Reached only when no subcommand was parsed. A leading dash decides whether the word is
        // compared with the tool's options or with the command names.
        const std::vector<std::string> extras = tool.remaining();
        if (!extras.empty()) {
            return UsageFail(
                Leftover(extras.front(),
                         extras.front().rfind("-", 0) == 0 ? OptionNames(tool) : command_names,
                         extras.front().rfind("-", 0) == 0 ? "option" : "command"),
                "");
        }
        return UsageFail("no command given (render, params, about, sample, curves or chart)", "");
    } catch (const chromasift_cli::Interrupted& stopped) {
        // A stop is not worded as an error, and the exception itself supplies the exit status.
        std::fprintf(stderr, "chromasift: %s\n", stopped.what());
        return stopped.ExitStatus();
    } catch (const chromasift_cli::UsageError& error) {
        std::fprintf(stderr, "chromasift: error: %s\n", error.what());
        return kUsage;
    } catch (const CliError& error) {
        return Fail(error.what());
    } catch (const std::exception& error) {
        // Catches what the libraries throw, such as std::bad_alloc, so that it also ends in a
        // message and status 1 instead of std::terminate.
        return Fail(error.what());
    }
}
