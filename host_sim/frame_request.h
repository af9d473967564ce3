#pragma once
// One frame to render: the input layer, the output, the images of layer parameters and the
// values to use, plus what a smart render asks for.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host_ae/ae_interface.h"

namespace host_sim {

class Image;
class ParameterValues;

struct FrameRequest {
    FrameRequest() = default;
    FrameRequest(const Image* input_image, Image* output_image,
                 std::map<std::string, const Image*> layer_images = {})
        : input(input_image), output(output_image), layers(std::move(layer_images)) {}

    // The effect's input layer (index 0); null: the layer has no pixels.
    const Image* input = nullptr;
    // Required. Its extent (origin and size) is the region rendered: an output smaller than the
    // frame, placed at another origin, renders that region.
    Image* output = nullptr;
    // Images for layer parameters by registered name, over what the values say (null: no layer
    // chosen). Borrowed for the frame.
    std::map<std::string, const Image*> layers;
    // Null: the host's own values (SimulatedHost::Values()).
    const ParameterValues* values = nullptr;
    // in_data current_time of this frame; default HostConfig::current_time.
    std::optional<A_long> current_time;
    // Smart renders: the output_request rect; default the output's extent.
    std::optional<PF_LRect> output_request;
    // Smart renders: the bitdepth announced; default the output's bits per channel (8, 16, 32).
    std::optional<A_short> bitdepth;
};

}  // namespace host_sim
