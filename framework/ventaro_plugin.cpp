/*
 * Stores a plug-in's names, version and description, and gives its hooks neutral default
 * behaviour.
 */
#include "framework/ventaro_plugin.h"

#include <utility>

VentaroPlugin::VentaroPlugin(std::string name, std::string category, std::int32_t major_version,
                             std::int32_t minor_version, std::int32_t bug_fix_version,
                             std::string description)
    : name_(std::move(name)),
      category_(std::move(category)),
      major_version_(major_version),
      minor_version_(minor_version),
      bug_fix_version_(bug_fix_version),
      description_(std::move(description)) {}

VentaroPlugin::~VentaroPlugin() = default;

// Hands out the member itself, not a copy, so parameters appended through the reference are seen
// by every later caller.
xParameterList& VentaroPlugin::GetParameterList() {
    return parameter_list_;
}

void VentaroPlugin::UpdateParameterUI() {}

void VentaroPlugin::ParameterChanged(std::string) {}

double VentaroPlugin::GetCurrentFrame(std::string) {
    return 0.0;
}

// The one rectangle passed as non-const is the in-out value; left untouched, the region stays as
// the caller set it.
void VentaroPlugin::AdjustRegion(const std::string&, VentaroRect&, const VentaroRect&,
                                 const VentaroScale&, const VentaroScale&, const VentaroScale&) {}
