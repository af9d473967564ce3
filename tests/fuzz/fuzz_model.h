#pragma once
// What a fuzzed frame must produce, worked out from the rules of the render paths rather than
// from their code: which part of which image each host lends, where the effect places the input
// and the layer, whether it renders, the result code, and then every output pixel from the
// plain scalar reference of the selection.

#include "fuzz_case.h"

namespace fuzz {

// Part of an image as the effect sees it: the lent pixels (from image pixel (left, top), width x
// height of them) and the origin the effect places them at.
struct ImageView {
    const host_sim::Image* image = nullptr;  // null: no pixels
    A_long left = 0;
    A_long top = 0;
    A_long width = 0;
    A_long height = 0;
    A_long origin_x = 0;
    A_long origin_y = 0;
};

struct FrameModel {
    // The result the host receives (when the fault, if any, is one the model foresees).
    PF_Err result = PF_Err_NONE;
    bool renders = false;
    // The footage is read index for index with the output world; the selection through the
    // origins.
    ImageView footage;
    ImageView selection;
    // The part of the output the host lends (in the output's coordinates, origin to origin +
    // size); the rest stays untouched.
    PF_LRect output_lent{};
};

FrameModel ModelFrame(const FuzzCase& fuzz_case, const FuzzImages& images);

// The reference value of pixel (x, y) of the lent output world of a frame that renders.
host_sim::Rgba ExpectedPixel(const FrameModel& model, const reference::Controls& controls,
                             host_sim::ChannelDepth depth, A_long x, A_long y);

}  // namespace fuzz
