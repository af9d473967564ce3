/*
 * Puts the current parameter values into words. ChannelSummary takes a channel's band from
 * CurrentBounds and adds how its edges behave, while NonDefaultOptions walks the parameter store
 * and writes the changed values as options. Both only read the values they are given.
 */
#include "cli/settings_text.h"

#include <cstdio>

#include "cli/channel_bounds.h"
#include "cli/effect_parameter_names.h"
#include "cli/option_words.h"
#include "cli/parameter_current_value.h"

namespace chromasift_cli {

std::string ChannelTitle(int channel) {
    std::string title = kChannelParameters[std::size_t(channel)].label;
    // Only ASCII a to z is raised, by arithmetic, so the locale has no influence; an empty label
    // is returned as it is.
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') {
        title[0] = char(title[0] - 'a' + 'A');
    }
    return title;
}

std::string ChannelSummary(const host_sim::ParameterValues& values, int channel, bool float_world) {
    const std::optional<ChannelBounds> bounds = CurrentBounds(values, channel, float_world);
    if (!bounds) {
        return "";
    }
    const ChannelParameterNames& names = kChannelParameters[std::size_t(channel)];
    const bool hue = channel == kHueChannel;
    const bool wraps = ChannelWraps(channel, float_world);
    // Bounds are fractions of the channel's scale, so 0.5 reads as 180 for hue and 127.5 for the
    // others.
    const double full = hue ? 360.0 : 255.0;
    std::string line;
    if (bounds->whole) {
        line += hue ? "every hue" : "every value";
    } else {
        line += ShortNumber(BoundPosition(bounds->lower, wraps) * full) + " to " +
                ShortNumber(BoundPosition(bounds->upper, wraps) * full);
        line += hue ? " degrees" : "";
        // On a wrapping channel an upper bound above 1.0 means that the band runs past the end of
        // the scale and continues from its start.
        if (wraps && bounds->upper > 1.0) {
            line += hue ? " (through red)" : " (through 255 and 0)";
        }
    }
    const std::optional<double> soften = CurrentNumber(values, names.soften);
    const std::optional<double> climax = CurrentNumber(values, names.climax);
    // Softening that is missing or 0 counts as hard edges. A band covering the whole channel has
    // no edges to describe, so it gets no remark unless softening is set.
    if (soften && *soften > 0.0) {
        line += ", soft edges (climax " + (climax ? ShortNumber(*climax) : "?") + ", soften " +
                ShortNumber(*soften) + ")";
    } else if (!bounds->whole) {
        line += ", hard edges";
    }
    return line;
}

std::string NonDefaultOptions(const host_sim::ParameterValues& values) {
    const host_sim::ParameterStore& store = values.Store();
    std::string options;
    // Counting starts at 1 and includes Count(); index 0 is the effect's input layer in the After
    // Effects interface.
    for (PF_ParamIndex index = 1; index <= store.Count(); ++index) {
        const std::string value = CurrentOptionValue(values, index);
        if (value.empty() || store.Name(index) == kShowParameter ||
            !DiffersFromDefault(values, index)) {
            continue;
        }
        options += " --" + OptionWord(store.Name(index)) + " " + value;
    }
    return options.empty() ? "Options: every parameter at its default" : "Options:" + options;
}

std::string ShortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    // Turns "345.0" into "345" and keeps "27.4". A value such as -0.04 prints as "-0.0", is cut to
    // "-0" and returned as "0".
    if (result.size() > 2 && result.compare(result.size() - 2, 2, ".0") == 0) {
        result.resize(result.size() - 2);
    }
    return result == "-0" ? "0" : result;
}

}  // namespace chromasift_cli
