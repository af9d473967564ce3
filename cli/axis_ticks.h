#pragma once
// Where an axis gets its labelled ticks: at multiples of a round step, as dense as the labels
// allow, and at its top end.

#include <vector>

namespace chromasift_cli {

// Tick values on an axis from 0 to `top`: the multiples of the first of `steps` (ascending)
// whose ticks lie at least `min_spacing` pixels apart, at `pixels_per_unit`, and `top` itself; a
// multiple closer than that to `top` gives way to it. With no step wide enough, 0 and `top`.
std::vector<double> AxisTicks(double top, const std::vector<double>& steps, double pixels_per_unit,
                              double min_spacing);

}  // namespace chromasift_cli
