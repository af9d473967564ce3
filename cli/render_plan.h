#pragma once
// The files of a render, frame by frame: one frame from plain paths, or a sequence from frame
// patterns and --frames. A layer may be one image for every frame or a pattern of its own.

#include <string>
#include <vector>

#include "cli/parameter_options.h"

namespace chromasift_cli {

struct RenderPaths {
    std::string input;
    std::string output;
    std::string review;  // empty: no review sheet
    std::string frames;  // empty: one frame
    std::vector<LayerFile> layers;
};

struct FramePaths {
    long frame = 0;
    bool in_sequence = false;
    std::string input;
    std::string output;
    std::string review;
    std::vector<LayerFile> layers;  // paths expanded for this frame
};

// Throws CliError when the patterns and --frames do not agree: a sequence needs a pattern in the
// input, the output and the review file; without --frames a pattern is taken literally only when
// such a file exists.
std::vector<FramePaths> PlanFrames(const RenderPaths& paths);

}  // namespace chromasift_cli
