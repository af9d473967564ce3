/*
 * Turns a channel's start, end and offset into a band on its scale. CurrentBounds reads the three
 * numbers and passes them to PrepareBounds, with ChannelWraps deciding whether whole turns are
 * removed; BoundPosition then folds a bound past the top back onto the scale.
 */
#include "cli/channel_bounds.h"

#include <algorithm>
#include <cmath>

#include "cli/effect_parameter_names.h"
#include "cli/parameter_current_value.h"

namespace chromasift_cli {

ChannelBounds PrepareBounds(double start, double end, double offset_degrees, bool wraps) {
    const double offset = offset_degrees / 360.0;
    ChannelBounds bounds;
    bounds.lower = std::min(start, end) / 255.0 + offset;
    bounds.upper = std::max(start, end) / 255.0 + offset;
    if (!wraps) {
        return bounds;
    }
    // Whole turns come off both bounds as the effect takes them off (a negative whole lower
    // bound loses one turn more and lands on 1).
    const double turns =
        bounds.lower >= 0.0 ? std::trunc(bounds.lower) : std::trunc(bounds.lower - 1.0);
    // Both bounds lose the same turns, so the band keeps its width: start 0, end 51 and offset -90
    // give -0.25 to -0.05, trunc(-1.25) is -1, and the band becomes 0.75 to 0.95.
    bounds.lower -= turns;
    bounds.upper -= turns;
    bounds.whole = bounds.upper >= bounds.lower + 1.0;
    return bounds;
}

std::optional<ChannelBounds> CurrentBounds(const host_sim::ParameterValues& values, int channel,
                                           bool float_world) {
    const ChannelParameterNames& names = kChannelParameters[std::size_t(channel)];
    const std::optional<double> start = CurrentNumber(values, names.start);
    const std::optional<double> end = CurrentNumber(values, names.end);
    const std::optional<double> offset = CurrentNumber(values, names.offset);
    if (!start || !end || !offset) {
        return std::nullopt;
    }
    return PrepareBounds(*start, *end, *offset, ChannelWraps(channel, float_world));
}

bool ChannelWraps(int channel, bool float_world) {
    return !(float_world && channel == kLightnessChannel);
}

// 1.2 folds to 0.2, while exactly 1 stays at the top end.
double BoundPosition(double bound, bool wraps) {
    return wraps && bound > 1.0 ? bound - 1.0 : bound;
}

}  // namespace chromasift_cli
