/*
 * Turns registered parameter records into short help phrases. Each function switches on the
 * parameter's kind before touching the union, and gives empty text where there is nothing to say,
 * so a caller can leave that phrase out. Numbers and ranges go through shared helpers, which keeps
 * sliders of both kinds worded alike.
 */
#include "cli/parameter_description.h"

#include "host_sim/parameter_values.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "host_sim/parameter_store.h"

namespace chromasift_cli {

namespace {

// %g keeps six significant digits, so a default held as a float shows as "0.1" rather than as
// 0.10000000149.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Bounds at the end of the float range (or beyond) mean "no bound" to a user.
bool Unbounded(double value) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // counts as unbounded.
    return !(std::fabs(value) < 1e30);
}

// Both ends are tested first, since either of the later tests alone would also match a range open
// on both sides. 0 with an open top gives "0 and up".
std::string Range(double low, double high) {
    if (Unbounded(low) && Unbounded(high)) {
        return "any";
    }
    if (Unbounded(high)) {
        return Number(low) + " and up";
    }
    if (Unbounded(low)) {
        return "up to " + Number(high);
    }
    return Number(low) + " to " + Number(high);
}

// Entries count from 1: with the names "all|selected", entry 2 skips one bar and gives "selected
// (2)".
std::string PopupEntry(const PF_ParamDef& def, A_long entry) {
    // Popup names live in the registered record's copy, split at "|".
    std::string names = def.u.pd.u.namesptr != nullptr ? def.u.pd.u.namesptr : "";
    A_long index = 1;
    std::size_t start = 0;
    while (index < entry) {
        const std::size_t bar = names.find('|', start);
        if (bar == std::string::npos) {
            // The list ended before the entry was reached, so the bare number is all that can be
            // shown.
            return std::to_string(entry);
        }
        start = bar + 1;
        ++index;
    }
    const std::size_t bar = names.find('|', start);
    // The last name has no bar after it; npos as the length takes the rest of the string.
    return names.substr(start, bar == std::string::npos ? bar : bar - start) + " (" +
           std::to_string(entry) + ")";
}

}  // namespace

std::string KindText(const PF_ParamDef& def) {
    return host_sim::ParameterKindName(def.param_type);
}

std::string DefaultText(const PF_ParamDef& def) {
    switch (def.param_type) {
        case PF_Param_LAYER:
            return def.u.ld.dephault == PF_LayerDefault_NONE ? "none" : "the input layer";
        case PF_Param_SLIDER:
            return std::to_string(def.u.sd.dephault);
        case PF_Param_ANGLE:
            // Angle defaults are 16.16 fixed point: 5898240 / 65536.0 gives 90.
            return Number(def.u.ad.dephault / 65536.0);
        case PF_Param_CHECKBOX:
            return def.u.bd.dephault != 0 ? "on" : "off";
        case PF_Param_POPUP:
            return PopupEntry(def, def.u.pd.dephault);
        case PF_Param_FLOAT_SLIDER:
            return Number(def.u.fs_d.dephault);
        default:
            return "";
    }
}

std::string SliderRangeText(const PF_ParamDef& def) {
    switch (def.param_type) {
        case PF_Param_SLIDER:
            return Range(def.u.sd.slider_min, def.u.sd.slider_max);
        case PF_Param_FLOAT_SLIDER:
            return Range(def.u.fs_d.slider_min, def.u.fs_d.slider_max);
        default:
            return "";
    }
}

std::string ValidRangeText(const PF_ParamDef& def) {
    switch (def.param_type) {
        case PF_Param_SLIDER:
            return Range(def.u.sd.valid_min, def.u.sd.valid_max);
        case PF_Param_FLOAT_SLIDER:
            return Range(def.u.fs_d.valid_min, def.u.fs_d.valid_max);
        case PF_Param_ANGLE:
            // Fixed text, because the limit comes from the 16.16 storage and not from the
            // registered record. Both ends are excluded, as ApplyParameterText checks them.
            return "between -32768 and 32768 degrees";
        case PF_Param_POPUP:
            return "1 to " + std::to_string(def.u.pd.num_choices) + " (entry number or name)";
        case PF_Param_CHECKBOX:
            return "on or off";
        default:
            return "";
    }
}

}  // namespace chromasift_cli
