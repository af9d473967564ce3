/*
 * Prints two reports to standard output: a table of the effect's parameters, and the effect's
 * about text. Each command adds its subcommand with the host and module options, and its Run later
 * takes the session from the shared context. The table is collected in full before its first line
 * is printed, because the column widths depend on all rows.
 */
#include "cli/info_commands.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/parameter_description.h"
#include "cli/parameter_options.h"
#include "cli/render_command.h"

namespace chromasift_cli {

CLI::App* ParamsCommand::Register(CLI::App& tool) {
    CLI::App* command =
        tool.add_subcommand("params", "list the effect's parameters and their render options");
    AddHostOption(*command, host_);
    AddModuleOption(*command, host_);
    return command;
}

void ParamsCommand::Run() {
    const EffectSession& session = context_.RequireSession();
    const host_sim::ParameterStore& store = session.Parameters();
    // The option column names options of the render command, so that command's reserved words go
    // into the derivation.
    const std::vector<ParameterOption> options =
        DeriveParameterOptions(store, RenderCommand::ReservedWords());

    // The headings are a row like the others, so they count towards the widths and go through the
    // same printing loop.
    std::vector<std::vector<std::string>> rows = {
        {"#", "name", "option", "kind", "default", "slider", "valid"}};
    for (const ParameterOption& option : options) {
        const PF_ParamDef& def = store.Definition(option.index);
        // A parameter without an option word shows "-", followed by the reason in brackets when
        // there is one.
        std::string flag = option.word.empty() ? "-" : "--" + option.word;
        if (!option.no_option_reason.empty()) {
            flag += " (none: " + option.no_option_reason + ")";
        }
        rows.push_back({std::to_string(option.index), "\"" + option.name + "\"", flag,
                        KindText(def), DefaultText(def), SliderRangeText(def),
                        ValidRangeText(def)});
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::printf("%s registers %d parameters (index 0 is the input layer):\n",
                session.ModulePath().c_str(), int(store.Count()));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Pads to the column's width plus two spaces: a 4-character cell in a column of 6 gets
            // 4. The width is the column's maximum, so the subtraction cannot wrap.
            if (i + 1 < row.size()) {
                line.append(widths[i] - row[i].size() + 2, ' ');
            }
        }
        // An empty last cell would otherwise leave the padding of the cell before it at the line's
        // end.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        std::printf("%s\n", line.c_str());
    }
    std::printf(
        "Popups take an entry name in option form (for example selection-only) or the "
        "entry number; layers take an image file.\n");
}

CLI::App* AboutCommand::Register(CLI::App& tool) {
    CLI::App* command = tool.add_subcommand("about", "print the effect's about text");
    AddHostOption(*command, host_);
    AddModuleOption(*command, host_);
    return command;
}

void AboutCommand::Run() {
    std::string text = context_.RequireSession().AboutText();
    // Ends the output with a newline without doubling one that is there; an empty text prints as a
    // blank line.
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    std::fputs(text.c_str(), stdout);
}

}  // namespace chromasift_cli
