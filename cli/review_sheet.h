#pragma once
// A contact sheet for judging a selection at a glance, 2 x 2 tiles of the input's size:
//   input                                | selection (grey)
//   selected footage over a checkerboard | the selection in colour over the desaturated input

#include "cli/picture.h"
#include "host_sim/image.h"

namespace chromasift_cli {

// All three images have the input's size and format: selection is the "selection only" render,
// footage the "selected footage" render. The sheet is 2 x width by 2 x height.
Picture BuildReviewSheet(const host_sim::Image& input, const host_sim::Image& selection,
                         const host_sim::Image& footage);

}  // namespace chromasift_cli
