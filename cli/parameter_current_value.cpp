/*
 * Reads parameter records in two ways: as a plain number, for comparing and calculating, and as
 * text that can be typed back as an option. Current records come from the value set and registered
 * defaults from its store, but both pass through the same conversion, so they are compared in the
 * same unit.
 */
#include "cli/parameter_current_value.h"

#include <charconv>
#include <cstdio>

#include "cli/option_words.h"

namespace chromasift_cli {

namespace {

constexpr double kFixedOne = 65536.0;  // angles are stored in 16.16 fixed point

// Picks the union member that belongs to param_type; reading another member would give meaningless
// data. Kinds without a number give nullopt.
std::optional<double> NumberOf(const PF_ParamDef& def, bool default_value) {
    switch (def.param_type) {
        case PF_Param_FLOAT_SLIDER:
            return default_value ? double(def.u.fs_d.dephault) : def.u.fs_d.value;
        case PF_Param_SLIDER:
            return double(default_value ? def.u.sd.dephault : def.u.sd.value);
        case PF_Param_ANGLE:
            // A stored 2949120 becomes 2949120 / 65536 = 45 degrees.
            return double(default_value ? def.u.ad.dephault : def.u.ad.value) / kFixedOne;
        case PF_Param_POPUP:
            return double(default_value ? def.u.pd.dephault : def.u.pd.value);
        case PF_Param_CHECKBOX:
            return double(default_value ? def.u.bd.dephault : def.u.bd.value);
        default:
            return std::nullopt;
    }
}

// The shortest text that reads back as the same double.
std::string ShortestText(double value) {
    // The shortest form of a double takes at most 24 characters, so to_chars has room and its
    // error code need not be looked at.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Degrees to four decimals, which tell every 16.16 angle apart, without trailing zeros.
std::string DegreesText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", degrees);
    std::string result = text;
    // "345.5000" becomes "345.5", while "30.0000" becomes "30." and loses its point in the next
    // step.
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') {
        result.pop_back();
    }
    // A stored -1 is about -0.000015 degrees, which prints as "-0.0000" and is trimmed to "-0".
    return result == "-0" ? "0" : result;
}

}  // namespace

std::optional<double> CurrentNumber(const host_sim::ParameterValues& values,
                                    const std::string& name) {
    const PF_ParamIndex index = values.Store().Find(name);
    if (index < 1) {
        return std::nullopt;
    }
    return NumberOf(values.Current(index), false);
}

bool DiffersFromDefault(const host_sim::ParameterValues& values, PF_ParamIndex index) {
    const std::optional<double> current = NumberOf(values.Current(index), false);
    const std::optional<double> registered = NumberOf(values.Store().Definition(index), true);
    // Two empty optionals compare equal, so a kind without a number counts as unchanged.
    return current != registered;
}

std::string CurrentOptionValue(const host_sim::ParameterValues& values, PF_ParamIndex index) {
    const PF_ParamDef& def = values.Current(index);
    switch (def.param_type) {
        case PF_Param_FLOAT_SLIDER:
            return ShortestText(def.u.fs_d.value);
        case PF_Param_SLIDER:
            return std::to_string(def.u.sd.value);
        case PF_Param_ANGLE:
            return DegreesText(double(def.u.ad.value) / kFixedOne);
        case PF_Param_POPUP: {
            const std::vector<std::string> names = values.Store().ChoiceNames(index);
            const A_long entry = def.u.pd.value;
            // Entries count from 1 and the name list from 0. An entry outside the list, or one
            // whose name gives no option word, is written as its number, which the option also
            // accepts.
            if (entry >= 1 && std::size_t(entry) <= names.size() &&
                !OptionWord(names[std::size_t(entry - 1)]).empty()) {
                return OptionWord(names[std::size_t(entry - 1)]);
            }
            return std::to_string(entry);
        }
        case PF_Param_CHECKBOX:
            return def.u.bd.value != 0 ? "on" : "off";
        default:
            return "";
    }
}

}  // namespace chromasift_cli
