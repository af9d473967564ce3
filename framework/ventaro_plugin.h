#pragma once
// What an effect is (names, version, description, parameter list) and the hooks through which a
// host adapter tells it about parameter changes, asks for the frame it needs and lets it widen
// the region it reads.

#include <cstdint>
#include <string>

#include "framework/parameter_list.h"
#include "framework/region.h"

class VentaroPlugin {
public:
    VentaroPlugin(std::string name, std::string category, std::int32_t major_version,
                  std::int32_t minor_version, std::int32_t bug_fix_version,
                  std::string description);
    VentaroPlugin(const VentaroPlugin&) = delete;
    VentaroPlugin& operator=(const VentaroPlugin&) = delete;

    // Virtual operations, in slot order.
    virtual ~VentaroPlugin();
    // The plug-in's own list; an effect returns its parameter set instead.
    virtual xParameterList& GetParameterList();
    virtual void UpdateParameterUI();
    virtual void ParameterChanged(std::string key);
    // The frame of the named layer that the plug-in needs.
    virtual double GetCurrentFrame(std::string layer_name);
    // May widen needed, the part of the named layer the plug-in reads, within bounds.
    virtual void AdjustRegion(const std::string& layer_name, VentaroRect& needed,
                              const VentaroRect& bounds, const VentaroScale& input_scale,
                              const VentaroScale& output_scale, const VentaroScale& layer_scale);

    std::string GetName() const { return name_; }
    std::string GetCategory() const { return category_; }
    std::string GetSecondName() const { return second_name_; }
    std::string GetDescription() const { return description_; }
    std::int32_t GetMajorVersion() const { return major_version_; }
    std::int32_t GetMinorVersion() const { return minor_version_; }
    std::int32_t GetBugFixVersion() const { return bug_fix_version_; }

private:
    std::string name_;
    std::string category_;
    std::string second_name_;  // appended to the name in the about text; nothing sets it
    std::int32_t major_version_;
    std::int32_t minor_version_;
    std::int32_t bug_fix_version_;
    std::string description_;
    xParameterList parameter_list_;
};
