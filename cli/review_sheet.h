#pragma once
// A contact sheet for judging a selection at a glance, 2 x 2 labelled panels of the frame at one
// scale (ReviewSheetLayout), above a caption with the frame's size and the settings:
//   input                                | selection (grey)
//   selected footage over a checkerboard | the selection in colour over the dimmed input

#include "cli/picture.h"
#include "cli/review_sheet_layout.h"
#include "host_sim/image.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

// All three images have the input's size and format: selection is the "selection only" render,
// footage the "selected footage" render; values are the settings they were rendered with.
// Throws CliError when the text cannot be drawn (no font).
Picture BuildReviewSheet(const host_sim::Image& input, const host_sim::Image& selection,
                         const host_sim::Image& footage, const host_sim::ParameterValues& values);

}  // namespace chromasift_cli
