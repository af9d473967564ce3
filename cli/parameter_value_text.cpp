/*
 * Checks the text typed for an option and stores it in the value set. The registered record
 * decides how the text is read and which limits apply; the setter is called last, so refused text
 * leaves the value unchanged. Bad text ends in a UsageError that names the option and quotes what
 * was typed. Popup lookup is a function of its own that reports a miss as 0, leaving the wording
 * of the error to its caller.
 */
#include "cli/parameter_value_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "cli/cli_error.h"
#include "cli/option_words.h"
#include "cli/parameter_description.h"

namespace chromasift_cli {

namespace {

// The whole text as a finite number; nothing for anything else.
bool ParseNumber(const std::string& text, double* value) {
    std::string_view digits(text);
    // from_chars does not accept a leading plus sign, so "+5" would fail without this.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *value);
    // The end test refuses "12px", where parsing stops after the 2. The isfinite test is needed
    // because from_chars accepts "inf" and "nan".
    return error == std::errc() && end == digits.data() + digits.size() && std::isfinite(*value);
}

// Marked noreturn so that callers can go on as if the check had passed, without a return of their
// own.
[[noreturn]] void Fail(const std::string& option, const std::string& text, const std::string& why) {
    throw UsageError("--" + option + ": '" + text + "' " + why);
}

double Number(const std::string& option, const std::string& text) {
    double value = 0.0;
    if (!ParseNumber(text, &value)) {
        Fail(option, text, "is not a number");
    }
    return value;
}

void CheckRange(const std::string& option, const std::string& text, double value, double low,
                double high, const PF_ParamDef& def) {
    // Both limits are themselves valid values.
    if (value < low || value > high) {
        Fail(option, text, "is outside the valid range " + ValidRangeText(def));
    }
}

// Comparing option words makes "ON" and "Yes" work too. On failure *on is left untouched.
bool ParseSwitch(const std::string& text, bool* on) {
    const std::string word = OptionWord(text);
    if (word == "on" || word == "true" || word == "yes" || word == "1") {
        *on = true;
        return true;
    }
    if (word == "off" || word == "false" || word == "no" || word == "0") {
        *on = false;
        return true;
    }
    return false;
}

}  // namespace

// Returns the entry counted from 1, or 0 when nothing matches; 0 is free for this because no entry
// has it.
A_long PopupEntryNumber(const host_sim::ParameterStore& store, PF_ParamIndex index,
                        const std::string& text) {
    const std::vector<std::string> names = store.ChoiceNames(index);
    double number = 0.0;
    // Numbers are tried first and do not fall back to names, so "2" means the second entry even if
    // another entry is called "2".
    if (ParseNumber(text, &number)) {
        // The range test comes before the cast, which would be undefined for a number too large
        // for A_long. "2.5" is refused by the trunc test.
        if (number >= 1 && number <= double(names.size()) && std::trunc(number) == number) {
            return A_long(number);
        }
        return 0;
    }
    const std::string word = OptionWord(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The exact comparison lets a name without ASCII letters or digits be chosen. The
        // empty-word guard keeps "?" from matching such a name, as both reduce to nothing. The
        // first match wins.
        if (names[i] == text || (!word.empty() && OptionWord(names[i]) == word)) {
            return A_long(i + 1);
        }
    }
    return 0;
}

void ApplyParameterText(host_sim::ParameterValues& values, PF_ParamIndex index,
                        const std::string& option, const std::string& text) {
    const host_sim::ParameterStore& store = values.Store();
    const PF_ParamDef& def = store.Definition(index);
    const std::string name = store.Name(index);
    switch (def.param_type) {
        case PF_Param_FLOAT_SLIDER: {
            const double value = Number(option, text);
            CheckRange(option, text, value, def.u.fs_d.valid_min, def.u.fs_d.valid_max, def);
            values.SetFloat(name, value);
            return;
        }
        case PF_Param_SLIDER: {
            const double value = Number(option, text);
            // Tested on the value and not on its spelling, so "3.0" and "1e2" are accepted as 3
            // and 100.
            if (std::trunc(value) != value) {
                Fail(option, text, "is not a whole number");
            }
            CheckRange(option, text, value, def.u.sd.valid_min, def.u.sd.valid_max, def);
            values.SetSlider(name, A_long(value));
            return;
        }
        case PF_Param_ANGLE: {
            const double value = Number(option, text);
            // A signed 32-bit 16.16 number cannot hold 32768, hence the strict comparison. Angles
            // beyond one turn, such as 725, are allowed.
            if (!(std::fabs(value) < 32768.0)) {
                Fail(option, text, "is outside the valid range " + ValidRangeText(def));
            }
            values.SetAngleDegrees(name, value);
            return;
        }
        case PF_Param_POPUP: {
            const A_long entry = PopupEntryNumber(store, index, text);
            if (entry == 0) {
                std::string choices;
                for (const std::string& choice : store.ChoiceNames(index)) {
                    choices += (choices.empty() ? "" : ", ") + OptionWord(choice);
                }
                // The entries are listed as option words, the form that can be typed back.
                Fail(option, text, "is not one of " + choices + " or an entry number");
            }
            values.SetPopup(name, entry);
            return;
        }
        case PF_Param_CHECKBOX: {
            bool on = false;
            if (!ParseSwitch(text, &on)) {
                Fail(option, text, "is not on or off");
            }
            values.SetCheckbox(name, on);
            return;
        }
        // Layers and groups end here. ParameterOptions::Apply does not pass them on, so reaching
        // this is a programming error and not a usage error.
        default:
            throw std::logic_error("parameter '" + name + "' takes no typed value");
    }
}

}  // namespace chromasift_cli
