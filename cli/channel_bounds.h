#pragma once
// Where a channel's range lies once the effect has prepared it from start, end and offset: the
// band the pictures mark and describe. Values are fractions of the channel's full scale (turns
// for hue). Integer worlds wrap every channel into one turn, so the band may run past the top
// and on from 0; float worlds leave lightness unwrapped.

#include <optional>

#include "host_sim/parameter_values.h"

namespace chromasift_cli {

struct ChannelBounds {
    double lower = 0.0;  // 0 <= lower <= 1 where the channel wraps
    double upper = 1.0;  // may exceed 1: the band goes on from 0 up to upper - 1
    bool whole = false;  // the band covers the whole scale: every value passes
};

// start and end on 0..255 (in either order), the offset in degrees.
ChannelBounds PrepareBounds(double start, double end, double offset_degrees, bool wraps);

// The bounds of channel 0, 1, 2 (hue, saturation, lightness) from the current values; nothing
// when the module registers no start, end and offset for it.
std::optional<ChannelBounds> CurrentBounds(const host_sim::ParameterValues& values, int channel,
                                           bool float_world);

// Whether the channel's band wraps round its scale: every channel but float lightness.
bool ChannelWraps(int channel, bool float_world);

// A bound as a position on the channel's scale, 0..1: the part past the top of a wrapping
// channel counted from 0.
double BoundPosition(double bound, bool wraps);

}  // namespace chromasift_cli
