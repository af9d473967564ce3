#pragma once
// Frames worked on side by side and finished one after another: a bounded pipeline. `produce`
// runs for frames 0, 1, 2, ... on `in_flight` threads; a frame starts only while fewer than
// `in_flight` frames are produced or in production but not finished, so that memory grows with
// the frames in flight and not with the sequence. `finish` runs on the calling thread in frame
// order, so that outputs and errors come in the order of a run that takes one frame at a time:
// when frame i fails, frames before it are finished and none after it.

#include <cstddef>
#include <functional>

#include "cli/stop_request.h"

namespace chromasift_cli {

struct FramePipelineSteps {
    // Works on frame i (keeping its results where finish and discard find them); false when there
    // is no frame i (the input ended), nor any after it. Throws to fail the frame. stop says when
    // to give up early: the run is interrupted, or an earlier frame failed.
    std::function<bool(std::size_t index, const StopRequest& stop)> produce;
    // Finishes frame i once it is produced and every frame before it is finished. Throws to fail
    // the run.
    std::function<void(std::size_t index)> finish;
    // Drops the results of frame i, produced but never to be finished.
    std::function<void(std::size_t index)> discard;
    // Asked often by the calling thread (and through stop by produce): true interrupts the run.
    std::function<bool()> interrupted;
};

enum class PipelineEnd { kComplete, kInterrupted };

// Runs every frame there is. When interrupted, the frames already produced are finished in order
// as far as none is missing, the others dropped. Rethrows the failure of the first frame (in
// frame order) that failed, after every thread has ended and unfinished frames are dropped.
PipelineEnd RunFramePipeline(std::size_t in_flight, const FramePipelineSteps& steps);

}  // namespace chromasift_cli
