#pragma once
// The effect object over a host adapter: the adapter's services plus the effect's parameter set,
// which is the list the adapter registers, numbers and reads.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/chromasift_parameters.h"
#include "framework/parameter_list.h"

template <class HostBase>
class Chromasift_Host : public HostBase, public Chromasift_Parameters {
public:
    Chromasift_Host(std::string name, std::string category, std::string description,
                    std::int32_t major_version, std::int32_t minor_version,
                    std::int32_t bug_fix_version)
        : HostBase(std::move(name), std::move(category), std::move(description), major_version,
                   minor_version, bug_fix_version) {}

    // The bases go in reverse order: the parameter set first, then the host adapter.
    ~Chromasift_Host() override = default;

    xParameterList& GetParameterList() override {
        return static_cast<Chromasift_Parameters&>(*this);
    }
};
