#pragma once
// The frames of a render through the pipeline: read, rendered and encoded side by side, committed
// in frame order (files renamed into place, raw frames written to standard output), with the
// progress bar, the effect's leftovers as warnings, and the closing line.

#include <cstddef>
#include <optional>
#include <string>

#include "cli/frame_renderer.h"
#include "cli/frame_source.h"
#include "cli/output_overlap_check.h"
#include "cli/render_plan.h"

namespace chromasift_cli {

struct RenderRun {
    RenderRun(const RenderPlan& render_plan, FrameSource& frame_source,
              FrameRenderer& frame_renderer, const FrameRenderSettings& render_settings)
        : plan(render_plan),
          source(frame_source),
          renderer(frame_renderer),
          settings(render_settings) {}

    const RenderPlan& plan;
    FrameSource& source;
    FrameRenderer& renderer;
    const FrameRenderSettings& settings;
    std::size_t frames_in_flight = 1;
    // For frames not known in advance: outputs are checked against it as each frame commits.
    std::optional<OutputOverlapCheck> overlap;
    bool quiet = false;
    // "ARGB 8-bit, After Effects host", for the closing line.
    std::string description;
    // Where the frames go, for the closing line.
    std::string destination;
};

// Throws CliError for the first frame that fails (those before it are written, none after it),
// Interrupted when a signal stops the run (the frames finished are kept).
void RunRender(RenderRun& run);

}  // namespace chromasift_cli
