// chromasift: renders images through the VT Chromasift effect module, loaded by path and driven
// by the simulated host exactly as a host application drives it.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "cli/chart_command.h"
#include "cli/cli_error.h"
#include "cli/curves_command.h"
#include "cli/host_choice.h"
#include "cli/info_commands.h"
#include "cli/module_path.h"
#include "cli/render_command.h"
#include "cli/sample_command.h"
#include "cli/tool_context.h"

namespace {

using chromasift_cli::CliError;
using chromasift_cli::ToolContext;

// The effect's parameters become options, so the module must be loaded before the command line
// is parsed in full: this first pass reads only --module and --host and lets everything else
// through (the full parse checks it all).
void LoadEffect(int argc, char** argv, ToolContext& context) {
    CLI::App early;
    early.allow_extras();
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
    context.module_path = module.empty() ? chromasift_cli::DefaultModulePath() : module;
    context.dialect =
        chromasift_cli::ParseHostDialect(host).value_or(host_sim::HostDialect::kAfterEffects);
    try {
        context.session =
            std::make_unique<chromasift_cli::EffectSession>(context.module_path, context.dialect);
    } catch (const CliError& error) {
        context.load_error = error.what();
    }
}

int Fail(const char* message) {
    std::fprintf(stderr, "chromasift: error: %s\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        ToolContext context;
        LoadEffect(argc, argv, context);

        CLI::App tool(
            "chromasift renders images through the VT Chromasift effect module, played "
            "by a simulated After Effects or Premiere Pro host.",
            "chromasift");
        tool.require_subcommand(1);
        std::vector<std::unique_ptr<chromasift_cli::Command>> commands;
        commands.push_back(std::make_unique<chromasift_cli::RenderCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::ParamsCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::AboutCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::SampleCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::CurvesCommand>(context));
        commands.push_back(std::make_unique<chromasift_cli::ChartCommand>());
        std::vector<CLI::App*> subcommands;
        for (const auto& command : commands) {
            subcommands.push_back(command->Register(tool));
        }
        try {
            tool.parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            return tool.exit(error);
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (subcommands[i]->parsed()) {
                commands[i]->Run();
                return 0;
            }
        }
        return Fail("no command given");
    } catch (const CliError& error) {
        return Fail(error.what());
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
