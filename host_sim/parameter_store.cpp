/*
 * Stores copies of the parameter records a module registers and finds them by host index or name.
 * Host indices start at 1, so entry i of the vector has index i + 1. Add makes the records
 * independent of the module's strings, and the lookups read those copies.
 */
#include "host_sim/parameter_store.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace host_sim {

std::string ParamName(const PF_ParamDef& def) {
    const char* end = std::find(std::begin(def.name), std::end(def.name), '\0');
    return std::string(std::begin(def.name), end);
}

PF_ParamIndex ParameterStore::Add(const PF_ParamDef& def) {
    // Allocated separately so that the string pointers set below stay valid when entries_ grows; a
    // short string may keep its characters inside the Entry itself.
    auto entry = std::make_unique<Entry>();
    entry->def = def;
    // A name that fills the whole field stays readable as a C string.
    entry->def.name[sizeof entry->def.name - 1] = '\0';
    if (def.param_type == PF_Param_POPUP) {
        // A null pointer becomes an empty string, so readers of the stored record get a valid C
        // string.
        entry->choice_names = def.u.pd.u.namesptr != nullptr ? def.u.pd.u.namesptr : "";
        entry->def.u.pd.u.namesptr = entry->choice_names.c_str();
    } else if (def.param_type == PF_Param_CHECKBOX) {
        entry->label = def.u.bd.u.nameptr != nullptr ? def.u.bd.u.nameptr : "";
        entry->def.u.bd.u.nameptr = entry->label.c_str();
    }
    entries_.push_back(std::move(entry));
    return Count();
}

const PF_ParamDef& ParameterStore::Definition(PF_ParamIndex index) const {
    // Index 0, the input layer, is refused too, as it has no record here.
    if (index < 1 || index > Count()) {
        throw std::out_of_range("no registered parameter with host index " + std::to_string(index));
    }
    return entries_[std::size_t(index - 1)]->def;
}

PF_ParamIndex ParameterStore::Find(const std::string& name) const {
    // Without this test an empty name would match the first parameter registered without a name.
    if (name.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (ParamName(entries_[i]->def) == name) {
            return PF_ParamIndex(i + 1);
        }
    }
    return -1;
}

PF_ParamIndex ParameterStore::Require(const std::string& name) const {
    const PF_ParamIndex index = Find(name);
    if (index < 0) {
        throw std::invalid_argument("no parameter named '" + name + "' was registered");
    }
    return index;
}

std::string ParameterStore::Name(PF_ParamIndex index) const {
    return ParamName(Definition(index));
}

std::vector<std::string> ParameterStore::ChoiceNames(PF_ParamIndex index) const {
    std::vector<std::string> names;
    // Definition also checks the index and throws, which keeps the direct access to entries_ below
    // in range.
    if (Definition(index).param_type != PF_Param_POPUP) {
        return names;
    }
    const std::string& joined = entries_[std::size_t(index - 1)]->choice_names;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = joined.find('|', start);
        // Empty pieces are kept so that positions match entry numbers: "A||B" gives "A", "" and
        // "B", and an empty string gives one empty entry.
        names.push_back(joined.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return names;
}

std::vector<PF_ParamIndex> ParameterStore::LayerParameters() const {
    std::vector<PF_ParamIndex> layers;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->def.param_type == PF_Param_LAYER) {
            layers.push_back(PF_ParamIndex(i + 1));
        }
    }
    return layers;
}

}  // namespace host_sim
