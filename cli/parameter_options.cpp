/*
 * Carries parameter values from the command line to the effect in three steps that have to run in
 * order. Construction derives an option word for each parameter that can have one, AddTo hands the
 * parser a text slot for each option kept, and after the parse the slots are read back. Typed
 * values go into the value set through Apply, while layer options are handed out as file paths for
 * the caller to load. An option that was not given leaves its parameter as it was.
 */
#include "cli/parameter_options.h"

#include "cli/effect_parameter_names.h"
#include "cli/option_words.h"
#include "cli/parameter_description.h"
#include "cli/parameter_value_text.h"

namespace chromasift_cli {

namespace {

// Layers count here because their option takes a file path, although Apply leaves them to
// LayerFiles.
bool TakesTypedValue(PF_ParamType type) {
    return type == PF_Param_FLOAT_SLIDER || type == PF_Param_SLIDER || type == PF_Param_ANGLE ||
           type == PF_Param_POPUP || type == PF_Param_CHECKBOX || type == PF_Param_LAYER;
}

// Builds the help from the registered record, so it follows the module's own defaults and ranges.
// Layers return early, having no range to show.
std::string Help(const host_sim::ParameterStore& store, PF_ParamIndex index) {
    const PF_ParamDef& def = store.Definition(index);
    std::string help = KindText(def) + " \"" + store.Name(index) + "\"";
    if (def.param_type == PF_Param_LAYER) {
        help += ": an image file (default none)";
        if (store.Name(index) == kAlternativeLayerParameter) {
            help +=
                "; the hue, saturation and lightness ranges are tested on this layer's "
                "colours instead of the input's, and the selection they give weights the "
                "input's footage";
        }
        return help;
    }
    help += ": default " + DefaultText(def);
    if (const std::string slider = SliderRangeText(def); !slider.empty()) {
        help += ", slider " + slider;
    }
    // Popups list their entries in the form the user types, such as "all|selection-only", in place
    // of the valid range.
    if (def.param_type == PF_Param_POPUP) {
        std::string choices;
        for (const std::string& choice : store.ChoiceNames(index)) {
            choices += (choices.empty() ? "" : "|") + OptionWord(choice);
        }
        return help + ", one of " + choices + " or the entry number";
    }
    if (const std::string valid = ValidRangeText(def); !valid.empty()) {
        help += ", valid " + valid;
    }
    return help;
}

// The placeholder shown after the option in the help; both slider kinds fall to the default.
const char* TypeName(PF_ParamType type) {
    switch (type) {
        case PF_Param_LAYER:
            return "FILE";
        case PF_Param_POPUP:
            return "ENTRY";
        case PF_Param_CHECKBOX:
            return "ON|OFF";
        case PF_Param_ANGLE:
            return "DEGREES";
        default:
            return "NUMBER";
    }
}

}  // namespace

// Gives an entry for every parameter, with or without an option, so a caller can also show why one
// is missing.
std::vector<ParameterOption> DeriveParameterOptions(const host_sim::ParameterStore& store,
                                                    const std::set<std::string>& reserved) {
    std::vector<ParameterOption> options;
    // Starts from the command's own words and grows with each one handed out. The earlier
    // parameter keeps a shared word: after "Hue start" has taken hue-start, a later "hue-start"
    // gets none.
    std::set<std::string> taken = reserved;
    // Index 0 is the effect's input layer in the host's numbering, so parameters start at 1 and
    // the last index equals the count.
    for (PF_ParamIndex index = 1; index <= store.Count(); ++index) {
        ParameterOption option;
        option.index = index;
        option.name = store.Name(index);
        const PF_ParamType type = store.Definition(index).param_type;
        const std::string word = OptionWord(option.name);
        // The kind is tested before the word, so a group named "hue" does not take --hue from a
        // slider of that name.
        if (type == PF_Param_GROUP_START || type == PF_Param_GROUP_END) {
            // Groups only arrange the controls.
        } else if (!TakesTypedValue(type)) {
            option.no_option_reason = "its kind takes no value on the command line";
        } else if (word.empty()) {
            option.no_option_reason = "its name gives no option word";
        } else if (taken.count(word) != 0) {
            option.no_option_reason = "--" + word + " is taken";
        } else {
            option.word = word;
            taken.insert(word);
        }
        options.push_back(std::move(option));
    }
    return options;
}

// Keeps a reference to the store for AddTo, so the store must outlive this object.
ParameterOptions::ParameterOptions(const host_sim::ParameterStore& store,
                                   const std::set<std::string>& reserved, bool include_layers)
    : store_(store) {
    for (ParameterOption& option : DeriveParameterOptions(store, reserved)) {
        const bool layer = store.Definition(option.index).param_type == PF_Param_LAYER;
        // A layer left out here has already claimed its word during derivation. A later parameter
        // with the same word therefore has no option whether layers are included or not.
        if (option.word.empty() || (layer && !include_layers)) {
            continue;
        }
        auto bound = std::make_unique<Bound>();
        bound->option = std::move(option);
        bound->layer = layer;
        bound_.push_back(std::move(bound));
    }
}

void ParameterOptions::AddTo(CLI::App& command) {
    for (const std::unique_ptr<Bound>& bound : bound_) {
        // The returned option pointer is kept because its count later tells a given option from an
        // absent one; the text alone cannot, since it may be empty in both cases.
        bound->cli = command
                         .add_option("--" + bound->option.word, bound->text,
                                     Help(store_, bound->option.index))
                         ->type_name(TypeName(store_.Definition(bound->option.index).param_type))
                         ->group("Effect parameters");
    }
}

void ParameterOptions::Apply(host_sim::ParameterValues& values) const {
    for (const std::unique_ptr<Bound>& bound : bound_) {
        // Layers are skipped because their text is a path, which ApplyParameterText would reject
        // with a logic_error. The null test covers a call made before AddTo.
        if (bound->layer || bound->cli == nullptr || bound->cli->count() == 0) {
            continue;
        }
        ApplyParameterText(values, bound->option.index, bound->option.word, bound->text);
    }
}

std::vector<LayerFile> ParameterOptions::LayerFiles() const {
    std::vector<LayerFile> files;
    for (const std::unique_ptr<Bound>& bound : bound_) {
        if (bound->layer && bound->cli != nullptr && bound->cli->count() != 0) {
            files.push_back({bound->option.name, bound->option.word, bound->text});
        }
    }
    return files;
}

// Takes the registered name, "hue start", and not the option word. A parameter without an option,
// or a layer left out at construction, is not in the list and counts as not given.
bool ParameterOptions::Given(const std::string& name) const {
    for (const std::unique_ptr<Bound>& bound : bound_) {
        if (bound->option.name == name) {
            return bound->cli != nullptr && bound->cli->count() != 0;
        }
    }
    return false;
}

}  // namespace chromasift_cli
