#pragma once
// Command-line options derived at run time from the parameters a module registered: "hue start"
// becomes --hue-start, a popup takes its entry names in the same form or the entry number, a
// layer parameter takes an image file. Groups, kinds without a typed form, names that give no
// option word and names that clash with an option of the command get no option.

#include <CLI/CLI.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host_sim/parameter_store.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

struct LayerFile {
    std::string name;  // the layer parameter as registered
    std::string word;  // its option word
    std::string path;  // as given; may hold a frame pattern
};

struct ParameterOption {
    PF_ParamIndex index = 0;
    std::string name;  // as registered
    // The option word ("hue-start"); empty when the parameter has no option.
    std::string word;
    // Why there is no option; empty when there is one or for groups.
    std::string no_option_reason;
};

// The option of every registered parameter, in host index order. reserved: option words of the
// command itself, which a parameter may not take.
std::vector<ParameterOption> DeriveParameterOptions(const host_sim::ParameterStore& store,
                                                    const std::set<std::string>& reserved);

class ParameterOptions {
public:
    // include_layers: whether layer parameters get their file option.
    ParameterOptions(const host_sim::ParameterStore& store, const std::set<std::string>& reserved,
                     bool include_layers);

    // Adds the options to the command. The object must outlive the parse.
    void AddTo(CLI::App& command);

    // Sets every value given on the command line. Throws CliError naming the option.
    void Apply(host_sim::ParameterValues& values) const;
    // Files given for layer parameters, in host index order.
    std::vector<LayerFile> LayerFiles() const;
    // Whether the command line gave the parameter of this registered name.
    bool Given(const std::string& name) const;

private:
    struct Bound {
        ParameterOption option;
        bool layer = false;
        std::string text;
        CLI::Option* cli = nullptr;
    };
    const host_sim::ParameterStore& store_;
    // Stable addresses: the parser writes into text.
    std::vector<std::unique_ptr<Bound>> bound_;
};

}  // namespace chromasift_cli
