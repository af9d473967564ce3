#pragma once
// The parameters a module registered at parameter setup, in host index order: index 1 is the
// first one added, index 0 is the effect's input layer, which the host supplies and which is not
// stored here. Strings the records point to (popup choice names, checkbox labels) are copied at
// registration, so the module's memory is not needed afterwards.

#include <memory>
#include <string>
#include <vector>

#include "host_ae/ae_interface.h"

namespace host_sim {

class ParameterStore {
public:
    ParameterStore() = default;
    ParameterStore(const ParameterStore&) = delete;
    ParameterStore& operator=(const ParameterStore&) = delete;

    // Appends a copy of def; returns its host index.
    PF_ParamIndex Add(const PF_ParamDef& def);

    // Registered parameters, the input layer not counted.
    PF_ParamIndex Count() const { return PF_ParamIndex(entries_.size()); }
    // The registered record of host index 1..Count(); throws std::out_of_range otherwise.
    const PF_ParamDef& Definition(PF_ParamIndex index) const;
    // Host index of the first parameter registered under this (non-empty) name, or -1.
    PF_ParamIndex Find(const std::string& name) const;
    // Like Find, but throws std::invalid_argument naming the parameter when there is none.
    PF_ParamIndex Require(const std::string& name) const;
    // The name as registered (the fixed-size field read up to its terminator or its end).
    std::string Name(PF_ParamIndex index) const;
    // A popup's entries, split at "|"; empty for other kinds.
    std::vector<std::string> ChoiceNames(PF_ParamIndex index) const;
    // Host indices of the layer parameters, in order.
    std::vector<PF_ParamIndex> LayerParameters() const;

private:
    struct Entry {
        PF_ParamDef def{};
        std::string choice_names;
        std::string label;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

// Reads a fixed-size, possibly unterminated name field.
std::string ParamName(const PF_ParamDef& def);

}  // namespace host_sim
