#pragma once
// The settings a picture was made with, in words: a channel's band as the effect prepares it
// (hue in degrees, saturation and lightness on 0..255) and whether its edges are soft, and the
// options that differ from the defaults, ready to be typed again.

#include <string>

#include "host_sim/parameter_values.h"

namespace chromasift_cli {

// "Hue", "Saturation", "Lightness" for channel 0, 1, 2.
std::string ChannelTitle(int channel);

// "345 to 27.4 degrees (through red), hard edges"; empty when the module registers no start,
// end and offset for the channel.
std::string ChannelSummary(const host_sim::ParameterValues& values, int channel, bool float_world);

// "Options: --hue-end 30 --hue-offset 345", every parameter but the output choice, which
// pictures showing both outputs leave out.
std::string NonDefaultOptions(const host_sim::ParameterValues& values);

// A number as the pictures print it: at most one decimal, no trailing zero ("27.4", "345").
std::string ShortNumber(double value);

}  // namespace chromasift_cli
