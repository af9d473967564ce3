#pragma once
// What a render checks and reads before its first frame: the headers of every input and layer
// file (a missing frame or a layer of another depth stops the run with nothing written), every
// output path, the files no output may overwrite, the layers that serve every frame, and how many
// frames may be in flight.

#include <cstddef>
#include <map>
#include <string>

#include "cli/image_file.h"
#include "cli/output_overlap_check.h"
#include "cli/render_plan.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

// Throws Interrupted when a signal arrived (the run stops before it writes anything).
void StopIfInterrupted();

struct InputFacts {
    host_sim::ChannelDepth depth = host_sim::ChannelDepth::k8Bit;
    int width = 0;
    int height = 0;
};

// The depth and size of the input (the first frame's) from the headers of every known frame and
// layer file; first_file is INPUT's header for an image or a movie. Throws CliError naming the
// frame or the layer.
InputFacts ProbeKnownInputs(const RenderPlan& plan, const ImageFileInfo& first_file);

// Throws CliError when an output of a known frame cannot hold the depth or has no directory.
void CheckKnownOutputs(const RenderPlan& plan, host_sim::ChannelDepth depth);

// Every file the run reads (movie: INPUT's path, else empty) and, when the frames are known,
// every file it writes; throws CliError when an output is an input, a layer or another output.
// For frames not known in advance the outputs are to be added as they come.
OutputOverlapCheck CheckOverlaps(const RenderPlan& plan, const std::string& movie);

// Layers given as one file serve every frame: read once, by path.
std::map<std::string, host_sim::Image> ConstantLayers(const RenderPlan& plan,
                                                      host_sim::PixelFormat format);

// As many frames as there are cores, as far as their images fit about 2 GiB.
std::size_t DefaultFramesInFlight(const InputFacts& input, host_sim::ChannelDepth depth,
                                  std::size_t layers, bool review);

}  // namespace chromasift_cli
